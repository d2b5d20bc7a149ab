/*
 * Turns JSON story tables into a readable script. Load fills two arrays, kept in table order, and
 * three maps keyed by ID; the const print methods then only read them. PrintChapter writes a
 * chapter's heading, its opening action, its quests in the order PlayingOrder gives, its closing
 * action and its reward. Every action goes through PrintAction, which writes a stage direction
 * itself or hands a conversation to PrintTalks. From there PrintTalkRun follows the links from
 * talk to talk, calls itself for the branches of a choice, and leaves the layout of a single line
 * to PrintTalk.
 */
#include "tools/storyreader/StoryReader.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace vorta::tools
{

namespace
{
// Words of the script's frame (headings and stage directions) in both languages.
struct Words
{
    // ENGLISH and CHINESE fill these fields by position, so a new field needs its word at the same
    // place in both lists. A list left one word short still compiles, but its last pointer is null
    // and must not be streamed.
    const char* Chapter;
    const char* Quest;
    const char* Free;
    const char* Coins;
    const char* Gems;
    const char* After;
    const char* OpensAtOnce;
    const char* ChapterStart;
    const char* ChapterEnd;
    const char* Reward;
    const char* RoleChat;
    const char* RoleSay;
    const char* Phone;
    const char* Scene;
    const char* LockScreen;
    const char* Notification;
    const char* Messenger;
    const char* Button;
    const char* Option;
    const char* Wears;
    const char* TakesOff;
    const char* Chooses;
    const char* Or;
    const char* Reveal;
    const char* Wardrobe;
    const char* Unknown;
};

const Words ENGLISH{"Chapter", "Quest", "free", "coins", "gems", "after", "opens at once", "Chapter opens",
                    "Chapter closes", "Chapter reward", "role chat", "a line", "phone", "scene", "lock screen",
                    "notification", "messenger", "button", "option", "now wears", "takes off", "chooses",
                    "or", "reveal: before and after", "the wardrobe changes to dress-up chapter", "unknown action"};
// The first entry is only the part before the number; PrintChapter adds the closing character
// itself, so chapter 3 reads 第3章.
const Words CHINESE{"第", "任务", "免费", "金币", "钻石", "前置", "立即开放", "章节开场", "章节尾声", "章节奖励",
                    "角色对话", "独白", "手机", "场景", "锁屏", "通知", "聊天", "按钮", "选项", "换上", "卸下",
                    "挑选", "或", "变装展示：前后对比", "衣橱切换到换装章节", "未知动作"};

// Keeps empty parts, so positions in two parallel lists stay comparable: "a||b" gives "a", "",
// "b". Empty text gives no parts at all, not one empty part.
std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> parts;
    if (text.empty())
    {
        return parts;
    }
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator))
    {
        parts.push_back(part);
    }
    // getline reports no empty part after a final separator, so it is added here: "a|" gives "a"
    // and "".
    if (text.back() == separator)
    {
        parts.emplace_back();
    }
    return parts;
}

bool ReadArray(const std::string& path, nlohmann::ordered_json& out, std::string& error)
{
    std::ifstream file(path);
    if (!file)
    {
        error = "cannot open " + path;
        return false;
    }
    // With exceptions switched off, malformed JSON comes back as a discarded value, which the next
    // check turns into an error message.
    out = nlohmann::ordered_json::parse(file, nullptr, false);
    if (out.is_discarded() || !out.is_array())
    {
        error = path + " is not a JSON array";
        return false;
    }
    return true;
}

// A missing field and one of another type both read as empty, so callers need no checks of their
// own.
std::string Str(const nlohmann::ordered_json& record, const char* field)
{
    auto it = record.find(field);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Missing, fractional and text values all read as 0, which callers then treat like a real 0: a
// quest without a Cost prints as free.
int Int(const nlohmann::ordered_json& record, const char* field)
{
    auto it = record.find(field);
    return it != record.end() && it->is_number_integer() ? it->get<int>() : 0;
}

std::string Pad(int indent) { return std::string(static_cast<size_t>(indent), ' '); }

const std::string MAIN_CHARACTER_KEY = "Story_Name_Mina";
const std::string ROLE_PREFIX = "actor_";
const std::string AVATAR_IMAGE = "avatar_dynamic";
} // namespace

bool StoryReader::Load(const std::string& assetsFolder, const std::string& language, std::string& error)
{
    m_Language = language;
    const std::string config = assetsFolder + "/Resources/Config/";
    Json actions;
    Json talks;
    Json texts;
    // The chain stops at the first table that fails, so error names that one and the maps below
    // are not touched.
    if (!ReadArray(config + "ChapterConfig.txt", m_Chapters, error) ||
        !ReadArray(config + "QuestConfig.txt", m_Quests, error) ||
        !ReadArray(config + "DramaActionConfig.txt", actions, error) ||
        !ReadArray(config + "TalkConfig.txt", talks, error) ||
        !ReadArray(assetsFolder + "/Resources/Localization/LocalizationConfig_" + language + ".txt", texts, error))
    {
        return false;
    }
    // emplace keeps the first record when an ID occurs twice; later duplicates are ignored. The
    // same holds for talks and texts.
    for (const Json& action : actions)
    {
        m_Actions.emplace(Str(action, "ActionID"), action);
    }
    for (const Json& talk : talks)
    {
        m_Talks.emplace(Str(talk, "TalkID"), talk);
    }
    for (const Json& text : texts)
    {
        m_Texts.emplace(Str(text, "KeyID"), Str(text, "Text"));
    }
    return true;
}

std::vector<int> StoryReader::ChapterIDs() const
{
    std::vector<int> ids;
    for (const Json& chapter : m_Chapters)
    {
        ids.push_back(Int(chapter, "ChapterID"));
    }
    return ids;
}

// An unknown key is printed in angle brackets instead of failing, so a missing translation shows
// up in the script.
std::string StoryReader::Text(const std::string& key) const
{
    auto it = m_Texts.find(key);
    return it != m_Texts.end() ? it->second : "<" + key + ">";
}

// The avatar image or an empty role means the main character, whatever else the talk says.
// Otherwise a role such as "actor_Tom" looks up "Story_Name_Tom", and a role without the prefix is
// itself the text key.
std::string StoryReader::Speaker(const Json& talk) const
{
    const std::string roleID = Str(talk, "RoleID");
    if (Str(talk, "RoleImage") == AVATAR_IMAGE || roleID.empty())
    {
        return Text(MAIN_CHARACTER_KEY);
    }
    if (roleID.starts_with(ROLE_PREFIX))
    {
        return Text("Story_Name_" + roleID.substr(ROLE_PREFIX.size()));
    }
    return Text(roleID);
}

// The pointers refer to records inside m_Quests, so they hold only while that table is unchanged.
std::vector<const nlohmann::ordered_json*> StoryReader::PlayingOrder(int chapterID) const
{
    std::vector<const Json*> left;
    for (const Json& quest : m_Quests)
    {
        if (Int(quest, "ChapterID") == chapterID)
        {
            left.push_back(&quest);
        }
    }
    std::vector<const Json*> order;
    std::set<std::string> done;
    while (!left.empty())
    {
        // Each pass searches from the front again, so the earliest ready quest in the table wins.
        // With A (needs C), B and C in the table, the passes pick B, then C, then A. A quest
        // without prerequisites is ready at once, since all_of is true for an empty list.
        auto ready = std::find_if(left.begin(), left.end(), [&done](const Json* quest) {
            const auto needs = Split(Str(*quest, "PreviewQuests"), '|');
            return std::all_of(needs.begin(), needs.end(), [&done](const std::string& id) { return done.contains(id); });
        });
        if (ready == left.end())
        {
            // Quests that can never open are printed last, so the reader still sees them.
            order.insert(order.end(), left.begin(), left.end());
            break;
        }
        // The iterator must be read before erase, which invalidates it.
        done.insert(Str(**ready, "QuestID"));
        order.push_back(*ready);
        left.erase(ready);
    }
    return order;
}

bool StoryReader::PrintChapter(int chapterID, std::ostream& out) const
{
    const Words& w = m_Language == "CN" ? CHINESE : ENGLISH;
    const Json* chapter = nullptr;
    for (const Json& c : m_Chapters)
    {
        if (Int(c, "ChapterID") == chapterID)
        {
            chapter = &c;
        }
    }
    if (chapter == nullptr)
    {
        return false;
    }
    const std::string titleKey = "Story_Chapter_" + std::to_string(chapterID) + "_Title";
    // Looked up directly rather than through Text, so a chapter without a title gets a blank
    // instead of a bracketed key.
    const std::string title = m_Texts.contains(titleKey) ? m_Texts.at(titleKey) : std::string();
    if (m_Language == "CN")
    {
        out << "══════ " << w.Chapter << chapterID << "章  " << title << " ══════\n\n";
    }
    else
    {
        out << "══════ " << w.Chapter << " " << chapterID << ": " << title << " ══════\n\n";
    }
    // Only this one action is printed; unlike a quest's start action, its NextAction is not
    // followed. The chapter's end action is handled the same way.
    if (const std::string start = Str(*chapter, "ActionOnStart"); m_Actions.contains(start))
    {
        out << "▶ " << w.ChapterStart << "\n";
        PrintAction(start, out);
        out << "\n";
    }
    for (const Json* quest : PlayingOrder(chapterID))
    {
        const int cost = Int(*quest, "Cost");
        const std::string after = Str(*quest, "PreviewQuests");
        out << "▶ " << w.Quest << " " << Str(*quest, "QuestID") << " · " << Text(Str(*quest, "QuestName")) << " · "
            << (cost == 0 ? std::string(w.Free) : std::to_string(cost) + " " + w.Coins) << " · "
            << (after.empty() ? std::string(w.OpensAtOnce) : std::string(w.After) + " " + after) << "\n";
        std::string action = Str(*quest, "StartAction");
        // Remembers the actions already printed for this quest, so a chain that loops back, A to B
        // to A, prints A and B and then ends.
        std::set<std::string> chain;
        while (m_Actions.contains(action) && chain.insert(action).second)
        {
            PrintAction(action, out);
            action = Str(m_Actions.at(action), "NextAction");
        }
        out << "\n";
    }
    if (const std::string end = Str(*chapter, "ActionOnEnd"); m_Actions.contains(end))
    {
        out << "▶ " << w.ChapterEnd << "\n";
        PrintAction(end, out);
    }
    const Json& reward = (*chapter)["CompleteReward"];
    if (reward.is_object() && !reward.empty())
    {
        out << "  " << w.Reward << ":";
        // Amounts appear in file order, and any key other than Currency_003 is labelled as coins.
        // Amounts of 100 and then 5 for Currency_003 read "100 coins, 5 gems".
        for (auto it = reward.begin(); it != reward.end(); ++it)
        {
            out << (it == reward.begin() ? " " : ", ") << it.value().dump() << " "
                << (it.key() == "Currency_003" ? w.Gems : w.Coins);
        }
        out << "\n";
    }
    out << "\n";
    return true;
}

// The ID must exist in m_Actions, because at() throws otherwise; the callers check with contains
// first.
void StoryReader::PrintAction(const std::string& actionID, std::ostream& out) const
{
    const Words& w = m_Language == "CN" ? CHINESE : ENGLISH;
    const Json& action = m_Actions.at(actionID);
    const std::string type = Str(action, "ActionType");
    const std::string params = Str(action, "Params");
    const std::string main = Text(MAIN_CHARACTER_KEY);
    if (type == "Talk_RoleChat" || type == "Talk_RoleSay" || type == "Talk_PhoneChat")
    {
        // What remains after the prefix, such as "RoleChat", is the kind that PrintTalkRun and
        // PrintTalk branch on. Params holds the ID of the first talk.
        const std::string kind = type.substr(std::string("Talk_").size());
        const char* label = kind == "RoleChat" ? w.RoleChat : kind == "RoleSay" ? w.RoleSay : w.Phone;
        out << "  ── " << label << " (" << actionID << ") ──\n";
        PrintTalks(kind, params, out);
    }
    else if (type == "OrnamentReplace")
    {
        // Two parts mean something is put on, anything else that it is taken off: "Hat|3" prints
        // "now wears Hat 3", "Hat" prints "takes off Hat".
        const auto parts = Split(params, '|');
        if (parts.size() == 2)
        {
            out << "  [" << main << " " << w.Wears << " " << parts[0] << " " << parts[1] << "]\n";
        }
        else
        {
            out << "  [" << main << " " << w.TakesOff << " " << params << "]\n";
        }
    }
    else if (type == "OrnamentChoose")
    {
        const auto parts = Split(params, '|');
        // The second part lists the choices, separated by '$'. "Hat|1$2$3" prints "chooses Hat: 1,
        // 2 or 3"; without exactly two parts nothing follows the colon.
        const auto orders = parts.size() == 2 ? Split(parts[1], '$') : std::vector<std::string>();
        out << "  [" << main << " " << w.Chooses << " " << (parts.empty() ? params : parts[0]) << ":";
        for (size_t i = 0; i < orders.size(); ++i)
        {
            out << (i == 0 ? " " : i + 1 == orders.size() ? std::string(" ") + w.Or + " " : ", ") << orders[i];
        }
        out << "]\n";
    }
    else if (type == "Reveal")
    {
        out << "  [" << w.Reveal << "]\n";
    }
    else if (type == "SetChapter")
    {
        out << "  [" << w.Wardrobe << " " << params << "]\n";
    }
    else
    {
        out << "  [" << w.Unknown << " '" << type << "']\n";
    }
}

void StoryReader::PrintTalks(const std::string& kind, const std::string& firstTalk, std::ostream& out) const
{
    // A fresh set for each conversation, so a talk shared by two actions is printed under both.
    std::set<std::string> seen;
    PrintTalkRun(kind, firstTalk, std::string(), 4, seen, out);
}

// Walks depth first with its own stack; the starting talk comes first, unknown IDs are dropped,
// and seen ends loops. If A leads to "B|C" and both lead to D, the result is A, B, D, C.
std::vector<std::string> StoryReader::Reach(const std::string& from) const
{
    std::vector<std::string> order;
    std::set<std::string> seen;
    std::vector<std::string> stack{from};
    while (!stack.empty())
    {
        const std::string id = stack.back();
        stack.pop_back();
        if (!m_Talks.contains(id) || !seen.insert(id).second)
        {
            continue;
        }
        order.push_back(id);
        auto nexts = Split(Str(m_Talks.at(id), "NextTalkID"), '|');
        // The stack hands back the last entry first, so the list is reversed to visit the first
        // option first.
        std::reverse(nexts.begin(), nexts.end());
        stack.insert(stack.end(), nexts.begin(), nexts.end());
    }
    return order;
}

std::string StoryReader::PrintTalkRun(const std::string& kind, std::string from, const std::string& stop, int indent,
                                      std::set<std::string>& seen, std::ostream& out) const
{
    const Words& w = m_Language == "CN" ? CHINESE : ENGLISH;
    // The stop test must come before the insert: a branch that halts at the meeting talk leaves it
    // unmarked, so the outer run can still print it. The shared set also keeps a talk printed in
    // one branch from appearing again in a later one.
    while (from != stop && m_Talks.contains(from) && seen.insert(from).second)
    {
        const Json& talk = m_Talks.at(from);
        PrintTalk(kind, talk, indent, out);
        const auto options = Split(Str(talk, "Options"), '|');
        const auto nexts = Split(Str(talk, "NextTalkID"), '|');
        // Options pair with next talks by index, so the counts must match. Otherwise the whole
        // NextTalkID is taken as a single ID.
        if (kind == "RoleChat" && options.size() >= 2 && options.size() == nexts.size())
        {
            // The branches meet again at the first line every one of them reaches.
            std::vector<std::vector<std::string>> reaches;
            for (const std::string& next : nexts)
            {
                reaches.push_back(Reach(next));
            }
            // Stays empty when the branches share no talk; each then runs on to its own end.
            std::string join;
            // Searching in the first branch's walking order decides which shared talk wins. With
            // reaches B, D and C, D the join is D: B and C are printed indented, and D follows
            // once at the outer indent.
            for (const std::string& id : reaches.front())
            {
                if (std::all_of(reaches.begin() + 1, reaches.end(), [&id](const std::vector<std::string>& r) {
                        return std::find(r.begin(), r.end(), id) != r.end();
                    }))
                {
                    join = id;
                    break;
                }
            }
            for (size_t i = 0; i < options.size(); ++i)
            {
                out << Pad(indent) << "? " << w.Option << " " << (i + 1) << ": " << Text(options[i]) << "\n";
                PrintTalkRun(kind, nexts[i], join, indent + 4, seen, out);
            }
            from = join;
        }
        else
        {
            from = Str(talk, "NextTalkID");
        }
    }
    return from;
}

void StoryReader::PrintTalk(const std::string& kind, const Json& talk, int indent, std::ostream& out) const
{
    const Words& w = m_Language == "CN" ? CHINESE : ENGLISH;
    const std::string pad = Pad(indent);
    const int form = Int(talk, "BoardForm");
    const std::string content = Text(Str(talk, "Content"));
    if (const std::string background = Str(talk, "SceneBackground"); !background.empty())
    {
        out << pad << "[" << w.Scene << ": " << background << "]\n";
    }
    // Comes before the checks on kind, so this form looks the same in every sort of conversation
    // and never names a speaker.
    if (form == 1)
    {
        out << pad << "~ " << content << " ~\n";
        return;
    }
    if (kind == "RoleSay")
    {
        out << pad << Text(MAIN_CHARACTER_KEY) << ": " << content << "\n";
        return;
    }
    if (kind == "RoleChat")
    {
        const std::string image = Str(talk, "RoleImage");
        const auto underscore = image.find('_');
        // The mood is whatever follows the first underscore: "girl_very_sad" gives "very_sad". The
        // avatar image contains an underscore too and is excluded, or it would show "dynamic" as a
        // mood.
        const std::string mood = image != AVATAR_IMAGE && underscore != std::string::npos ? " (" + image.substr(underscore + 1) + ")" : "";
        out << pad << Speaker(talk) << mood << ": " << content << "\n";
        return;
    }
    // Only phone talks get this far, as the other two kinds have returned. A talk without a
    // BoardForm counts as 0 and prints as a button.
    switch (form)
    {
    case 0:
        out << pad << "[" << w.Button << ": " << Text(Str(talk, "Options")) << "]\n";
        break;
    case 10:
    {
        // The text itself carries two parts: "9:41|Monday" prints "9:41 · Monday", and a missing
        // second part is left blank.
        const auto parts = Split(content, '|');
        out << pad << "[" << w.LockScreen << " " << (parts.empty() ? content : parts[0]) << " · "
            << (parts.size() > 1 ? parts[1] : std::string()) << "]\n";
        break;
    }
    case 11:
        out << pad << "[" << w.Notification << "] " << Speaker(talk) << ": " << content << "\n";
        break;
    case 12:
        out << pad << "[" << w.Messenger << ": " << Speaker(talk) << " · " << content << "]\n";
        break;
    case 13:
        // The default covers only an absent IsLeft; a value that is not a boolean makes value()
        // throw.
        out << pad << (talk.value("IsLeft", false) ? "◀ " : "▶ ") << Speaker(talk) << ": " << content << "\n";
        break;
    default:
        out << pad << content << "\n";
        break;
    }
}

} // namespace vorta::tools
