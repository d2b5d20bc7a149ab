// Reads the shipped story tables and prints a chapter as a script: scenes in playing order, lines with
// their speakers, choices with their branches, and the dress-up steps as stage directions.
#pragma once

#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace vorta::tools
{

class StoryReader final
{
public:
    // Loads the four story tables and the language's texts from the assets folder; false with a message
    // in error when a file is missing or not a JSON array.
    bool Load(const std::string& assetsFolder, const std::string& language, std::string& error);
    // The chapter IDs of the chapter table, in table order.
    std::vector<int> ChapterIDs() const;
    // Prints one chapter; false when the table has no such chapter.
    bool PrintChapter(int chapterID, std::ostream& out) const;

private:
    using Json = nlohmann::ordered_json;

    std::string Text(const std::string& key) const;
    std::string Speaker(const Json& talk) const;
    // Quests of a chapter in an order a player can play them (prerequisites first, then table order).
    std::vector<const Json*> PlayingOrder(int chapterID) const;
    void PrintAction(const std::string& actionID, std::ostream& out) const;
    void PrintTalks(const std::string& kind, const std::string& firstTalk, std::ostream& out) const;
    // Prints talks from `from` until `stop` (exclusive) or the chain's end; returns the talk it stopped at.
    std::string PrintTalkRun(const std::string& kind, std::string from, const std::string& stop, int indent,
                             std::set<std::string>& seen, std::ostream& out) const;
    void PrintTalk(const std::string& kind, const Json& talk, int indent, std::ostream& out) const;
    // The talks reachable from a talk, in walking order (first options first).
    std::vector<std::string> Reach(const std::string& from) const;

    Json m_Chapters;
    Json m_Quests;
    std::map<std::string, Json> m_Actions;
    std::map<std::string, Json> m_Talks;
    std::map<std::string, std::string> m_Texts;
    std::string m_Language;
};

} // namespace vorta::tools
