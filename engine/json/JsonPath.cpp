/*
 * Turns a chain of path steps into readable text and sends each reading problem to the log and,
 * when one is attached, to the report. The Report methods only word the message; Warn finds the
 * place by following parent links up to the root. Those links are plain pointers, so every
 * enclosing path must still exist when a problem is reported.
 */
#include "engine/json/JsonPath.h"

#include "engine/log/Log.h"

namespace orbis
{

std::string JsonPath::ToString() const
{
    std::string text;
    AppendTo(text);
    return text;
}

void JsonPath::AppendTo(std::string& text) const
{
    // Parents write first, so the text runs from root to value: root PlayerData, member Stars and
    // element 2 give PlayerData.Stars[2].
    if (m_Parent != nullptr)
    {
        m_Parent->AppendTo(text);
    }
    switch (m_Step)
    {
    case Step::Root:
        text += m_Label != nullptr ? m_Label : "JSON";
        break;
    case Step::Member:
        text += '.';
        text += m_Label;
        break;
    case Step::Element:
        text += '[';
        text += std::to_string(m_Index);
        text += ']';
        break;
    case Step::Key:
        text += "[\"";
        text += *m_Key;
        text += "\"]";
        break;
    }
}

const char* JsonPath::KindOf(const JsonTree& value)
{
    switch (value.type())
    {
    case JsonTree::value_t::null:
        return "null";
    case JsonTree::value_t::boolean:
        return "a boolean";
    case JsonTree::value_t::number_integer:
    case JsonTree::value_t::number_unsigned:
        return "an integer";
    case JsonTree::value_t::number_float:
        return "a number with a fraction";
    case JsonTree::value_t::string:
        return "a string";
    case JsonTree::value_t::array:
        return "an array";
    case JsonTree::value_t::object:
        return "an object";
    case JsonTree::value_t::binary:
    case JsonTree::value_t::discarded:
        break;
    }
    return "an unreadable value";
}

void JsonPath::Warn(std::string what) const
{
    const std::string place = ToString();
    Log::Warning("JSON value " + place + ": " + what);
    if (m_Report != nullptr)
    {
        // The message is moved away here, so this must stay after the log line that reads it.
        m_Report->Add(place, std::move(what));
    }
}

void JsonPath::ReportMismatch(std::string_view expected, const JsonTree& found) const
{
    Warn("expected " + std::string(expected) + " but found " + KindOf(found) + "; it keeps its previous value");
}

void JsonPath::ReportOutOfRange(std::string_view type, const JsonTree& found) const
{
    Warn("the number " + found.dump() + " does not fit " + std::string(type) + "; it keeps its previous value");
}

void JsonPath::ReportWholePartTaken(const JsonTree& found, long long taken) const
{
    // Here the member has already changed, so the text does not promise the previous value: 5.5 is
    // reported with 5 taken.
    Warn("the number " + found.dump() + " is not whole; its whole part " + std::to_string(taken) + " is taken");
}

} // namespace orbis
