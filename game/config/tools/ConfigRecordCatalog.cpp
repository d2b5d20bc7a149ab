/*
 * Ties each table name to its record type and to the members that identify a row. All builds the
 * list once and Find searches that same list, so one entry here makes a table known to both.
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
    // Built on the first call and kept until the process ends. Key members are plain strings that
    // the compiler does not check against the record, so renaming a member means changing its
    // entry too. SlotConfig is identified by two members together: the same SlotID may appear
    // under two ChapterIDs.
    static const std::vector<ConfigRecordKind> kinds = {
        ConfigRecordKind::ArrayOf<CurrencyConfig>("CurrencyConfig", {"ID"}),
        ConfigRecordKind::ArrayOf<ConsumableConfig>("ConsumableConfig", {"ID"}),
        ConfigRecordKind::ArrayOf<DailyLevelConfig>("DailyLevelConfig"),
        ConfigRecordKind::ArrayOf<LocalizationConfig>("LocalizationConfig", {"KeyID"}),
        ConfigRecordKind::ListsOf<AudioSetRow>("AudioSet", {"sounds", "musics"}),
        ConfigRecordKind::ArrayOf<ChapterConfig>("ChapterConfig", {"ChapterID"}),
        ConfigRecordKind::ArrayOf<QuestConfig>("QuestConfig", {"QuestID"}),
        ConfigRecordKind::ArrayOf<DramaActionConfig>("DramaActionConfig", {"ActionID"}),
        ConfigRecordKind::ArrayOf<TalkConfig>("TalkConfig", {"TalkID"}),
        ConfigRecordKind::ArrayOf<SlotConfig>("SlotConfig", {"ChapterID", "SlotID"}),
        ConfigRecordKind::ArrayOf<OrnamentConfig>("OrnamentConfig", {"OrnamentID"}),
        ConfigRecordKind::ArrayOf<WatchViewConfig>("WatchViewConfig", {"WatchViewID"}),
    };
    return kinds;
}

const ConfigRecordKind* ConfigRecordCatalog::Find(std::string_view name)
{
    for (const ConfigRecordKind& kind : All())
    {
        // The match is exact, including case.
        if (kind.Name == name)
        {
            // Points into the static list, so the caller must not delete it.
            return &kind;
        }
    }
    return nullptr;
}

} // namespace vorta
