#include "game/player/PlayerSaveFile.h"

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/app/Constants.h"

namespace vorta
{

namespace
{
// Names the three currency amounts in log lines.
constexpr std::array<const char*, PlayerData::CURRENCY_COUNT> CURRENCY_NAMES{"lives", "coins", "gems"};

// Clamps one value into [low, high]; logs and counts a change.
template <class T>
void ClampMember(const std::string& path, const std::string& member, T& value, T low, T high, int& changes)
{
    const T clamped = std::clamp(value, low, high);
    if (clamped == value)
    {
        return;
    }
    orbis::Log::Warning("Save file '" + path + "': " + member + " is " + std::to_string(value) + ", outside " +
                        std::to_string(low) + ".." + std::to_string(high) + "; it becomes " +
                        std::to_string(clamped));
    value = clamped;
    ++changes;
}
} // namespace

PlayerSaveFile::PlayerSaveFile(std::string path) : m_Path(std::move(path)) {}

bool PlayerSaveFile::TryRead(std::string_view text, PlayerData& record, std::string& reason)
{
    orbis::JsonReadReport report;
    return TryRead(text, record, reason, report);
}

bool PlayerSaveFile::TryRead(std::string_view text, PlayerData& record, std::string& reason,
                             orbis::JsonReadReport& report)
{
    orbis::JsonTree tree;
    try
    {
        tree = orbis::Json::Parse(text);
    }
    catch (const orbis::JsonError& error)
    {
        reason = std::string(error.what()) + ": " + error.Detail();
        return false;
    }
    if (!tree.is_object())
    {
        reason = "the file holds JSON but not a save record object";
        return false;
    }
    // Every save this game writes starts with the player's identity. An object without it is not a save
    // (an empty object, a stray document): taking it as a new player would overwrite the real one.
    const auto identity = tree.find("UserID");
    if (identity == tree.end())
    {
        reason = "the object holds no player identity (UserID)";
        return false;
    }
    if (!identity->is_string() || identity->get_ref<const std::string&>().empty())
    {
        reason = std::string("its player identity (UserID) is ") +
                 (identity->is_string() ? "empty" : orbis::JsonPath::KindOf(*identity));
        return false;
    }
    report.TakeWholePartOfFractions = true;
    orbis::Json::FromTreeInto(tree, record, report);
    return true;
}

int PlayerSaveFile::BringIntoRange(PlayerData& record, const std::string& path)
{
    int changes = 0;
    std::vector<int>& amounts = record.CurrencyData;
    if (amounts.size() != PlayerData::CURRENCY_COUNT)
    {
        const bool tooMany = amounts.size() > PlayerData::CURRENCY_COUNT;
        orbis::Log::Warning("Save file '" + path + "': CurrencyData holds " + std::to_string(amounts.size()) +
                            " currency amounts instead of 3 (lives, coins, gems); " +
                            (tooMany ? "the ones after the third are dropped"
                                     : "the missing ones start at a new player's amounts"));
        const std::array<int, PlayerData::CURRENCY_COUNT> fresh{PlayerData::NEW_LIVES, PlayerData::NEW_COINS,
                                                                PlayerData::NEW_GEMS};
        const std::size_t kept = std::min(amounts.size(), fresh.size());
        amounts.resize(PlayerData::CURRENCY_COUNT);
        std::copy(fresh.begin() + static_cast<std::ptrdiff_t>(kept), fresh.end(),
                  amounts.begin() + static_cast<std::ptrdiff_t>(kept));
        ++changes;
    }
    const std::array<int, PlayerData::CURRENCY_COUNT> highest{Constants::FULL_LIFE_AMOUNT,
                                                              Constants::MAX_CURRENCY_AMOUNT,
                                                              Constants::MAX_CURRENCY_AMOUNT};
    for (std::size_t slot = 0; slot < PlayerData::CURRENCY_COUNT; ++slot)
    {
        ClampMember(path, "CurrencyData[" + std::to_string(slot) + "] (" + CURRENCY_NAMES[slot] + ")",
                    amounts[slot], 0, highest[slot], changes);
    }
    // The index of the level to play; MAX_LEVEL itself means every level has been won.
    ClampMember(path, std::string("LevelSave.CurrentIndex"), record.LevelSave.CurrentIndex, 0, Constants::MAX_LEVEL,
                changes);
    for (auto& [name, item] : record.InventoryItems)
    {
        ClampMember(path, "InventoryItems[\"" + name + "\"].Count", item.Count, 0, INT_MAX, changes);
    }
    return changes;
}

std::string PlayerSaveFile::MoveAside(const std::string& path) const
{
    const std::string target = orbis::FileSystem::FreeStampedName(path, CORRUPT_SUFFIX);
    if (!orbis::FileSystem::Rename(path, target))
    {
        return {};
    }
    return target;
}

std::string PlayerSaveFile::KeepRepairedCopy(const std::string& path, std::string_view text)
{
    const std::string folder = orbis::FileSystem::ParentFolder(path);
    const std::size_t slash = path.find_last_of('/');
    const std::string prefix = (slash == std::string::npos ? path : path.substr(slash + 1)) + REPAIRED_SUFFIX;
    for (const std::string& name : orbis::FileSystem::ListFiles(folder))
    {
        if (name.rfind(prefix, 0) == 0 && orbis::FileSystem::ReadFile(folder + "/" + name) == text)
        {
            return folder + "/" + name;
        }
    }
    const std::string target = orbis::FileSystem::FreeStampedName(path, REPAIRED_SUFFIX);
    if (!orbis::FileSystem::WriteFileAtomic(target, text))
    {
        return {};
    }
    return target;
}

bool PlayerSaveFile::LoadFrom(const std::string& path, PlayerData& record, bool& existed)
{
    std::optional<std::string> text = orbis::FileSystem::ReadFile(path);
    existed = text.has_value() || orbis::FileSystem::Exists(path);
    if (!text)
    {
        // A file that exists but cannot be read at all is left where it is (the reason is already logged).
        return false;
    }
    std::string reason;
    orbis::JsonReadReport report;
    if (TryRead(*text, record, reason, report))
    {
        const int corrected = BringIntoRange(record, path) + (m_ContentRepair ? m_ContentRepair(record, path) : 0);
        if (!report.IsClean() || corrected > 0)
        {
            // The original must survive the repaired record's first write.
            m_Repaired = true;
            std::string members;
            for (const orbis::JsonReadReport::Problem& problem : report.Problems())
            {
                members += (members.empty() ? "" : ", ") + problem.Path + " (" + problem.What + ")";
            }
            if (!report.IsClean())
            {
                orbis::Log::Warning("Save file '" + path + "' holds values of the wrong kind: " + members);
            }
            const std::string copy = KeepRepairedCopy(path, *text);
            orbis::Log::Warning("Save file '" + path + "' was repaired as it was loaded (" +
                                std::to_string(report.Problems().size() + static_cast<std::size_t>(corrected)) +
                                " values); " +
                                (copy.empty() ? std::string("its original could not be copied aside")
                                              : "its original is kept as '" + copy + "'"));
        }
        return true;
    }
    m_KeptAside = true;
    const std::string aside = MoveAside(path);
    if (aside.empty())
    {
        orbis::Log::Error("Save file '" + path + "' could not be read (" + reason +
                          ") and could not be moved aside; it is left in place");
    }
    else
    {
        orbis::Log::Error("Save file '" + path + "' could not be read (" + reason + "); kept aside as '" + aside +
                          "'");
    }
    return false;
}

void PlayerSaveFile::TakeFinishedNext()
{
    const std::string next = GetNextPath();
    std::optional<std::string> text = orbis::FileSystem::ReadFile(next);
    if (!text)
    {
        return;
    }
    // The next version only ever appears whole (it is renamed into place complete): it is newer than the
    // file. A write stopped before its last rename left it; that rename is finished now.
    PlayerData probe;
    std::string reason;
    if (!TryRead(*text, probe, reason))
    {
        m_KeptAside = true;
        const std::string aside = MoveAside(next);
        orbis::Log::Error("Save file '" + next + "' could not be read (" + reason + ")" +
                          (aside.empty() ? std::string("; it could not be moved aside")
                                         : "; kept aside as '" + aside + "'"));
        return;
    }
    const std::optional<std::string> current = orbis::FileSystem::ReadFile(m_Path);
    PlayerData currentProbe;
    if (current && TryRead(*current, currentProbe, reason))
    {
        // The current file is complete and older: it becomes the backup, as the write would have made it.
        orbis::FileSystem::Remove(GetBackupPath());
        orbis::FileSystem::Rename(m_Path, GetBackupPath());
    }
    else if (current)
    {
        const std::string aside = MoveAside(m_Path);
        orbis::Log::Error("Save file '" + m_Path + "' could not be read (" + reason + ")" +
                          (aside.empty() ? std::string("") : "; kept aside as '" + aside + "'"));
    }
    if (orbis::FileSystem::Rename(next, m_Path))
    {
        orbis::Log::Warning("Save file '" + next + "' was complete but not yet in place (the game stopped " +
                            "during a save); it is the newest save and takes the place of '" + m_Path + "'");
    }
}

PlayerSaveFile::LoadSource PlayerSaveFile::Load(PlayerData& record)
{
    m_KeptAside = false;
    m_Repaired = false;
    TakeFinishedNext();
    bool fileExisted = false;
    if (LoadFrom(m_Path, record, fileExisted))
    {
        // A repaired file is not one this game wrote: it never becomes the backup.
        m_FileIsGood = !m_Repaired;
        return LoadSource::File;
    }
    // Whatever is left at the path now is unreadable; it must never become the backup.
    m_FileIsGood = !orbis::FileSystem::Exists(m_Path);

    const std::string backup = GetBackupPath();
    bool backupExisted = false;
    if (LoadFrom(backup, record, backupExisted))
    {
        orbis::Log::Warning(std::string(fileExisted ? "Save file '" + m_Path + "' is unreadable"
                                                    : "Save file '" + m_Path + "' is missing") +
                            "; loaded the backup '" + backup + "'");
        return LoadSource::Backup;
    }
    if (fileExisted || backupExisted)
    {
        orbis::Log::Error("No readable save file at '" + m_Path + "' nor backup; the game starts a new record");
    }
    return LoadSource::None;
}

bool PlayerSaveFile::Write(const PlayerData& record) { return WriteText(orbis::Json::ToJson(record)); }

bool PlayerSaveFile::WriteText(std::string_view text)
{
    // The new save is complete on disk before anything is replaced; then the current good file becomes the
    // backup and the new one takes its place. Only between the two renames is there no file, and then the
    // backup holds the last complete save.
    const std::string next = GetNextPath();
    if (!orbis::FileSystem::WriteFileAtomic(next, text))
    {
        orbis::Log::Error("Save file '" + m_Path + "' was not written; the last complete save stays on disk");
        return false;
    }
    if (m_FileIsGood && orbis::FileSystem::Exists(m_Path))
    {
        // Dropping the old backup first keeps the moment without a file short: a rename over an existing file
        // also frees the replaced one.
        const std::string backup = GetBackupPath();
        orbis::FileSystem::Remove(backup);
        orbis::FileSystem::Rename(m_Path, backup);
    }
    if (!orbis::FileSystem::Rename(next, m_Path))
    {
        orbis::Log::Error("Save file '" + m_Path + "' was not replaced; the next start loads the backup");
        return false;
    }
    m_FileIsGood = true;
    return true;
}

} // namespace vorta
