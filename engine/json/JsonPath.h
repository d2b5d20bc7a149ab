// Where a value sits inside a JSON document ("PlayerData.LevelSave.Stars[2]"), for log lines.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/json/JsonReadReport.h"

namespace orbis
{

// The JSON tree type of the engine: objects keep their members in insertion order.
using JsonTree = nlohmann::ordered_json;

// A path from the document's root to one value. Paths are built on the stack while a document is read
// and only turned into text when something is reported, so reading costs nothing for a good document.
class JsonPath final
{
public:
    // The root, named after what the document holds (a record's type name). Problems met below it are also
    // listed in the report, when one is given; the report must outlive the path.
    explicit JsonPath(const char* rootLabel, JsonReadReport* report = nullptr)
        : m_Label(rootLabel), m_Report(report)
    {
    }

    // The paths of a member, an array element and a map entry below this one. The child refers to this
    // path and must not outlive it.
    JsonPath Member(const char* name) const { return JsonPath(this, Step::Member, name, nullptr, 0); }
    JsonPath Element(std::size_t index) const
    {
        return JsonPath(this, Step::Element, nullptr, nullptr, index);
    }
    JsonPath Key(const std::string& key) const { return JsonPath(this, Step::Key, nullptr, &key, 0); }

    std::string ToString() const;

    // Logs a warning that the value found here is not of the expected kind and was not taken.
    void ReportMismatch(std::string_view expected, const JsonTree& found) const;
    // Logs a warning that the number found here does not fit the member's type and was not taken.
    void ReportOutOfRange(std::string_view type, const JsonTree& found) const;
    // Logs a warning that only the whole part of the number found here was taken.
    void ReportWholePartTaken(const JsonTree& found, long long taken) const;

    // True when the document is read for a caller that takes the whole part of numbers with a fraction.
    bool TakesWholePartOfFractions() const { return m_Report != nullptr && m_Report->TakeWholePartOfFractions; }

    // Describes a value's kind for log lines ("a string", "null", "a number with a fraction").
    static const char* KindOf(const JsonTree& value);

private:
    enum class Step
    {
        Root,
        Member,
        Element,
        Key,
    };

    JsonPath(const JsonPath* parent, Step step, const char* label, const std::string* key, std::size_t index)
        : m_Parent(parent), m_Step(step), m_Label(label), m_Key(key), m_Index(index), m_Report(parent->m_Report)
    {
    }

    void AppendTo(std::string& text) const;
    // Logs the warning and lists it in the report, if any.
    void Warn(std::string what) const;

    const JsonPath* m_Parent = nullptr;
    Step m_Step = Step::Root;
    const char* m_Label = nullptr;
    const std::string* m_Key = nullptr;
    std::size_t m_Index = 0;
    JsonReadReport* m_Report = nullptr;
};

} // namespace orbis
