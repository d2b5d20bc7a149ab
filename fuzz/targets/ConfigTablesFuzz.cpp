// Every config table: the bytes as each table's text, read by the loader the game uses for it.
#include <string>

#include "engine/assets/Resources.h"
#include "fuzz/FuzzTargets.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/DailyLevelConfig.h"
#include "game/res/AudioSet.h"

namespace vorta::fuzz
{

namespace
{
template <orbis::JsonRecord T> void ReadTable(const std::string& text)
{
    const std::string path = ConfigManager::TablePath(orbis::JsonRecordName<T>());
    orbis::Resources::SetOverride(path, text);
    ConfigManager::GetConfigsFromJsonFile<T>();
    orbis::Resources::RemoveOverride(path);
}
} // namespace

int FuzzConfigTables(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    ReadTable<CurrencyConfig>(text);
    ReadTable<ConsumableConfig>(text);
    ReadTable<DailyLevelConfig>(text);
    AudioSet::Parse(text, {}, "fuzz");
    return 0;
}

} // namespace vorta::fuzz
