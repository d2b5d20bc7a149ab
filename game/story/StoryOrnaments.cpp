/*
 * Links the story and the dress-up service in both directions. InstallHooks gives OrnamentManager
 * callbacks with which it continues the story and records confirmed slots, while the other
 * functions forward story actions to the service. A replace or reveal without a service is logged
 * and the story is continued from here, so the script does not stall on that action.
 */
#include "game/story/StoryOrnaments.h"

#include <charconv>
#include <string_view>
#include <vector>

#include "engine/log/Log.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/SlotData.h"
#include "game/story/DramaDataManager.h"

namespace vorta
{

namespace
{
// Accepts a text only if from_chars consumes all of it: "12" and "-3" pass, while "", "+3", "12a"
// and a number too large for int fail.
bool IsWholeNumber(std::string_view text)
{
    int value = 0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && ec == std::errc() && ptr == text.data() + text.size();
}

void GoOn()
{
    if (auto* story = DramaDataManager::Instance())
    {
        story->CheckAndSetDrama();
    }
}
} // namespace

void StoryOrnaments::InstallHooks()
{
    OrnamentManager::StoryHooks hooks;
    hooks.CheckAndSetDrama = [] { GoOn(); };
    // The story is looked up when the hook runs, not when it is installed, so hooks may be set
    // before a story exists. Without a current chapter the confirmed slot is not recorded.
    hooks.SetQuestEquippedSlot = [](const SlotData& slotData, int confirmedOrder) {
        auto* story = DramaDataManager::Instance();
        if (story != nullptr && story->CurrentChapter != nullptr)
        {
            story->CurrentChapter->ExecutingQuest.SetEquippedSlot(slotData.SlotID(), confirmedOrder);
        }
    };
    OrnamentManager::SetStoryHooks(std::move(hooks));
}

bool StoryOrnaments::IsValidOrnamentChoose(const std::string& actionParams)
{
    const auto parts = DramaDataManager::SplitList(actionParams);
    if (parts.size() != 2 || parts[0].empty())
    {
        return false;
    }
    // For "hair|1$2$3" the second part splits into the orders 1, 2 and 3; a list of another length
    // is refused.
    const auto orders = DramaDataManager::SplitList(parts[1], DramaDataManager::CHOICE_SEPARATOR);
    if (static_cast<int>(orders.size()) != DramaDataManager::CHOICE_COUNT)
    {
        return false;
    }
    for (const auto& order : orders)
    {
        if (!IsWholeNumber(order))
        {
            return false;
        }
    }
    // The slot must be one of the dress-up chapter's, with those options.
    if (auto* ornaments = OrnamentManager::Instance())
    {
        // Slot and choices are outputs the parser needs; only its verdict is used here.
        SlotData* slot = nullptr;
        std::vector<int> choices;
        return ornaments->ParseForOrnamentChoose(actionParams, slot, choices);
    }
    // Without a dress-up service the format alone decides.
    return true;
}

void StoryOrnaments::ParseAndSetForOrnamentReplace(const std::string& actionParams)
{
    if (auto* ornaments = OrnamentManager::Instance())
    {
        // The dress-up service goes on with the story once the change is made (or refused).
        ornaments->ParseAndSetForOrnamentReplace(actionParams);
        // Returning here keeps GoOn for the case without a service; calling both would advance the
        // story twice for one action.
        return;
    }
    orbis::Log::Error("No dress-up service for the ornament change \"" + actionParams + "\"; it is skipped");
    GoOn();
}

void StoryOrnaments::Reveal()
{
    if (auto* ornaments = OrnamentManager::Instance())
    {
        ornaments->Reveal();
        return;
    }
    orbis::Log::Error("No dress-up service for the reveal; it is skipped");
    GoOn();
}

// Unlike the replace and the reveal, this does not continue the story, and without a service it
// does nothing.
void StoryOrnaments::ShowRoomBackground()
{
    if (auto* ornaments = OrnamentManager::Instance())
    {
        ornaments->ShowRoomBackground();
    }
}

orbis::Routine StoryOrnaments::Initialize_Co()
{
    if (auto* ornaments = OrnamentManager::Instance())
    {
        co_await ornaments->Initialize();
    }
}

} // namespace vorta
