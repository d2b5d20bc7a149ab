/*
 * Runs a talk chain as coroutines that can be overtaken while they wait. ShowUI_Co presents the
 * first line and then brings the panel up; clicks start CheckAndSetNextTalk_Co, which moves
 * m_CurrentTalk along until an ID finds no line, then hides the panel and continues the story.
 * m_IsChainEnded and m_ShowGeneration tell a waiting ShowUI_Co whether its showing still counts.
 */
#include "game/story/TalkPanelBase.h"

#include <algorithm>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/text/Utf8.h"
#include "engine/time/Time.h"
#include "game/ui/AsideUI.h"
#include "game/config/LocalizationManager.h"
#include "game/story/DramaDataManager.h"
#include "game/ui/UIManager.h"

namespace vorta
{

// Clearing the line lets SetCurrentTalk fetch the first line of the next action.
void TalkPanelBase::ResetUI() { m_CurrentTalk.reset(); }

orbis::Routine TalkPanelBase::PerformTalk_Co() { co_await orbis::NextFrame(); }

void TalkPanelBase::SetCurrentTalk()
{
    // A line already chosen by CheckAndSetNextTalk_Co must stay; fetching again would return to
    // the action's first line.
    if (m_CurrentTalk)
    {
        return;
    }
    if (auto* story = DramaDataManager::Instance())
    {
        m_CurrentTalk = story->GetActionTalkConfig();
    }
}

std::string TalkPanelBase::Localized(const std::string& key)
{
    auto* localization = LocalizationManager::Instance();
    // Without a localization manager the key itself is shown.
    return localization != nullptr ? localization->GetText(key) : key;
}

double TalkPanelBase::NarrationSeconds(const std::string& text)
{
    // 20 characters give 1 second, raised to 2.5; 100 give 5; 200 give 10, cut to 7.
    const double reading = static_cast<double>(orbis::Utf8::Decode(text).size()) * NARRATION_SECONDS_PER_CHARACTER;
    return std::clamp(reading, NARRATION_MIN_SECONDS, NARRATION_MAX_SECONDS);
}

orbis::Routine TalkPanelBase::ShowNarration_Co(const std::string& key)
{
    auto* ui = UIManager::Instance();
    if (ui == nullptr)
    {
        co_return;
    }
    const std::string text = Localized(key);
    co_await ui->SetBlackScreenAsideShow_Co(text);
    // The line is read on its dark screen, however the screen got dark: until a tap, or its time is up.
    const orbis::Ref<AsideUI> aside = ui->Aside;
    if (!aside || text.empty())
    {
        co_return;
    }
    // Sampled after the fade-in, so taps counted before this point do not end the hold.
    const int taps = aside->GetTapCount();
    const double until = orbis::Time::GameTime() + NarrationSeconds(text);
    // Named: g++ 12 destroys a callback built inside a co_await expression too early.
    orbis::Until readOrTapped([aside, taps, until] {
        return !aside || aside->GetTapCount() != taps || orbis::Time::GameTime() >= until;
    });
    co_await readOrTapped;
}

orbis::Routine TalkPanelBase::HideNarration_Co()
{
    if (auto* ui = UIManager::Instance())
    {
        co_await ui->SetBlackScreenAsideHide_Co();
    }
}

orbis::Routine TalkPanelBase::ShowUI_Co()
{
    const orbis::Ref<TalkPanelBase> self(this);
    const int generation = ++m_ShowGeneration;
    m_IsChainEnded = false;
    ResetUI();
    ReadyForShow();
    co_await PerformTalk_Co();
    // The panel may be gone after the wait, so self is tested before the members. If showing 1
    // waits while the panel is reopened as showing 2, it finds 1 != 2 and leaves.
    if (!self || m_IsChainEnded || generation != m_ShowGeneration)
    {
        // A chain of narration lines only has ended already; the story has gone on.
        co_return;
    }
    ActiveUI();
    co_await PerformShow_Co();
    UIManager::IsUIClickable = true;
}

void TalkPanelBase::OnClickToNextTalk()
{
    const orbis::Ref<TalkPanelBase> self(this);
    if (auto* ui = UIManager::Instance())
    {
        ui->StartUICoroutine(
            [self]() -> orbis::Routine {
                return self ? self->CheckAndSetNextTalk_Co(std::nullopt) : orbis::Routine();
            },
            true);
    }
}

void TalkPanelBase::OnClickToNextTalk(std::string nextTalkID)
{
    const orbis::Ref<TalkPanelBase> self(this);
    if (auto* ui = UIManager::Instance())
    {
        // The ID is captured by value because the coroutine may run after this call has returned.
        ui->StartUICoroutine(
            [self, nextTalkID = std::move(nextTalkID)]() -> orbis::Routine {
                return self ? self->CheckAndSetNextTalk_Co(nextTalkID) : orbis::Routine();
            },
            true);
    }
}

orbis::Routine TalkPanelBase::CheckAndSetNextTalk_Co(std::optional<std::string> nextTalkID)
{
    const orbis::Ref<TalkPanelBase> self(this);
    // An ID that is given but empty is used as it is; only a missing one falls back to the current
    // line's NextTalkID.
    std::string id = nextTalkID ? *nextTalkID : (m_CurrentTalk ? m_CurrentTalk->NextTalkID : std::string());
    auto* story = DramaDataManager::Instance();
    std::shared_ptr<const TalkConfig> next = story != nullptr ? story->GetTalkConfig(id) : nullptr;
    if (next)
    {
        // Set before ReadyForShow, so the panel prepares for the new line.
        m_CurrentTalk = std::move(next);
        ReadyForShow();
        co_await PerformTalk_Co();
        co_return;
    }
    // The chain has ended: the panel goes and the story takes over.
    m_IsChainEnded = true;
    if (GetSceneObject().IsActiveSelf())
    {
        co_await HideUI_Co();
    }
    else
    {
        // Never shown (its lines were all narration): nothing to hide.
        ResetUI();
    }
    // Comes last because the story may reopen this same panel, which a later hide or reset would
    // undo.
    if (auto* drama = DramaDataManager::Instance())
    {
        drama->CheckAndSetDrama();
    }
}

} // namespace vorta
