// The JSON mapping reader: any text parsed, written back, and mapped onto the game's records.
#include <string_view>
#include <vector>

#include "engine/json/Json.h"
#include "fuzz/FuzzTargets.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/DailyLevelConfig.h"
#include "game/match/TileLevelInfo.h"
#include "game/player/PlayerData.h"
#include "game/services/CachedLogData.h"

namespace vorta::fuzz
{

namespace
{
template <class T> void MapOnto(const orbis::JsonTree& tree)
{
    T value{};
    orbis::Json::FromTreeInto(tree, value);
    // What was read must write back as JSON that reads again.
    const std::string text = orbis::Json::ToJson(value);
    orbis::Json::TryParse(text);
}
} // namespace

int FuzzJson(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(text);
    if (!tree)
    {
        return 0;
    }
    orbis::Json::Dump(*tree);
    MapOnto<PlayerData>(*tree);
    MapOnto<TileLevelInfo>(*tree);
    MapOnto<std::vector<CurrencyConfig>>(*tree);
    MapOnto<std::vector<DailyLevelConfig>>(*tree);
    MapOnto<std::vector<CachedLogData>>(*tree);
    MapOnto<orbis::OrderedMap<std::string>>(*tree);
    return 0;
}

} // namespace vorta::fuzz
