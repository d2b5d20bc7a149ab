/*
 * One TableChecker serves a single AddProblems call and appends to the caller's list. Run first
 * reads the tables, reporting unreadable values on the way, then builds lookups of framings and
 * slots and checks quests, ornament pieces and chapters against them. Pieces come before chapters
 * because CheckPieces collects the option orders that CheckChapters needs for the start set-ups.
 * Prices and rewards are judged by StoryTableRules, and a problem does not stop the run, so one
 * pass can report many.
 */
#include "game/story/StoryTableCheck.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <tuple>

#include "engine/assets/AssetBundle.h"
#include "game/config/ConfigManager.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotConfig.h"
#include "game/dress/WatchViewConfig.h"
#include "game/res/ResourceManager.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/QuestConfig.h"
#include "game/story/StoryTableRules.h"
#include "game/story/TalkConfig.h"

namespace vorta
{

namespace
{

// Keeps each record together with its read problems, which the price and reward rules need to tell
// a real 0 from a value that could not be read.
template <class T> using Records = std::vector<ConfigManager::ReadRecord<T>>;

// Holds the caller's list by reference, so that list must outlive the checker. The lookups are
// filled during Run and start empty with each new object.
class TableChecker
{
public:
    explicit TableChecker(std::vector<std::string>& problems) : m_Problems(problems) {}

    void Run()
    {
        const Records<ChapterConfig> chapters = Read<ChapterConfig>([](const ChapterConfig& c) {
            return "chapter " + std::to_string(c.ChapterID);
        });
        const Records<QuestConfig> quests = Read<QuestConfig>([](const QuestConfig& q) { return "quest " + q.QuestID; });
        // The results of this read and the next are dropped: for actions and talk lines only the
        // values that could not be read are reported here.
        Read<DramaActionConfig>([](const DramaActionConfig& a) { return "action " + a.ActionID; });
        Read<TalkConfig>([](const TalkConfig& t) { return "talk " + t.TalkID; });
        const Records<SlotConfig> slots = Read<SlotConfig>([](const SlotConfig& s) {
            return "slot " + s.SlotID + " of dress-up chapter " + std::to_string(s.ChapterID);
        });
        const Records<OrnamentConfig> pieces = Read<OrnamentConfig>([](const OrnamentConfig& o) { return PieceName(o); });
        const Records<WatchViewConfig> views =
            Read<WatchViewConfig>([](const WatchViewConfig& v) { return "framing " + v.WatchViewID; });
        // The framing and slot lookups must be complete before the checks below, which treat a
        // missing key as a name that does not exist.
        for (const auto& view : views)
        {
            m_Views.insert(view.Record.WatchViewID);
        }
        for (const auto& slot : slots)
        {
            // Slots are keyed by chapter and ID together, so the same slot ID in two dress-up
            // chapters stays two slots. A repeated pair replaces the children stored before.
            m_SlotChilds[{slot.Record.ChapterID, slot.Record.SlotID}] =
                std::set<std::string>(slot.Record.SlotChilds.begin(), slot.Record.SlotChilds.end());
        }
        CheckQuests(quests);
        CheckPieces(pieces);
        CheckChapters(chapters, quests);
    }

private:
    // Gives chapter, slot and option besides the ID, so a piece can be found in the table even
    // when its ID is empty or used twice.
    static std::string PieceName(const OrnamentConfig& piece)
    {
        return "ornament " + (piece.OrnamentID.empty() ? std::string("without an ID") : piece.OrnamentID) +
               " (dress-up chapter " + std::to_string(piece.ChapterID) + ", slot " + piece.SlotID + ", option " +
               std::to_string(piece.Order) + ")";
    }

    void Problem(const std::string& what, const std::string& problem) { m_Problems.push_back(what + ": " + problem); }

    // The table record by record; every value the reader could not take is a problem of its record.
    template <class T, class Name> Records<T> Read(Name name)
    {
        // No value means the table could not be read as a whole, which differs from a table that
        // was read and has no records.
        std::optional<Records<T>> records = ConfigManager::ReadConfigsFromJsonFile<T>();
        if (!records)
        {
            // The story check names a missing story table; the dress-up tables are named here.
            if constexpr (std::is_same_v<T, SlotConfig> || std::is_same_v<T, OrnamentConfig> ||
                          std::is_same_v<T, WatchViewConfig>)
            {
                Problem(ConfigManager::TablePath(orbis::JsonRecordName<T>()),
                        "the table is missing or is not a JSON array");
            }
            // The later checks then run on an empty table. Without slots, for example, each
            // ornament piece is also reported as belonging to a slot its chapter does not have.
            return {};
        }
        for (const auto& record : *records)
        {
            for (const auto& problem : record.Problems)
            {
                // The name is built from the record as it was read, so an ID that itself could not
                // be read does not appear in it as written in the table.
                Problem(name(record.Record), "the value at " + problem.Path + " cannot be read: " + problem.What);
            }
        }
        return *records;
    }

    void CheckQuests(const Records<QuestConfig>& quests)
    {
        for (const auto& quest : quests)
        {
            if (const std::string problem = StoryTableRules::QuestPriceProblem(quest); !problem.empty())
            {
                Problem("quest " + quest.Record.QuestID, problem + "; the game does not offer the quest");
            }
        }
    }

    // Checks each piece alone and against the earlier pieces of its option. An option is the set
    // of pieces with the same chapter, slot and order; it may have several pieces if they are
    // drawn on different nodes and agree in icon and price.
    void CheckPieces(const Records<OrnamentConfig>& pieces)
    {
        // Empty IDs are not entered here, so two pieces without an ID are each reported as lacking
        // one, not as duplicates.
        std::set<std::string> ids;
        // What one option (chapter, slot, order) shows and costs, from its first piece; the nodes it draws on.
        std::map<std::tuple<int, std::string, int>, const OrnamentConfig*> options;
        std::map<std::tuple<int, std::string, int>, std::set<std::string>> nodes;
        for (const auto& read : pieces)
        {
            const OrnamentConfig& piece = read.Record;
            const std::string what = PieceName(piece);
            if (piece.OrnamentID.empty())
            {
                Problem(what, "has no OrnamentID");
            }
            else if (!ids.insert(piece.OrnamentID).second)
            {
                Problem(what, "the OrnamentID is used twice");
            }
            if (const std::string problem = StoryTableRules::UnlockCostProblem(read); !problem.empty())
            {
                Problem(what, problem + "; the game does not offer the option");
            }
            if (piece.ArtResource.empty())
            {
                Problem(what, "has no art (ArtResource)");
            }
            if (piece.Icon.empty())
            {
                Problem(what, "has no icon");
            }
            // The child is only compared when the slot exists, so an unknown slot gives one
            // problem instead of two. An empty SlotChild is allowed.
            const auto slot = m_SlotChilds.find({piece.ChapterID, piece.SlotID});
            if (slot == m_SlotChilds.end())
            {
                Problem(what, "dress-up chapter " + std::to_string(piece.ChapterID) + " has no slot \"" + piece.SlotID +
                                  "\"");
            }
            else if (!piece.SlotChild.empty() && !slot->second.contains(piece.SlotChild))
            {
                Problem(what, "the SlotChild \"" + piece.SlotChild + "\" is not one of the slot's SlotChilds");
            }
            const auto key = std::make_tuple(piece.ChapterID, piece.SlotID, piece.Order);
            // A piece without a SlotChild counts as drawn on the slot itself. Two such pieces of
            // order 2 in the slot "hair" both give the node "hair", so the second insert fails and
            // is reported.
            const std::string node = piece.SlotChild.empty() ? piece.SlotID : piece.SlotChild;
            if (!nodes[key].insert(node).second)
            {
                Problem(what, "another piece of option " + std::to_string(piece.Order) + " is drawn on \"" + node +
                                  "\": two options of the slot share the order");
            }
            // The map points into the caller's records, which stay unchanged for the whole loop.
            // emplace keeps the first piece of an option, and later ones are compared with it:
            // prices of 30, 30 and 40 report the third piece only.
            const auto [first, added] = options.emplace(key, &piece);
            if (!added && (first->second->Icon != piece.Icon || first->second->UnlockCost != piece.UnlockCost))
            {
                Problem(what, "its icon or price differs from ornament " + first->second->OrnamentID +
                                  " of the same order: two options of the slot share the order");
            }
            // Entered even for a piece with problems, so a start set-up naming its option is not
            // reported as well.
            m_Orders[{piece.ChapterID, piece.SlotID}].insert(piece.Order);
        }
    }

    // Needs the finished m_Views, m_SlotChilds and m_Orders, so it has to run after CheckPieces.
    void CheckChapters(const Records<ChapterConfig>& chapters, const Records<QuestConfig>& quests)
    {
        // Chapter IDs that at least one quest refers to; collected once so that each chapter needs
        // only a lookup.
        std::set<int> withQuests;
        for (const auto& quest : quests)
        {
            withQuests.insert(quest.Record.ChapterID);
        }
        // Opened once for all chapters. When it is null, CharacterBundle has already reported why,
        // and the body check below is skipped.
        const std::shared_ptr<orbis::AssetBundle> bodies = CharacterBundle();
        for (const auto& read : chapters)
        {
            const ChapterConfig& chapter = read.Record;
            const std::string what = "chapter " + std::to_string(chapter.ChapterID);
            for (const std::string& problem : StoryTableRules::RewardProblems(read))
            {
                // The story check names unknown currencies already.
                if (problem.find("unknown currency") == std::string::npos)
                {
                    Problem(what, problem + "; the game does not pay it");
                }
            }
            if (!withQuests.contains(chapter.ChapterID))
            {
                Problem(what, "has no quests");
            }
            // An empty framing name is allowed and passes without a lookup; clothing and makeup
            // follow the same rule.
            for (const std::string* view : {&chapter.ClothingWatchView, &chapter.MakeupWatchView})
            {
                if (!view->empty() && !m_Views.contains(*view))
                {
                    Problem(what, "the framing \"" + *view + "\" is not in WatchViewConfig");
                }
            }
            if (!chapter.InitBody.empty() && bodies && !bodies->Contains(chapter.InitBody))
            {
                Problem(what, "the body \"" + chapter.InitBody + "\" is not in the character bundle");
            }
            // A chapter without slots of its own is no dress-up chapter: its start set-up is never worn.
            const bool isDressChapter = std::any_of(m_SlotChilds.begin(), m_SlotChilds.end(), [&](const auto& entry) {
                return entry.first.first == chapter.ChapterID;
            });
            // For a chapter that is not a dress-up chapter the loop gets an empty map. The
            // conditional makes a temporary map in both cases, which the range-based loop keeps
            // alive until it ends.
            for (const auto& [slot, order] : isDressChapter ? chapter.InitSlots : orbis::OrderedMap<int>{})
            {
                // Looked up before the slot test but only used once the slot is known. A slot may
                // exist without an entry here when no piece belongs to it, and then each option
                // named for it is reported.
                const auto orders = m_Orders.find({chapter.ChapterID, slot});
                if (!m_SlotChilds.contains({chapter.ChapterID, slot}))
                {
                    Problem(what, "InitSlots names the slot \"" + slot + "\", which dress-up chapter " +
                                      std::to_string(chapter.ChapterID) + " does not have");
                }
                else if (orders == m_Orders.end() || !orders->second.contains(order))
                {
                    Problem(what, "InitSlots names option " + std::to_string(order) + " of the slot \"" + slot +
                                      "\", which has no such option");
                }
            }
        }
    }

    // The bundle of the character bodies, or none when it cannot be opened (a problem).
    std::shared_ptr<orbis::AssetBundle> CharacterBundle()
    {
        // A failed open is a problem of the bundle path, not of the chapters, so it appears once
        // however many chapters name a body.
        orbis::AssetBundleOpenResult bundle = orbis::AssetBundle::LoadFromFile(ResourceManager::DollBundlePath());
        if (!bundle.Ok())
        {
            Problem(ResourceManager::DollBundlePath(), "the character bundle cannot be opened, so bodies are not checked");
            return nullptr;
        }
        return bundle.Bundle;
    }

    std::vector<std::string>& m_Problems;
    // Framing IDs from WatchViewConfig.
    std::set<std::string> m_Views;
    // From chapter and slot ID to the slot's child nodes; a slot without children still has an
    // entry, since the key shows that the slot exists.
    std::map<std::pair<int, std::string>, std::set<std::string>> m_SlotChilds;
    // From chapter and slot ID to the orders its pieces offer, filled by CheckPieces.
    std::map<std::pair<int, std::string>, std::set<int>> m_Orders;
};

} // namespace

void StoryTableCheck::AddProblems(std::vector<std::string>& problems)
{
    TableChecker checker(problems);
    checker.Run();
}

} // namespace vorta
