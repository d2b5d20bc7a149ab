/*
 * Builds the fixed list of config tables and finds one by name. Each entry ties a record class to
 * its columns and its read-back check, both made from that class's member list, so a new member
 * reaches the compiler without a change here. A new table needs its own entry.
 */
#include "game/config/tools/ConfigRecordKind.h"

#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/DailyLevelConfig.h"
#include "game/config/LocalizationConfig.h"
#include "game/config/tools/AudioSetRow.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotConfig.h"
#include "game/dress/WatchViewConfig.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/QuestConfig.h"
#include "game/story/TalkConfig.h"

namespace vorta
{

const std::vector<ConfigRecordKind>& ConfigRecordCatalog::All()
{
    // Built on the first call and kept for the rest of the run, so the pointers Find hands out
    // stay valid. AudioSet is the one table of several lists; its names must match the sheets and
    // the keys of the written object.
    static const std::vector<ConfigRecordKind> kinds = {
        ConfigRecordKind::ArrayOf<CurrencyConfig>("CurrencyConfig"),
        ConfigRecordKind::ArrayOf<ConsumableConfig>("ConsumableConfig"),
        ConfigRecordKind::ArrayOf<DailyLevelConfig>("DailyLevelConfig"),
        ConfigRecordKind::ArrayOf<LocalizationConfig>("LocalizationConfig"),
        ConfigRecordKind::ListsOf<AudioSetRow>("AudioSet", {"sounds", "musics"}),
        ConfigRecordKind::ArrayOf<ChapterConfig>("ChapterConfig"),
        ConfigRecordKind::ArrayOf<QuestConfig>("QuestConfig"),
        ConfigRecordKind::ArrayOf<DramaActionConfig>("DramaActionConfig"),
        ConfigRecordKind::ArrayOf<TalkConfig>("TalkConfig"),
        ConfigRecordKind::ArrayOf<SlotConfig>("SlotConfig"),
        ConfigRecordKind::ArrayOf<OrnamentConfig>("OrnamentConfig"),
        ConfigRecordKind::ArrayOf<WatchViewConfig>("WatchViewConfig"),
    };
    return kinds;
}

// The match is exact and case-sensitive: "TalkConfig" is found, "talkconfig" gives null, which
// callers must check.
const ConfigRecordKind* ConfigRecordCatalog::Find(std::string_view name)
{
    for (const ConfigRecordKind& kind : All())
    {
        if (kind.Name == name)
        {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace vorta
