/*
 * Drives the widgets that lie over the scenes, reading each from the UI manager m_Owner when it is
 * needed and skipping one that is not there. Effects that take time are routines the caller
 * awaits; the note bubble alone is started on the owner, with its id kept so that a later note can
 * replace it. HideOverlayWidgets clears the shared top layer and also switches off the widget
 * about to show, so it has to run before that widget starts.
 */
#include "game/ui/OverlayWidgets.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/time/Time.h"
#include "engine/tween/Sequence.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/res/ResourceManager.h"
#include "game/ui/AsideUI.h"
#include "game/ui/RollText.h"
#include "game/ui/SplashMaskUI.h"
#include "game/ui/UIManager.h"

namespace vorta
{

OverlayWidgets::OverlayWidgets(UIManager& owner) : m_Owner(owner)
{
}


// Only deactivates the objects: a running note routine goes on with its timers unseen, and its
// note does not come back, because the routine activates the bubble just once, at its start. The
// rolling line and the markers are left alone.
void OverlayWidgets::HideOverlayWidgets()
{
    if (auto* bubble = m_Owner.PopMessageBubble.Get())
    {
        bubble->GetSceneObject().SetActive(false);
    }
    if (auto* mask = m_Owner.SplashMask.Get())
    {
        mask->GetSceneObject().SetActive(false);
    }
    if (auto* aside = m_Owner.Aside.Get())
    {
        aside->GetSceneObject().SetActive(false);
    }
}

orbis::Routine OverlayWidgets::ShowTransitionUI_Co()
{
    HideOverlayWidgets();
    if (auto* mask = m_Owner.SplashMask.Get())
    {
        co_await mask->TransitionStart_Co();
    }
}

orbis::Routine OverlayWidgets::HideTransitionUI_Co()
{
    // The reference is copied so that it can be tested again after the wait: the mask may be
    // destroyed while its bar finishes.
    orbis::Ref<SplashMaskUI> mask = m_Owner.SplashMask;
    if (mask)
    {
        co_await mask->TransitionEnd_Co();
    }
    if (auto* m = mask.Get())
    {
        m->GetSceneObject().SetActive(false);
    }
}

orbis::Routine OverlayWidgets::SetBlackScreenAsideShow_Co(std::string cotent)
{
    HideOverlayWidgets();
    if (auto* aside = m_Owner.Aside.Get())
    {
        orbis::Sequence dark = aside->PerformAsBlackScreenMask_Seq(true, cotent);
        co_await dark.Completion();
    }
}

orbis::Routine OverlayWidgets::SetBlackScreenAsideHide_Co()
{
    if (auto* aside = m_Owner.Aside.Get())
    {
        orbis::Sequence clear = aside->PerformAsBlackScreenMask_Seq(false, {});
        co_await clear.Completion();
    }
}

orbis::Routine OverlayWidgets::SetBlackScreenAside_Co(std::string cotent, std::function<void()> onWait, float waitTime)
{
    co_await SetBlackScreenAsideShow_Co(std::move(cotent));
    co_await orbis::Seconds(waitTime);
    const orbis::Ref<AsideUI> aside = m_Owner.Aside;
    // Read after the wait and just before the callback, so this routine's own darkening is not
    // taken for a new one. If the count is 3 here and 4 after onWait, the clear at the end is
    // skipped; if it is still 3, the screen clears. Only what onWait does before it returns is
    // noticed.
    const int darkCount = aside ? aside->GetDarkCount() : 0;
    if (onWait)
    {
        onWait();
    }
    if (aside && aside->GetDarkCount() != darkCount)
    {
        // What ran in the dark (the story's next step) darkened the screen for itself, a narration: it is
        // that line's now, and it clears when the line is done.
        co_return;
    }
    co_await SetBlackScreenAsideHide_Co();
}

void OverlayWidgets::ShowBlackMaskAtOnce(bool isShow)
{
    m_IsShowBlackMask = isShow;
    if (isShow)
    {
        HideOverlayWidgets();
    }
    if (auto* aside = m_Owner.Aside.Get())
    {
        aside->PerformAsBlackScreenMaskAtOnce(isShow);
    }
}

orbis::Routine OverlayWidgets::SetGiftMetorBackground_Co(bool isShow)
{
    if (isShow)
    {
        HideOverlayWidgets();
    }
    if (auto* aside = m_Owner.Aside.Get())
    {
        // Not waited for: the gift's own animation runs over it.
        aside->PerformAsGiftMetorBackground_Seq(isShow);
    }
    co_await orbis::NextFrame();
}

void OverlayWidgets::PopMessage(const std::string& Content, bool keepOverlays)
{
    if (!keepOverlays)
    {
        HideOverlayWidgets();
    }
    // The old routine must stop first: both would write the same colours, and the old one would
    // deactivate the bubble in the middle of the new note.
    if (m_PopMessageCoroutine)
    {
        m_Owner.StopRoutine(m_PopMessageCoroutine);
        m_PopMessageCoroutine = {};
    }
    m_PopMessageCoroutine = m_Owner.StartRoutine(PopNoteMessage_Co(Content));
}

orbis::Routine OverlayWidgets::PopNoteMessage_Co(std::string content)
{
    const orbis::Ref<orbis::UIImage> bubble = m_Owner.PopMessageBubble;
    const orbis::Ref<orbis::Text> text = m_Owner.PopMessageText;
    if (!bubble || !text)
    {
        co_return;
    }
    // Full colours again, since a note cut off during its fade leaves both partly transparent.
    bubble->SetColor(orbis::Color::Black());
    text->SetColor(orbis::Color::White());
    text->SetText(std::move(content));
    bubble->GetSceneObject().SetActive(true);
    co_await orbis::EndOfFrame();

    if (!bubble || !text)
    {
        co_return;
    }
    // The text as wide as it wants up to the widest note, as high as its lines; the bubble around it.
    if (auto* textRect = text->GetRectTransform())
    {
        // Axis 0 is the width, axis 1 the height. The width goes first because the height of
        // wrapped text depends on it. The bubble's padding is added once per axis, so it is the
        // total for both sides.
        textRect->SetSizeWithCurrentAnchors(0, std::min(text->GetPreferredWidth(), UIManager::POP_MESSAGE_MAX_TEXT_WIDTH));
        textRect->SetSizeWithCurrentAnchors(1, text->GetPreferredHeight());
        if (auto* bubbleRect = bubble->GetRectTransform())
        {
            const orbis::Vec2 size = textRect->GetSize();
            bubbleRect->SetSizeWithCurrentAnchors(0, size.x + UIManager::POP_MESSAGE_PADDING);
            bubbleRect->SetSizeWithCurrentAnchors(1, size.y + UIManager::POP_MESSAGE_PADDING);
        }
    }
    co_await orbis::EndOfFrame();

    if (!bubble || !text)
    {
        co_return;
    }
    if (auto* textRect = text->GetRectTransform())
    {
        orbis::LayoutRebuilder::ForceRebuildLayoutImmediate(*textRect);
    }

    float timer = UIManager::POP_MESSAGE_HOLD_SECONDS;
    while (timer >= 0.0f)
    {
        timer -= orbis::Time::DeltaTime();
        co_await orbis::NextFrame();
    }
    timer = UIManager::POP_MESSAGE_FADE_SECONDS;
    while (timer >= 0.0f)
    {
        timer -= orbis::Time::DeltaTime();
        // With a fade of 0.5 seconds the factor 2 turns the time left into alpha: 0.25 s left
        // gives 0.5. The last pass takes the timer below zero, where the clamp gives 0, so the
        // note ends fully transparent.
        const float alpha = std::max(0.0f, 2.0f * timer);
        if (!bubble || !text)
        {
            co_return;
        }
        bubble->SetColor(orbis::Color::Black().WithAlpha(alpha));
        text->SetColor(orbis::Color::White().WithAlpha(alpha));
        co_await orbis::NextFrame();
    }
    if (bubble)
    {
        bubble->GetSceneObject().SetActive(false);
    }
}

void OverlayWidgets::ShowRollingText(const std::string& text)
{
    if (auto* line = m_Owner.RollingText.Get())
    {
        line->Show(text);
    }
}

orbis::SceneObject* OverlayWidgets::GetCurrencyMetor(CurrencyType currencyType) const
{
    // Markers 4 and 5 (a second coin and gem marker) stay unused: 0 and 1 serve in every scene.
    int index = -1;
    switch (currencyType)
    {
    case CurrencyType::Coin:
        index = UIManager::METOR_COIN;
        break;
    case CurrencyType::Gem:
        index = UIManager::METOR_GEM;
        break;
    default:
        return nullptr;
    }
    return static_cast<std::size_t>(index) < m_Owner.CurrencyMetors.size() ? m_Owner.CurrencyMetors[static_cast<std::size_t>(index)].Get()
                                                                   : nullptr;
}

// Not a pure lookup, although const: it also changes the picture on the marker. Asking for Undo
// and then Hint returns the same object twice, the second time with the hint picture, so the
// marker shows whichever booster was asked for last.
orbis::SceneObject* OverlayWidgets::GetInventoryMetor(InventoryItemType inventoryItemType) const
{
    int index = -1;
    const char* picture = nullptr;
    switch (inventoryItemType)
    {
    case InventoryItemType::Undo:
        index = UIManager::METOR_BOOSTER;
        picture = "Button_Tile_Undo";
        break;
    case InventoryItemType::Hint:
        index = UIManager::METOR_BOOSTER;
        picture = "Button_Tile_Hint";
        break;
    case InventoryItemType::Shuffle:
        index = UIManager::METOR_SHUFFLE;
        picture = "Button_Tile_Shuffle";
        break;
    default:
        return nullptr;
    }
    if (static_cast<std::size_t>(index) >= m_Owner.CurrencyMetors.size())
    {
        return nullptr;
    }
    orbis::SceneObject* marker = m_Owner.CurrencyMetors[static_cast<std::size_t>(index)].Get();
    if (marker == nullptr)
    {
        return nullptr;
    }
    // The picture may sit on the marker itself or on a child; a marker with neither is still
    // returned, unchanged.
    orbis::UIImage* image = marker->GetComponent<orbis::UIImage>();
    if (image == nullptr)
    {
        image = marker->GetComponentInChildren<orbis::UIImage>(true);
    }
    if (image != nullptr)
    {
        const ResourceManager* resources = ResourceManager::Instance();
        image->SetSprite(resources != nullptr ? resources->LoadSpriteByName(picture) : nullptr);
    }
    return marker;
}

} // namespace vorta
