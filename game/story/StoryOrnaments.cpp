#include "game/story/StoryOrnaments.h"

#include <charconv>
#include <string_view>

#include "engine/log/Log.h"
#include "game/story/DramaDataManager.h"

namespace vorta
{

namespace
{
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

bool StoryOrnaments::IsValidOrnamentChoose(const std::string& actionParams)
{
    const auto parts = DramaDataManager::SplitList(actionParams);
    if (parts.size() != 2 || parts[0].empty())
    {
        return false;
    }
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
    return true;
}

void StoryOrnaments::ParseAndSetForOrnamentReplace(const std::string& actionParams)
{
    orbis::Log::Warning("The dress-up model is not part of this build; the ornament change \"" + actionParams +
                        "\" is skipped");
    GoOn();
}

void StoryOrnaments::Reveal()
{
    orbis::Log::Warning("The dress-up model is not part of this build; the reveal is skipped");
    GoOn();
}

orbis::Routine StoryOrnaments::Initialize_Co() { co_await orbis::NextFrame(); }

} // namespace vorta
