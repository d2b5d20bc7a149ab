/*
 * Drives the mask shown over a scene change, and its loading bar. Init measures the bar's height
 * and fills in the texts before the first use. SetOnTransition may arm the next transition;
 * TransitionStart_Co uses that up and grows the bar to a split point, and TransitionEnd_Co carries
 * it on from there. The two routines share m_CurrentRatio and m_SliderWidth, so the start has to
 * come before the end.
 */
#include "game/ui/SplashMaskUI.h"

#include <algorithm>

#include "engine/core/FieldReader.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/config/LocalizationText.h"

namespace vorta
{

void SplashMaskUI::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("TransitionRoot", TransitionRoot);
    fields.ReadRef("LaodingRoot", LaodingRoot);
    fields.ReadRef("LoadingSliderValue", LoadingSliderValue);
}

void SplashMaskUI::Init()
{
    if (auto* bar = SliderRect())
    {
        // Taken before ResetUI below sets a width; SetSliderWidth writes it back with each new
        // width. Without a fill it stays 0 and the height is left alone.
        m_FixedSliderHeight = bar->GetSize().y;
    }
    m_MinLimitSliderWidth = 144.5f;
    m_MaxLimitSliderWidth = 783.5f;
    // The language is known by now: the loading screen's texts come from the text table.
    for (LocalizationText* key : GetSceneObject().GetComponentsInChildren<LocalizationText>(true))
    {
        if (auto* text = key->GetComponent<orbis::Text>(); text != nullptr && !key->LocalizationKey.empty())
        {
            text->SetText(key->Localize());
        }
    }
    ResetUI();
}

orbis::RectTransform* SplashMaskUI::SliderRect() const
{
    orbis::SceneObject* fill = LoadingSliderValue.Get();
    return fill != nullptr ? dynamic_cast<orbis::RectTransform*>(&fill->GetTransform()) : nullptr;
}

void SplashMaskUI::SetSliderWidth(float width)
{
    m_SliderWidth = width;
    // The fill keeps its height and grows from its left edge (its pivot and anchors say where that is).
    if (auto* bar = SliderRect())
    {
        bar->SetSizeWithCurrentAnchors(0, width);
        if (m_FixedSliderHeight > 0.0f)
        {
            bar->SetSizeWithCurrentAnchors(1, m_FixedSliderHeight);
        }
    }
}

void SplashMaskUI::ResetUI()
{
    GetSceneObject().SetActive(false);
    if (auto* root = TransitionRoot.Get())
    {
        root->SetActive(false);
    }
    if (auto* root = LaodingRoot.Get())
    {
        root->SetActive(false);
    }
    SetSliderWidth(SLIDER_MIN_WIDTH);
}

void SplashMaskUI::SetOnTransition(bool isOnLoading, std::function<void()> onTransition)
{
    m_IsOnLoading = isOnLoading;
    m_OnTransition = std::move(onTransition);
}

orbis::Routine SplashMaskUI::TransitionStart_Co()
{
    // The ratio is both the split point and the time the bar takes to get there. A ratio of 0.5
    // gives a target of 144.5 + 639 * 0.5 = 464. A forced ratio serves once and is then set back
    // to -1.
    m_CurrentRatio = m_ForcedRatio >= 0.0f ? m_ForcedRatio : orbis::Random::Value();
    m_ForcedRatio = -1.0f;
    const float target = m_MinLimitSliderWidth + (m_MaxLimitSliderWidth - m_MinLimitSliderWidth) * m_CurrentRatio;

    ResetUI();
    if (m_IsOnLoading)
    {
        if (auto* root = LaodingRoot.Get())
            root->SetActive(true);
    }
    else if (auto* root = TransitionRoot.Get())
    {
        root->SetActive(true);
    }
    GetSceneObject().SetActive(true);

    // Only the first transition after arming runs the callback, before the bar moves.
    auto callback = std::move(m_OnTransition);
    // Both members are cleared before the call, so a callback that arms the following transition
    // does not have its work wiped.
    m_OnTransition = nullptr;
    m_IsOnLoading = false;
    if (callback)
    {
        callback();
    }

    float t = 0.0f;
    while (t <= m_CurrentRatio && m_SliderWidth <= target)
    {
        t += orbis::Time::DeltaTime();
        // k is the share of the time gone. With ratio 0.5 and t = 0.25 it is 0.5, and the bar
        // stands at 38 + 426 * 0.5 = 251. A ratio of 0 jumps straight to the target.
        const float k = m_CurrentRatio > 0.0f ? std::min(1.0f, t / m_CurrentRatio) : 1.0f;
        SetSliderWidth(SLIDER_MIN_WIDTH + (target - SLIDER_MIN_WIDTH) * k);
        if (k >= 1.0f)
        {
            break;
        }
        co_await orbis::NextFrame();
    }
}

orbis::Routine SplashMaskUI::TransitionEnd_Co()
{
    // The start phase used up m_CurrentRatio of the time, so this one gets what is left of 1.
    const float rest = 1.0f - m_CurrentRatio;
    float t = 0.0f;
    while (t <= rest && m_SliderWidth <= SLIDER_MAX_WIDTH)
    {
        t += orbis::Time::DeltaTime();
        const float k = rest > 0.0f ? std::min(1.0f, t / rest) : 1.0f;
        // Each step closes the share k of the gap that is left now, not of the gap at the split
        // point, so the bar runs ahead of a linear fill. From 464, k = 0.5 leads to 677; k = 1
        // ends at 890.
        SetSliderWidth(m_SliderWidth + (SLIDER_MAX_WIDTH - m_SliderWidth) * k);
        if (k >= 1.0f)
        {
            break;
        }
        co_await orbis::NextFrame();
    }
}

} // namespace vorta
