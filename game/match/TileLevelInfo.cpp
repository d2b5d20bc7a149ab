/*
 * Loads level records from text resources and hands them out as shared read-only objects. Main
 * levels are looked up in a static map first and read from their file on a miss, while challenge
 * boards go straight to the file each time. Both routes end in Parse, which checks size, JSON form
 * and limits, so a record that fails there is logged and comes back as null.
 */
#include "game/match/TileLevelInfo.h"

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "game/match/LevelLimits.h"

namespace vorta
{

void TileLevelInfo::InitialData()
{
    if (IsInitialize)
    {
        return;
    }
    FormalData = std::make_shared<LevelMap>();
    LevelConfigPathPrefix = CONFIG_FILE_PATH_PREFIX;
    // Data only points into the map that FormalData owns, so the two must be set and cleared
    // together.
    Data = FormalData.get();
    IsUseFormalData = true;
    IsInitialize = true;
}

std::shared_ptr<const TileLevelInfo> TileLevelInfo::GetTileLevelInfo(int level)
{
    if (IsUseFormalData)
    {
        InitialData();
    }
    // With IsUseFormalData off, InitialData is not called here, so the map may not have been set.
    if (Data == nullptr)
    {
        return nullptr;
    }
    if (Data->find(level) == Data->end())
    {
        // A failed read stores nothing, so the next request for the same level tries the file
        // again.
        SetDataFromConfig(level, LevelConfigPathPrefix, *Data);
    }
    auto it = Data->find(level);
    return it != Data->end() ? it->second : nullptr;
}

void TileLevelInfo::SetDataFromConfig(int level, const std::string& levelConfigPathPrefix, LevelMap& data)
{
    const std::string name = levelConfigPathPrefix + std::to_string(level);
    std::optional<std::string> text = orbis::Resources::LoadText(name);
    if (!text)
    {
        orbis::Log::Warning("levelText == null !!! " + std::to_string(level));
        return;
    }
    std::shared_ptr<TileLevelInfo> info = Parse(*text, name);
    if (!info)
    {
        return;
    }
    // The file for level 7 must itself carry LevelID 7, and an entry already in the map is never
    // replaced.
    if (info->LevelID != level || data.find(info->LevelID) != data.end())
    {
        orbis::Log::Error("levelInfo.LevelID != levelId" + std::to_string(level));
        return;
    }
    data[level] = std::move(info);
}

std::shared_ptr<const TileLevelInfo>
TileLevelInfo::LoadDataFromConfig(int level, const std::string& levelConfigPathPrefix)
{
    const std::string name = levelConfigPathPrefix + std::to_string(level);
    std::optional<std::string> text = orbis::Resources::LoadText(name);
    if (!text)
    {
        orbis::Log::Warning("levelText == null !!! " + std::to_string(level));
        return nullptr;
    }
    return Parse(*text, name);
}

std::shared_ptr<const TileLevelInfo> TileLevelInfo::GetActivityLevel(int level)
{
    return LoadDataFromConfig(level, CONFIG_FILE_PATH2_PREFIX);
}

std::shared_ptr<TileLevelInfo> TileLevelInfo::Parse(std::string_view text, std::string_view sourceName)
{
    // Checked before the text is copied or parsed; a text of exactly the allowed size still
    // passes.
    if (text.size() > LevelLimits::MAX_FILE_BYTES)
    {
        orbis::Log::Error(LevelLimits::RefusalMessage(
            sourceName, "the file holds " + std::to_string(text.size()) + " bytes (allowed up to " +
                            std::to_string(LevelLimits::MAX_FILE_BYTES) + ")"));
        return nullptr;
    }
    std::string compact;
    compact.reserve(text.size());
    for (char c : text)
    {
        // Spaces stay; the three characters go wherever they stand, even inside a quoted string.
        if (c != '\n' && c != '\r' && c != '\t')
        {
            compact.push_back(c);
        }
    }
    try
    {
        auto info = orbis::Json::FromJson<std::shared_ptr<TileLevelInfo>>(compact);
        // The literal null parses without an error but yields an empty pointer.
        if (!info)
        {
            orbis::Log::Error("Level file " + std::string(sourceName) + " holds no level record");
            return nullptr;
        }
        if (std::optional<std::string> fault = LevelLimits::FindFault(*info))
        {
            orbis::Log::Error(LevelLimits::RefusalMessage(sourceName, *fault));
            return nullptr;
        }
        return info;
    }
    catch (const orbis::JsonError& error)
    {
        orbis::Log::Error(std::string(orbis::JsonError::MESSAGE) + ": level file " + std::string(sourceName) +
                          " (" + error.Detail() + ")");
        return nullptr;
    }
}

void TileLevelInfo::ResetCacheForTests()
{
    IsUseFormalData = true;
    IsInitialize = false;
    LevelConfigPathPrefix = CONFIG_FILE_PATH_PREFIX;
    ActivityLevelConfigPathPrefix = CONFIG_FILE_PATH2_PREFIX;
    // Records already handed out stay valid through their own shared ownership.
    FormalData.reset();
    Data = nullptr;
}

} // namespace vorta
