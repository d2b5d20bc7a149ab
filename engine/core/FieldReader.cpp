/*
 * Fills C++ variables from the JSON fields of one component. The Read overloads look a name up
 * through Raw, check the JSON type and write to the caller's variable only when the value fits, so
 * defaults set beforehand survive a missing or unusable field. ReadPath and Defer serve the
 * reference templates in the header: the path text is taken at once, while the binding is queued
 * to run after the objects exist. Log lines start with the context given at construction.
 */
#include "engine/core/FieldReader.h"

#include <limits>
#include <utility>

#include "engine/log/Log.h"

namespace orbis
{

// Anything but a JSON object, such as null or a list, is replaced by an empty object, so every
// field then counts as missing. The JSON is copied into the reader; the deferred list is only
// pointed to and must outlive the calls that add to it.
FieldReader::FieldReader(const Json& fields, std::string context, Resolver resolver,
                         std::vector<std::function<void()>>* deferred)
    : m_Fields(fields.is_object() ? fields : Json::object()), m_Context(std::move(context)),
      m_Resolver(std::move(resolver)), m_Deferred(deferred)
{
}

// A field written as null still counts as present.
bool FieldReader::Has(std::string_view name) const { return m_Fields.contains(name); }

// The pointer leads into the reader's own copy of the fields, so it must not be kept longer than
// the reader.
const FieldReader::Json* FieldReader::Raw(std::string_view name) const
{
    auto it = m_Fields.find(name);
    return it == m_Fields.end() ? nullptr : &*it;
}

void FieldReader::WarnType(std::string_view name, std::string_view expected) const
{
    Log::Warning(m_Context + ": field '" + std::string(name) + "' is not " + std::string(expected) + "; kept as it was");
}

// Static and given its context by value of the closure, because deferred bindings run when the
// reader that queued them may be gone.
void FieldReader::WarnMissing(const std::string& context, std::string_view name, std::string_view path)
{
    Log::Warning(context + ": field '" + std::string(name) + "' names '" + std::string(path) +
                 "', which does not exist or lacks the component");
}

void FieldReader::Read(std::string_view name, bool& out) const
{
    if (const Json* v = Raw(name))
    {
        // Whole numbers are accepted too: 0 gives false, 1 or -3 gives true. A fraction such as
        // 1.0 is refused with a warning.
        if (v->is_boolean())
            out = v->get<bool>();
        else if (v->is_number_integer())
            out = v->get<long long>() != 0;
        else
            WarnType(name, "a boolean");
    }
}

bool FieldReader::ToInt(const Json& value, int& out)
{
    if (!value.is_number())
    {
        return false;
    }
    // A double holds every int exactly, so the range can be tested before the cast, which would be
    // undefined for a value out of range. With a 32-bit int, 2147483647.9 passes and becomes
    // 2147483647, while 2147483648 fails.
    const double number = value.get<double>();
    // Written so that NaN fails too.
    if (!(number > static_cast<double>(std::numeric_limits<int>::min()) - 1.0 &&
          number < static_cast<double>(std::numeric_limits<int>::max()) + 1.0))
    {
        return false;
    }
    out = static_cast<int>(number);
    return true;
}

void FieldReader::Read(std::string_view name, int& out) const
{
    if (const Json* v = Raw(name))
    {
        // The type is tested first, so a failing ToInt can only mean a number out of range and
        // gets its own message.
        if (!v->is_number())
            WarnType(name, "a number");
        else if (!ToInt(*v, out))
            Log::Warning(m_Context + ": field '" + std::string(name) + "' = " + v->dump() +
                         " is outside the whole numbers it can hold; kept as it was");
    }
}

void FieldReader::Read(std::string_view name, float& out) const
{
    if (const Json* v = Raw(name))
    {
        if (v->is_number())
            out = v->get<float>();
        else
            WarnType(name, "a number");
    }
}

void FieldReader::Read(std::string_view name, double& out) const
{
    if (const Json* v = Raw(name))
    {
        if (v->is_number())
            out = v->get<double>();
        else
            WarnType(name, "a number");
    }
}

void FieldReader::Read(std::string_view name, std::string& out) const
{
    if (const Json* v = Raw(name))
    {
        if (v->is_string())
            out = v->get<std::string>();
        else
            WarnType(name, "a text");
    }
}

namespace
{
// The caller's array must have room for maxCount floats. With fewer values than that, the
// remaining slots keep what the caller put there.
bool ReadFloats(const nlohmann::ordered_json& v, float* out, std::size_t minCount, std::size_t maxCount)
{
    if (!v.is_array() || v.size() < minCount || v.size() > maxCount)
    {
        return false;
    }
    // All items are checked before the first is written, so a bad one leaves the array untouched.
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        if (!v[i].is_number())
        {
            return false;
        }
    }
    for (std::size_t i = 0; i < v.size(); ++i)
    {
        out[i] = v[i].get<float>();
    }
    return true;
}
} // namespace

void FieldReader::Read(std::string_view name, Vec2& out) const
{
    if (const Json* v = Raw(name))
    {
        float f[2] = {out.x, out.y};
        if (ReadFloats(*v, f, 2, 2))
            out = {f[0], f[1]};
        else
            WarnType(name, "a list of 2 numbers");
    }
}

void FieldReader::Read(std::string_view name, Vec3& out) const
{
    if (const Json* v = Raw(name))
    {
        // Starting from the current value lets a list of two keep z: [5, 6] read into (1, 2, 3)
        // gives (5, 6, 3).
        float f[3] = {out.x, out.y, out.z};
        if (ReadFloats(*v, f, 2, 3))
            out = {f[0], f[1], f[2]};
        else
            WarnType(name, "a list of 2 or 3 numbers");
    }
}

void FieldReader::Read(std::string_view name, Color& out) const
{
    if (const Json* v = Raw(name))
    {
        if (v->is_string())
        {
            // "#RRGGBB" or "#RRGGBBAA"
            std::string text = v->get<std::string>();
            // The lengths count the '#', so 7 means six digits and 9 means eight.
            if (!text.empty() && text[0] == '#' && (text.size() == 7 || text.size() == 9))
            {
                // stoul throws when it finds no digit to read; the empty catch then lets control
                // reach the warning below.
                try
                {
                    unsigned long rgb = std::stoul(text.substr(1, 6), nullptr, 16);
                    // The last two digits are scaled to 0..1: "80" is 128, which gives about
                    // 0.502. Without them the colour is opaque.
                    float a = text.size() == 9 ? static_cast<float>(std::stoul(text.substr(7, 2), nullptr, 16)) / 255.0f : 1.0f;
                    out = Color::FromHex(static_cast<std::uint32_t>(rgb), a);
                    return;
                }
                catch (const std::exception&)
                {
                }
            }
            WarnType(name, "a colour (#RRGGBB or #RRGGBBAA)");
            return;
        }
        // Alpha starts at 1 and not at the current value, so a list of three numbers gives an
        // opaque colour.
        float f[4] = {out.r, out.g, out.b, 1.0f};
        if (ReadFloats(*v, f, 3, 4))
            out = {f[0], f[1], f[2], f[3]};
        else
            WarnType(name, "a colour");
    }
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) const
{
    if (const Json* v = Raw(name))
    {
        if (!v->is_array())
        {
            WarnType(name, "a list of texts");
            return;
        }
        out.clear();
        for (const auto& item : *v)
        {
            // An item of another type becomes an empty text instead of being dropped, so later
            // items keep their index.
            out.push_back(item.is_string() ? item.get<std::string>() : std::string());
        }
    }
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) const
{
    if (const Json* v = Raw(name))
    {
        if (!v->is_array())
        {
            WarnType(name, "a list of numbers");
            return;
        }
        out.clear();
        for (const auto& item : *v)
        {
            // As with texts, a wrong item holds its place: [1, "x", 3] gives 1, 0, 3.
            out.push_back(item.is_number() ? item.get<float>() : 0.0f);
        }
    }
}

void FieldReader::Read(std::string_view name, std::vector<int>& out) const
{
    if (const Json* v = Raw(name))
    {
        if (!v->is_array())
        {
            WarnType(name, "a list of numbers");
            return;
        }
        // Collected aside, because one number out of range abandons the whole list and the old
        // content must survive.
        std::vector<int> read;
        for (const auto& item : *v)
        {
            int number = 0;
            // An item that is not a number skips the range test and is stored as 0.
            if (item.is_number() && !ToInt(item, number))
            {
                Log::Warning(m_Context + ": field '" + std::string(name) + "' holds " + item.dump() +
                             ", outside the whole numbers it can hold; kept as it was");
                return;
            }
            read.push_back(number);
        }
        out = std::move(read);
    }
}

// True means the path is to be bound, false that the reference stays as it is. Null yields an
// empty path, which BindComponent takes as an order to clear the reference.
bool FieldReader::ReadPath(std::string_view name, std::string& path) const
{
    const Json* v = Raw(name);
    if (v == nullptr)
    {
        return false;
    }
    if (v->is_null())
    {
        path.clear();
        return true;
    }
    if (!v->is_string())
    {
        WarnType(name, "a path text");
        return false;
    }
    path = v->get<std::string>();
    return true;
}

void FieldReader::ReadRef(std::string_view name, Ref<SceneObject>& out) const
{
    // The explicit template argument selects the template; without it this overload would call
    // itself.
    ReadRef<SceneObject>(name, out);
}

void FieldReader::Defer(std::function<void()> fn) const
{
    if (m_Deferred != nullptr)
    {
        m_Deferred->push_back(std::move(fn));
    }
    else
    {
        // Without a list the function runs at once, so whatever it resolves must already exist.
        fn();
    }
}

} // namespace orbis
