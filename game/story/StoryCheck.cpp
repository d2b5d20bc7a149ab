/*
 * Reads the story tables, the text tables and the start scene, and reports every broken reference
 * between them as a sentence. One Checker does the work in stages that share its members: loading
 * fills the lookups, the action stage records which talks are opened and by which kind of panel,
 * and the talk stage walks on from those records. The stages therefore depend on their order.
 * FindProblems adds the separate table check to the result, and RunAll also brings in the wardrobe
 * check, prints everything and returns the count.
 */
#include "game/story/StoryCheck.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "engine/assets/Resources.h"
#include "engine/json/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/LocalizationManager.h"
#include "game/config/ConfigManager.h"
#include "game/config/LocalizationConfig.h"
#include "game/dress/OrnamentConfig.h"
#include "game/dress/SlotConfig.h"
#include "game/dress/WardrobeCheck.h"
#include "game/res/ResourceManager.h"
#include "game/story/ChapterConfig.h"
#include "game/story/DramaActionConfig.h"
#include "game/story/DramaDataManager.h"
#include "game/story/PhoneChatPanel.h"
#include "game/story/QuestConfig.h"
#include "game/story/RoleChatPanel.h"
#include "game/story/StoryTableCheck.h"
#include "game/story/TalkConfig.h"

namespace vorta
{

namespace
{
// A text key has to be present in each of these tables, and the notification check is repeated for
// each. Another name here extends both checks; the array size has to grow with it.
constexpr std::array<const char*, 2> LANGUAGE_TABLES{"LocalizationConfig_EN", "LocalizationConfig_CN"};
constexpr const char* START_SCENE = "Scenes/GameStart.scene.json";

// Accepts a text only when the whole of it is a number that fits an int: "12" gives 12, while
// "12a" stops at the "a" and gives nothing. Empty text, a leading space or plus sign, and overflow
// give nothing too.
std::optional<int> ParseInt(std::string_view text)
{
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || ec != std::errc() || ptr != text.data() + text.size())
    {
        return std::nullopt;
    }
    return value;
}

// The sprite names of the resource service's portrait and head lists in the start scene.
void ReadTalkerSprites(std::set<std::string>& portraits, std::set<std::string>& heads, std::vector<std::string>& problems)
{
    // The lists are read from the shipped scene's JSON, so the check needs no running scene or
    // live resource service.
    const std::string path = orbis::Platform::ShippedDataPath() + "/" + START_SCENE;
    std::optional<std::string> text = orbis::FileSystem::ReadFile(path);
    if (!text)
    {
        problems.push_back(std::string(START_SCENE) + ": cannot be read, so portraits and heads are not checked");
        return;
    }
    orbis::JsonTree scene;
    try
    {
        scene = orbis::JsonTree::parse(*text);
    }
    catch (const std::exception&)
    {
        problems.push_back(std::string(START_SCENE) + ": is not JSON");
        return;
    }
    // A std::function because the walk calls itself for nested nodes; the component may sit at any
    // depth of the scene, so the walk relies on no fixed path to it.
    std::function<void(const orbis::JsonTree&)> walk = [&](const orbis::JsonTree& node) {
        if (node.is_object())
        {
            if (node.contains("type") && node["type"] == "ResourceManager" && node.contains("fields"))
            {
                // Pairs each field name with the set it fills, so portraits and heads go through
                // the same code but never mix.
                for (auto [field, into] : {std::pair{"TempRoleImage", &portraits}, std::pair{"TempHeadImage", &heads}})
                {
                    if (!node["fields"].contains(field))
                    {
                        continue;
                    }
                    for (const auto& name : node["fields"][field])
                    {
                        if (name.is_string())
                        {
                            const std::string full = name.get<std::string>();
                            // Talks name a sprite without its folder, so only the part after the
                            // last slash is kept: "Art/Roles/hero" is stored as "hero". A name
                            // without a slash is stored whole.
                            const auto slash = full.find_last_of('/');
                            into->insert(slash == std::string::npos ? full : full.substr(slash + 1));
                        }
                    }
                }
            }
            // The walk goes on below a matching component as well, so the lists of several such
            // components in the scene add up.
            for (const auto& [key, value] : node.items())
            {
                walk(value);
            }
        }
        else if (node.is_array())
        {
            for (const auto& value : node)
            {
                walk(value);
            }
        }
    };
    walk(scene);
}

// Holds the loaded tables and the problems found in them. Made for a single Run: the lookups and
// the problem list are never cleared, so a second Run on the same object would add to the first
// one's results.
class Checker
{
public:
    std::vector<std::string> Problems;

    // LoadTables has to come first because every check reads its lookups. CheckActions has to come
    // before CheckTalks, since it fills m_TalkKinds, the starting points of every talk walk;
    // without them each talk would be reported as unreached.
    void Run()
    {
        LoadTables();
        CheckChapters();
        CheckQuests();
        CheckActions();
        CheckTalks();
    }

private:
    // Loads one table twice over: as a map for lookups by ID, and into ordered, which keeps the
    // table's own order. The map alone would not do, because its keys are strings and chapter "10"
    // sorts before chapter "2".
    template <class T, class GetID>
    std::map<std::string, T> Index(const char* table, GetID getID, std::vector<T>& ordered)
    {
        std::map<std::string, T> index;
        std::optional<std::vector<T>> records = ConfigManager::GetConfigsFromJsonFile<T>();
        if (!records)
        {
            // A missing table yields an empty index, so the checks still run and report what
            // refers to it.
            Problem(std::string("Config/") + table, "the table is missing or is not a JSON array");
            return index;
        }
        for (T& record : *records)
        {
            const std::string id = getID(record);
            // emplace leaves an existing entry alone, so the first record with an ID wins.
            // Skipping the repeat keeps the list and the map holding the same records.
            if (!index.emplace(id, record).second)
            {
                Problem(std::string(table) + " " + id, "the ID is used twice; the second record is ignored");
                continue;
            }
            ordered.push_back(record);
        }
        return index;
    }

    void Problem(const std::string& what, const std::string& problem) { Problems.push_back(what + ": " + problem); }

    void LoadTables()
    {
        // Chapter IDs are numbers in the table but strings in the index, so every later lookup has
        // to go through std::to_string.
        m_Chapters = Index<ChapterConfig>("ChapterConfig", [](const ChapterConfig& c) { return std::to_string(c.ChapterID); },
                                          m_ChapterList);
        m_Quests = Index<QuestConfig>("QuestConfig", [](const QuestConfig& q) { return q.QuestID; }, m_QuestList);
        m_Actions = Index<DramaActionConfig>("DramaActionConfig", [](const DramaActionConfig& a) { return a.ActionID; },
                                             m_ActionList);
        m_Talks = Index<TalkConfig>("TalkConfig", [](const TalkConfig& t) { return t.TalkID; }, m_TalkList);
        // A missing slot or ornament table adds no problem at this point. The lookups stay empty,
        // and each action that names a slot or an order then fails its own check.
        for (const SlotConfig& slot : ConfigManager::GetConfigsFromJsonFile<SlotConfig>().value_or(std::vector<SlotConfig>{}))
        {
            m_Slots[slot.ChapterID].insert(slot.SlotID);
        }
        for (const OrnamentConfig& piece :
             ConfigManager::GetConfigsFromJsonFile<OrnamentConfig>().value_or(std::vector<OrnamentConfig>{}))
        {
            // Keyed by chapter and slot together, because the orders offered in a slot are counted
            // separately for each dress-up chapter.
            m_Orders[{piece.ChapterID, piece.SlotID}].insert(piece.Order);
        }
        for (const char* table : LANGUAGE_TABLES)
        {
            // Creates the table's entry before anything can fail, so a missing or broken table
            // counts as one without keys.
            std::map<std::string, std::string>& keys = m_Texts[table];
            std::optional<std::string> text =
                orbis::Resources::LoadText(std::string(LocalizationManager::LOCALIZATION_FOLDER) + "/" + table);
            if (!text)
            {
                Problem(table, "the text table is missing");
                continue;
            }
            try
            {
                std::vector<LocalizationConfig> rows;
                // The rows are converted in full before a key is stored, so a conversion that
                // throws leaves the table without keys instead of half filled.
                orbis::Json::FromTreeInto(orbis::JsonTree::parse(*text), rows);
                for (const auto& row : rows)
                {
                    // When a key is repeated, the first row's text is kept.
                    keys.emplace(row.KeyID, row.Text);
                }
            }
            catch (const std::exception&)
            {
                Problem(table, "the text table is not valid JSON");
            }
        }
        ReadTalkerSprites(m_Portraits, m_Heads, Problems);
    }

    // Reports per table, so a key absent from both languages gives two problems and one translated
    // in a single language gives one.
    void CheckText(const std::string& what, const std::string& key)
    {
        for (const char* table : LANGUAGE_TABLES)
        {
            if (!m_Texts[table].contains(key))
            {
                Problem(what, "the text \"" + key + "\" is missing from " + table);
            }
        }
    }

    // An empty name means the record sets no background and passes. Otherwise the name is
    // lowercased before the bundle path is built, so a difference in letter case alone is not
    // reported.
    void CheckBackground(const std::string& what, const std::string& image)
    {
        if (image.empty())
        {
            return;
        }
        std::string lower = image;
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char can hold for bytes outside ASCII.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
        const std::string bundle = ResourceManager::ImageBundlePath(lower, false);
        if (!std::filesystem::exists(bundle))
        {
            Problem(what, "the background image \"" + image + "\" is not shipped (no bundle " + bundle + ")");
        }
    }

    // The first action of a chain, its links and where it repeats.
    void CheckChain(const std::string& what, const std::string& start)
    {
        // Remembers the actions already passed, which is what ends the loop on a circular chain.
        // For a, b, a the third step fails to insert "a", reports it and returns; a chain that
        // reaches an empty NextAction ends without a problem.
        std::set<std::string> seen;
        std::string id = start;
        while (!id.empty())
        {
            auto it = m_Actions.find(id);
            if (it == m_Actions.end())
            {
                Problem(what, "the chain names the unknown action \"" + id + "\"");
                return;
            }
            if (!seen.insert(id).second)
            {
                Problem(what, "the chain comes back to the action \"" + id + "\" and would never end");
                return;
            }
            id = it->second.NextAction;
        }
    }

    void CheckChapters()
    {
        for (const ChapterConfig& chapter : m_ChapterList)
        {
            const std::string what = "chapter " + std::to_string(chapter.ChapterID);
            // Both chains are optional, so an empty start action is skipped and is not a problem.
            for (const std::string* action : {&chapter.ActionOnStart, &chapter.ActionOnEnd})
            {
                if (!action->empty())
                {
                    CheckChain(what, *action);
                }
            }
            for (const auto& [currency, amount] : chapter.CompleteReward)
            {
                // The conversion answers NotDefine for a name it does not know, and that value is
                // the test here; the amount is not looked at.
                if (CurrencyConfig::IDToCurrencyType(currency) == CurrencyType::NotDefine)
                {
                    Problem(what, "the reward names the unknown currency \"" + currency + "\"");
                }
            }
            CheckBackground(what, chapter.InitSceneBackground);
        }
    }

    void CheckQuests()
    {
        // Quests a player can finish, chapter by chapter: those whose prerequisites are all finishable.
        std::map<int, std::set<std::string>> finishable;
        // Repeats whole passes until one adds nothing, since a quest may be listed before its
        // prerequisite. If A needs B and stands above it, the first pass adds only B, the second
        // adds A and the third ends the loop. Every further pass needs a new quest in a set, so it
        // cannot run for ever.
        bool grew = true;
        while (grew)
        {
            grew = false;
            for (const QuestConfig& quest : m_QuestList)
            {
                // One set per chapter: a prerequisite from another chapter is never found in it,
                // so the quest that names it stays unfinishable.
                std::set<std::string>& done = finishable[quest.ChapterID];
                if (done.contains(quest.QuestID))
                {
                    continue;
                }
                bool ready = true;
                if (!quest.PreviewQuests.empty())
                {
                    for (const std::string& before : DramaDataManager::SplitList(quest.PreviewQuests))
                    {
                        ready = ready && done.contains(before);
                    }
                }
                if (ready)
                {
                    done.insert(quest.QuestID);
                    grew = true;
                }
            }
        }
        for (const QuestConfig& quest : m_QuestList)
        {
            const std::string what = "quest " + quest.QuestID;
            if (!m_Chapters.contains(std::to_string(quest.ChapterID)))
            {
                Problem(what, "belongs to the unknown chapter " + std::to_string(quest.ChapterID));
            }
            // Whatever the passes above left out can never start. The loop below looks for a cause
            // that can be named: an ID that is no quest, or a quest of another chapter.
            if (!finishable[quest.ChapterID].contains(quest.QuestID))
            {
                std::string why;
                for (const std::string& before : DramaDataManager::SplitList(quest.PreviewQuests))
                {
                    auto it = m_Quests.find(before);
                    if (it == m_Quests.end())
                    {
                        why += " \"" + before + "\" is no quest;";
                    }
                    else if (it->second.ChapterID != quest.ChapterID)
                    {
                        why += " \"" + before + "\" is a quest of chapter " + std::to_string(it->second.ChapterID) + ";";
                    }
                }
                // With no such cause found, the message says the quests wait on each other, as
                // when A needs B and B needs A: both exist in the same chapter, yet neither can be
                // first.
                Problem(what, "its prerequisites can never be met (" + (why.empty() ? std::string(" they wait on each other;") : why) +
                                  " )");
            }
            if (!quest.StartAction.empty())
            {
                CheckChain(what, quest.StartAction);
            }
        }
    }

    // The dress-up chapter in effect for each action: chapter 1 until a "SetChapter", walking the story in order
    // (each chapter's start action, its quests in table order, its end action).
    std::map<std::string, int> DressChapterOfActions()
    {
        std::map<std::string, int> result;
        // Lives outside the walk and is captured by reference, so a change made in one chain holds
        // for all the chains walked after it, across quests and chapters.
        int dress = 1;
        auto walk = [&](const std::string& start) {
            std::set<std::string> seen;
            // An unknown or repeated action just ends the walk, because CheckChain reports both
            // for the same chains. Testing contains first also keeps the operator[] calls from
            // adding empty actions to the map.
            for (std::string id = start; !id.empty() && m_Actions.contains(id) && seen.insert(id).second;
                 id = m_Actions[id].NextAction)
            {
                // Recorded before the type is examined, so a SetChapter action still belongs to
                // the old chapter. Under chapter 1, a SetChapter with "2" is stored with 1 and the
                // action after it with 2. An action shared by several chains keeps the chapter of
                // its first visit.
                result.emplace(id, dress);
                const DramaActionConfig& action = m_Actions[id];
                if (action.ActionType == DramaDataManager::ACTION_SET_CHAPTER)
                {
                    // A parameter that is not a number leaves the chapter unchanged; CheckActions
                    // reports it.
                    dress = ParseInt(action.Params).value_or(dress);
                }
            }
        };
        for (const ChapterConfig& chapter : m_ChapterList)
        {
            walk(chapter.ActionOnStart);
            for (const QuestConfig& quest : m_QuestList)
            {
                if (quest.ChapterID == chapter.ChapterID)
                {
                    walk(quest.StartAction);
                }
            }
            walk(chapter.ActionOnEnd);
        }
        return result;
    }

    // Expects a slot that CheckSlot has accepted. Text that is not a number and a number the slot
    // does not offer are told apart, because the first is a typing error in the action and the
    // second may be a gap in the ornament table.
    void CheckOrder(const std::string& what, int dressChapter, const std::string& slot, std::string_view orderText)
    {
        const std::optional<int> order = ParseInt(orderText);
        if (!order)
        {
            Problem(what, "\"" + std::string(orderText) + "\" is not an ornament order");
            return;
        }
        // operator[] creates an empty set for an unknown pair, so the lookup simply answers that
        // the order is absent.
        if (!m_Orders[{dressChapter, slot}].contains(*order))
        {
            Problem(what, "the slot \"" + slot + "\" of dress-up chapter " + std::to_string(dressChapter) + " has no option " +
                              std::to_string(*order));
        }
    }

    // The result tells the caller whether the orders are worth checking: an unknown slot then
    // gives one problem, not a further one for each order.
    bool CheckSlot(const std::string& what, int dressChapter, const std::string& slot)
    {
        if (!m_Slots[dressChapter].contains(slot))
        {
            Problem(what, "dress-up chapter " + std::to_string(dressChapter) + " has no slot \"" + slot + "\"");
            return false;
        }
        return true;
    }

    void CheckActions()
    {
        const std::map<std::string, int> dressChapters = DressChapterOfActions();
        for (const DramaActionConfig& action : m_ActionList)
        {
            const std::string what = "action " + action.ActionID;
            const std::string& type = action.ActionType;
            // Actions that no chapter or quest chain reaches have no entry and are checked against
            // chapter 1, the chapter the walk starts with.
            const int dress = dressChapters.contains(action.ActionID) ? dressChapters.at(action.ActionID) : 1;
            if (type == DramaDataManager::ACTION_ROLE_CHAT || type == DramaDataManager::ACTION_ROLE_SAY ||
                type == DramaDataManager::ACTION_PHONE_CHAT)
            {
                if (!m_Talks.contains(action.Params))
                {
                    Problem(what, "opens the unknown talk \"" + action.Params + "\"");
                }
                else
                {
                    // The same talk may be opened by several kinds of panel, and each kind has its
                    // own rules, so all of them are kept. Unknown talks are left out, which means
                    // every key here exists in m_Talks.
                    m_TalkKinds[action.Params].insert(type);
                }
            }
            else if (type == DramaDataManager::ACTION_ORNAMENT_REPLACE)
            {
                const auto parts = DramaDataManager::SplitList(action.Params);
                if (parts.size() > 2 || parts[0].empty())
                {
                    Problem(what, "\"" + action.Params + "\" is not \"slot\" or \"slot|order\"");
                }
                else if (CheckSlot(what, dress, parts[0]) && parts.size() == 2)
                {
                    CheckOrder(what, dress, parts[0], parts[1]);
                }
            }
            else if (type == DramaDataManager::ACTION_ORNAMENT_CHOOSE)
            {
                const auto parts = DramaDataManager::SplitList(action.Params);
                // Two levels of splitting: "sofa|1$2$3" gives "sofa" and "1$2$3", and the second
                // part then gives the orders 1, 2 and 3. The size test keeps parts[1] from being
                // read when it is absent.
                const auto orders = parts.size() == 2 ? DramaDataManager::SplitList(parts[1], DramaDataManager::CHOICE_SEPARATOR)
                                                      : std::vector<std::string>{};
                if (parts.size() != 2 || static_cast<int>(orders.size()) != DramaDataManager::CHOICE_COUNT)
                {
                    Problem(what, "\"" + action.Params + "\" is not \"slot|a$b$c\"");
                }
                else if (CheckSlot(what, dress, parts[0]))
                {
                    for (const auto& order : orders)
                    {
                        CheckOrder(what, dress, parts[0], order);
                    }
                }
            }
            else if (type == DramaDataManager::ACTION_SET_CHAPTER)
            {
                const std::optional<int> chapter = ParseInt(action.Params);
                // Looks up the parsed number rather than the raw text, so "02" finds chapter 2.
                if (!chapter || !m_Chapters.contains(std::to_string(*chapter)))
                {
                    Problem(what, "\"" + action.Params + "\" names no chapter");
                }
            }
            else if (type != DramaDataManager::ACTION_REVEAL)
            {
                Problem(what, "has the unknown type \"" + type + "\"");
            }
        }
    }

    // Applies the rules of the panel that opens the line, so a talk used by two kinds of panel
    // passes through here once for each and may be reported under either.
    void CheckTalkLine(const TalkConfig& talk, const std::string& kind)
    {
        const std::string what = "talk " + talk.TalkID;
        const bool phone = kind == DramaDataManager::ACTION_PHONE_CHAT;
        const bool roleChat = kind == DramaDataManager::ACTION_ROLE_CHAT;
        const int form = talk.BoardForm;
        const bool phoneButton = phone && form == PhoneChatPanel::FORM_BOTTOM_BUTTON;
        // The phone forms that display Content. The test does not include phone itself, so it
        // means something only together with that flag, as in the condition below.
        const bool phoneShowsText = form == PhoneChatPanel::FORM_NARRATION || form == PhoneChatPanel::FORM_COVER_TIME ||
                                    form == PhoneChatPanel::FORM_COVER_INFO || form == PhoneChatPanel::FORM_CHAT_TARGET ||
                                    form == PhoneChatPanel::FORM_CHAT_BUBBLE;
        if (talk.Content.empty())
        {
            // Outside the phone every line needs text. On the phone only the forms above do; a
            // bottom button, for one, takes its label from Options. Text that is given is checked
            // in any case.
            if (!phone || phoneShowsText)
            {
                Problem(what, "has no text");
            }
        }
        else
        {
            CheckText(what, talk.Content);
        }
        if (phoneButton)
        {
            if (talk.Options.empty())
            {
                Problem(what, "is a bottom button without a label");
            }
            else
            {
                CheckText(what, talk.Options);
            }
        }
        if (roleChat)
        {
            if (!talk.Options.empty())
            {
                const auto options = DramaDataManager::SplitList(talk.Options);
                const auto next = DramaDataManager::SplitList(talk.NextTalkID);
                // Both fields are split the same way, so two options with a single next ID are
                // reported as 2 against 1. The options' texts are checked even when the counts
                // differ.
                if (options.size() != next.size())
                {
                    Problem(what, std::to_string(options.size()) + " options but " + std::to_string(next.size()) + " next IDs");
                }
                for (const auto& option : options)
                {
                    CheckText(what, option);
                }
            }
            // Narration has no speaker, so role and portrait are ignored for it.
            if (form != RoleChatPanel::FORM_NARRATION)
            {
                // The main character has no name plate: her board shows her name's text instead.
                const bool avatar = talk.RoleImage == RoleChatPanel::AVATAR_TALKER;
                const auto& roles = RoleChatPanel::ROLE_KEYS;
                if (!talk.RoleID.empty() && !avatar &&
                    std::find(roles.begin(), roles.end(), talk.RoleID) == roles.end())
                {
                    Problem(what, "names the unknown role \"" + talk.RoleID + "\"");
                }
                // The exemption covers only the list of roles: the main character's name must
                // still have its text in every language.
                if (!talk.RoleID.empty())
                {
                    CheckText(what, talk.RoleID);
                }
                // The avatar talker is not a sprite from the service's list, so it is exempt here;
                // an empty portrait is allowed.
                if (!talk.RoleImage.empty() && talk.RoleImage != RoleChatPanel::AVATAR_TALKER &&
                    !m_Portraits.contains(talk.RoleImage))
                {
                    Problem(what, "the portrait \"" + talk.RoleImage + "\" is not in the resource service's list");
                }
            }
        }
        if (phone && (form == PhoneChatPanel::FORM_COVER_INFO || form == PhoneChatPanel::FORM_CHAT_TARGET ||
                      form == PhoneChatPanel::FORM_CHAT_BUBBLE))
        {
            // A bubble may come without a name, but a lock-screen notice and the chat's target
            // have to say whom they concern. The head is optional in all three forms and checked
            // only when given.
            if (form != PhoneChatPanel::FORM_CHAT_BUBBLE)
            {
                if (talk.RoleID.empty())
                {
                    Problem(what, "has no contact name");
                }
                else
                {
                    CheckText(what, talk.RoleID);
                }
            }
            if (!talk.RoleImage.empty() && !m_Heads.contains(talk.RoleImage))
            {
                Problem(what, "the head \"" + talk.RoleImage + "\" is not in the resource service's list");
            }
        }
        CheckBackground(what, talk.SceneBackground);
    }

    void CheckTalks()
    {
        // Every chain from its first line: each line reached once per kind of panel; a line met again on
        // the same path is a loop.
        std::set<std::pair<std::string, std::string>> checked;
        for (const auto& [first, kinds] : m_TalkKinds)
        {
            for (const std::string& kind : kinds)
            {
                std::vector<std::string> path;
                WalkTalk(first, kind, path, checked);
            }
        }
        // Runs after the walks above and only for talks opened as a phone chat, since the forms it
        // compares belong to that panel.
        for (const auto& [first, kinds] : m_TalkKinds)
        {
            if (kinds.contains(DramaDataManager::ACTION_PHONE_CHAT))
            {
                CheckNotificationsInTheChat(first);
            }
        }
        // Relies on the finished walks: checked now holds every line reached, and being reached by
        // one kind of panel is enough.
        for (const TalkConfig& talk : m_TalkList)
        {
            bool reached = false;
            for (const auto& [id, kind] : checked)
            {
                reached = reached || id == talk.TalkID;
            }
            if (!reached)
            {
                Problem("talk " + talk.TalkID, "no talk action reaches it");
            }
        }
    }

    // The messenger that follows a lock screen holds what the lock screen's notifications from its contact
    // announced: the player opens the messages and expects to find them there.
    void CheckNotificationsInTheChat(const std::string& first)
    {
        std::vector<const TalkConfig*> lines;
        std::set<std::string> seen;
        // Takes NextTalkID as a single ID, so the walk ends at a line that names several as well
        // as at the end of the chain, and seen stops it on a loop. The collected pointers stay
        // valid because m_Talks does not change here.
        for (auto it = m_Talks.find(first); it != m_Talks.end() && seen.insert(it->first).second;
             it = m_Talks.find(it->second.NextTalkID))
        {
            lines.push_back(&it->second);
        }
        std::string contact;
        for (const TalkConfig* line : lines)
        {
            // The first chat target with a name fixes the contact and later ones do not replace
            // it. Without any, contact stays empty and every notice below is skipped.
            contact = contact.empty() && line->BoardForm == PhoneChatPanel::FORM_CHAT_TARGET ? line->RoleID : contact;
        }
        for (const TalkConfig* notice : lines)
        {
            if (notice->BoardForm != PhoneChatPanel::FORM_COVER_INFO || contact.empty() || notice->RoleID != contact)
            {
                continue;
            }
            for (const char* table : LANGUAGE_TABLES)
            {
                const std::map<std::string, std::string>& texts = m_Texts[table];
                const auto text = texts.find(notice->Content);
                // Compares the texts, not the keys: a notice and a bubble may use different keys
                // as long as they read the same. The bubble must also come from the contact, and
                // each language is compared by itself, so one changed translation is enough for a
                // problem.
                const bool inChat = text != texts.end() && std::any_of(lines.begin(), lines.end(), [&](const TalkConfig* line) {
                    const auto said = texts.find(line->Content);
                    return line->BoardForm == PhoneChatPanel::FORM_CHAT_BUBBLE && line->RoleID == contact &&
                           said != texts.end() && said->second == text->second;
                });
                // A notice whose key is missing from the table is left alone here, because
                // CheckText covers that.
                if (text != texts.end() && !inChat)
                {
                    Problem("talk " + notice->TalkID, "the notification is not among the chat's messages in " +
                                                          std::string(table));
                }
            }
        }
    }

    // Depth-first walk over all branches of a talk. path holds the lines from the first talk down
    // to this one, while checked is shared by all walks and limits each line to one check per kind
    // of panel.
    void WalkTalk(const std::string& id, const std::string& kind, std::vector<std::string>& path,
                  std::set<std::pair<std::string, std::string>>& checked)
    {
        // This has to come before the test of checked: a line on the current path is already in
        // that set, so a loop would otherwise end in silence. With a, b, a the path is {a, b} when
        // "a" returns, and the problem is put on "b".
        if (std::find(path.begin(), path.end(), id) != path.end())
        {
            Problem("talk " + path.back(), "the talk chain comes back to \"" + id + "\" and would never end");
            return;
        }
        auto it = m_Talks.find(id);
        if (it == m_Talks.end())
        {
            return;
        }
        // Two branches that meet again in the same line are no loop; the second arrival just
        // stops.
        if (!checked.insert({id, kind}).second)
        {
            return;
        }
        const TalkConfig& talk = it->second;
        CheckTalkLine(talk, kind);
        path.push_back(id);
        for (const std::string& next : DramaDataManager::SplitList(talk.NextTalkID))
        {
            // Reported here because only this level knows which line holds the bad ID. An empty
            // entry is the end of the talk, not an error.
            if (!next.empty() && !m_Talks.contains(next))
            {
                Problem("talk " + id, "the next talk \"" + next + "\" does not exist");
                continue;
            }
            if (!next.empty())
            {
                WalkTalk(next, kind, path, checked);
            }
        }
        // Takes the line off again so that a sibling branch may pass through it without being
        // mistaken for a loop.
        path.pop_back();
    }

    std::vector<ChapterConfig> m_ChapterList;
    std::vector<QuestConfig> m_QuestList;
    std::vector<DramaActionConfig> m_ActionList;
    std::vector<TalkConfig> m_TalkList;
    std::map<std::string, ChapterConfig> m_Chapters;
    std::map<std::string, QuestConfig> m_Quests;
    std::map<std::string, DramaActionConfig> m_Actions;
    std::map<std::string, TalkConfig> m_Talks;
    // Dress-up chapter to the IDs of its slots.
    std::map<int, std::set<std::string>> m_Slots;
    // Dress-up chapter and slot to the orders on offer.
    std::map<std::pair<int, std::string>, std::set<int>> m_Orders;
    // Table -> key -> text.
    std::map<std::string, std::map<std::string, std::string>> m_Texts;
    std::set<std::string> m_Portraits;
    std::set<std::string> m_Heads;
    // First talks of the talk actions, with the kinds of panel that open them.
    std::map<std::string, std::set<std::string>> m_TalkKinds;
};
} // namespace

// Uses a new Checker for each call, so no result carries over. The table check appends to the same
// list, which puts its problems after those of the references.
std::vector<std::string> StoryCheck::FindProblems()
{
    Checker checker;
    checker.Run();
    StoryTableCheck::AddProblems(checker.Problems);
    return checker.Problems;
}

// Prints one line per problem and a total, and returns that total, so 0 means nothing was found.
// The wardrobe problems are added before printing and are therefore part of the count.
int StoryCheck::RunAll(std::ostream& out)
{
    std::vector<std::string> problems = FindProblems();
    // The dress-up tables' own check runs with it (the story's looks, the chapters' rows, the prices).
    for (std::string& problem : WardrobeCheck::FindProblems())
    {
        problems.push_back(std::move(problem));
    }
    for (const std::string& problem : problems)
    {
        out << "PROBLEM: " << problem << "\n";
    }
    WardrobeCheck::PrintGemSums(out);
    out << "Checked the story tables: " << problems.size() << (problems.size() == 1 ? " problem" : " problems") << "\n";
    return static_cast<int>(problems.size());
}

} // namespace vorta
