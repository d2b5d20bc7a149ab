/*
 * Reads level text in JSON into a SolverLevel, writes a level back as text and answers two
 * questions about its rows and cells. LoadFile passes the file's bytes to Parse, which checks the
 * size, strips line breaks and tabs, lets ParseLevel fill the fields and returns the level only if
 * LevelLimits::FindFault reports nothing. The first failure ends the work: its reason is logged
 * and copied to the caller's error string if there is one, and no partly filled level gets out.
 */
#include "game/match/solver/SolverLevel.h"

#include "engine/log/Log.h"
#include "game/match/LevelLimits.h"

#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

namespace vorta::solver
{
namespace
{

using Json = nlohmann::json;

// Reads an optional integer member; false (with the reason) when it is present but not a 32-bit integer.
bool ReadInt(const Json& object, const char* name, int& out, std::string& reason)
{
    const auto it = object.find(name);
    // A missing or null member counts as success and leaves out untouched, so the default of the
    // target field stands.
    if (it == object.end() || it->is_null())
        return true;
    // A number written with a fraction, such as 3.0, is held as floating point and is refused
    // here.
    if (!it->is_number_integer())
    {
        reason = std::string("member ") + name + " is not an integer";
        return false;
    }
    // The value is read as 64 bits so that the range can be tested before narrowing; 3000000000 is
    // refused instead of turning negative.
    const int64_t value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    {
        reason = std::string("member ") + name + " is out of range";
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

// Finds an optional array member; false when it is present but not an array.
bool FindArray(const Json& object, const char* name, const Json*& out, std::string& reason)
{
    // A null out together with a true result means that the array is absent, so callers must test
    // the pointer before using it.
    out = nullptr;
    const auto it = object.find(name);
    if (it == object.end() || it->is_null())
        return true;
    if (!it->is_array())
    {
        reason = std::string("member ") + name + " is not an array";
        return false;
    }
    // The pointer refers into the parsed document and is valid only while that document lives.
    out = &*it;
    return true;
}

// Stops at the first bad member with reason set, and may leave level partly filled. It checks
// types and the 32-bit range only; whether the values make sense together is left to the limits
// check in Parse.
bool ParseLevel(const Json& root, SolverLevel& level, std::string& reason)
{
    if (!root.is_object())
    {
        reason = "the text is not a JSON object";
        return false;
    }
    // The || chain stops at the first member that fails, so reason names that member.
    if (!ReadInt(root, "ConfigType", level.ConfigType, reason) || !ReadInt(root, "LevelID", level.LevelID, reason) ||
        !ReadInt(root, "Width", level.Width, reason) || !ReadInt(root, "Height", level.Height, reason) ||
        !ReadInt(root, "Depth", level.Depth, reason) || !ReadInt(root, "BackCardType", level.BackCardType, reason) ||
        !ReadInt(root, "BackCardPos", level.BackCardPos, reason))
        return false;

    const Json* cells = nullptr;
    if (!FindArray(root, "Cells", cells, reason))
        return false;
    if (cells != nullptr)
    {
        for (const Json& c : *cells)
        {
            if (!c.is_object())
            {
                reason = "a cell is not an object";
                return false;
            }
            // A new cell for each entry keeps a missing coordinate at its default instead of
            // taking over the previous cell's value.
            SolverLevelCell cell;
            if (!ReadInt(c, "X", cell.X, reason) || !ReadInt(c, "Y", cell.Y, reason) ||
                !ReadInt(c, "Z", cell.Z, reason) || !ReadInt(c, "Ele", cell.Ele, reason))
                return false;
            level.Cells.push_back(cell);
        }
    }

    const Json* eles = nullptr;
    if (!FindArray(root, "Eles", eles, reason))
        return false;
    if (eles != nullptr)
    {
        for (const Json& e : *eles)
        {
            if (!e.is_object())
            {
                reason = "a picture group is not an object";
                return false;
            }
            SolverLevelEle ele;
            if (!ReadInt(e, "GroupID", ele.GroupID, reason))
                return false;
            const Json* items = nullptr;
            if (!FindArray(e, "Items", items, reason))
                return false;
            // A group without Items is still added, with an empty list.
            if (items != nullptr)
            {
                for (const Json& i : *items)
                {
                    if (!i.is_object())
                    {
                        reason = "a group item is not an object";
                        return false;
                    }
                    SolverLevelEleItem item;
                    if (!ReadInt(i, "ID", item.ID, reason) || !ReadInt(i, "Ratio", item.Ratio, reason))
                        return false;
                    ele.Items.push_back(item);
                }
            }
            level.Eles.push_back(std::move(ele));
        }
    }
    return true;
}

} // namespace

std::optional<SolverLevel> SolverLevel::Parse(std::string_view text, std::string* error)
{
    // The size is tested before the text is copied and parsed, so an oversized file costs neither.
    // A text of exactly the allowed size passes.
    if (text.size() > LevelLimits::MAX_FILE_BYTES)
    {
        const std::string reason = "the file holds " + std::to_string(text.size()) + " bytes (allowed up to " +
                                   std::to_string(LevelLimits::MAX_FILE_BYTES) + ")";
        orbis::Log::Error("level text cannot be read: " + reason);
        if (error != nullptr)
            *error = reason;
        return std::nullopt;
    }
    std::string cleaned;
    cleaned.reserve(text.size());
    // JSON does not allow raw line breaks or tabs inside strings, so dropping them lets a text
    // with such strings parse. Spaces are kept.
    for (char ch : text)
        if (ch != '\n' && ch != '\r' && ch != '\t')
            cleaned.push_back(ch);

    std::string reason;
    SolverLevel level;
    // The last argument turns exceptions off; a syntax error then gives a discarded value, tested
    // next.
    const Json root = Json::parse(cleaned, nullptr, false);
    if (root.is_discarded())
        reason = "Invalid JSON string";
    else if (ParseLevel(root, level, reason))
    {
        // An empty optional means that no limit is broken; otherwise it holds the text used as the
        // reason.
        std::optional<std::string> fault = LevelLimits::FindFault(level);
        if (!fault)
            return level;
        reason = *fault;
    }

    orbis::Log::Error("level text cannot be read: " + reason);
    if (error != nullptr)
        *error = reason;
    return std::nullopt;
}

std::optional<SolverLevel> SolverLevel::LoadFile(const std::string& path, std::string* error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        orbis::Log::Error("level file not found: " + path);
        if (error != nullptr)
            *error = "file not found";
        return std::nullopt;
    }
    std::ostringstream text;
    // An empty file gives an empty text, which Parse then refuses as invalid JSON.
    text << in.rdbuf();
    std::string reason;
    // Parse logs the reason without knowing the file, so the path is logged separately below. A
    // local reason is passed because the caller's error pointer may be null.
    auto level = Parse(text.str(), &reason);
    if (!level)
    {
        orbis::Log::Error("level file " + path + " is malformed");
        if (error != nullptr)
            *error = reason;
    }
    return level;
}

// Writes the same member names that ParseLevel reads, in a fixed order, so equal levels give equal
// text.
std::string SolverLevel::ToJsonText() const
{
    std::ostringstream out;
    out << "{\n";
    out << "\t\"ConfigType\": " << ConfigType << ",\n";
    out << "\t\"LevelID\": " << LevelID << ",\n";
    out << "\t\"Width\": " << Width << ",\n";
    out << "\t\"Height\": " << Height << ",\n";
    out << "\t\"Depth\": " << Depth << ",\n";
    out << "\t\"BackCardType\": " << BackCardType << ",\n";
    out << "\t\"BackCardPos\": " << BackCardPos << ",\n";
    out << "\t\"Cells\": [";
    for (size_t i = 0; i < Cells.size(); ++i)
    {
        const SolverLevelCell& c = Cells[i];
        // The separator goes in front of each entry, so no comma follows the last one, which JSON
        // would not accept.
        out << (i == 0 ? "\n" : ",\n") << "\t\t{\"X\": " << c.X << ", \"Y\": " << c.Y << ", \"Z\": " << c.Z
            << ", \"Ele\": " << c.Ele << "}";
    }
    // An empty list closes directly after its opening bracket; otherwise the bracket gets its own
    // line.
    out << (Cells.empty() ? "],\n" : "\n\t],\n");
    out << "\t\"Eles\": [";
    for (size_t i = 0; i < Eles.size(); ++i)
    {
        const SolverLevelEle& e = Eles[i];
        out << (i == 0 ? "\n" : ",\n") << "\t\t{\"GroupID\": " << e.GroupID << ", \"Items\": [";
        for (size_t k = 0; k < e.Items.size(); ++k)
            out << (k == 0 ? "" : ", ") << "{\"ID\": " << e.Items[k].ID << ", \"Ratio\": " << e.Items[k].Ratio << "}";
        out << "]}";
    }
    out << (Eles.empty() ? "]\n" : "\n\t]\n");
    out << "}\n";
    return out.str();
}

bool SolverLevel::IsBackCardRow(int cellY) const
{
    // BackCardType 0 switches these rows off. With Height 10 and BackCardPos 3, rows up to and
    // including 7 count.
    return BackCardType != 0 && Height - BackCardPos >= cellY;
}

bool SolverLevel::HasGroups() const
{
    // Uses the same split as LevelDealer::Deal, where values below the base are group numbers. A
    // single such cell is enough, and a level without cells has no groups.
    for (const SolverLevelCell& c : Cells)
        if (c.Ele < FIXED_PICTURE_BASE)
            return true;
    return false;
}

} // namespace vorta::solver
