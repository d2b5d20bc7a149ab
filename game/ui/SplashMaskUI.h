// The transition mask shown during every scene change, with the loading screen of the first start.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace orbis
{
class RectTransform;
}

namespace vorta
{

// Lives on the UI manager's overlay canvas; inactive between transitions. Its loading bar grows to a
// random split point while the old screen goes and fills up while the new one is built.
class SplashMaskUI final : public orbis::Component
{
public:
    static constexpr float SLIDER_MIN_WIDTH = 38.0f;
    static constexpr float SLIDER_MAX_WIDTH = 890.0f;

    // The plain transition picture.
    orbis::Ref<orbis::SceneObject> TransitionRoot;
    // The loading screen of the first start.
    orbis::Ref<orbis::SceneObject> LaodingRoot;
    // The loading bar's fill, whose width grows: a RectTransform whose width the mask sets.
    orbis::Ref<orbis::SceneObject> LoadingSliderValue;

    // Reads the bar's height and resets the mask.
    void Init();
    // Deactivates the mask and both roots; the bar back to its minimum width.
    void ResetUI();
    // Arms the next transition: the loading screen when isOnLoading, and a callback run once the mask shows.
    void SetOnTransition(bool isOnLoading, std::function<void()> onTransition);
    // Shows the mask, runs the armed callback, then grows the bar to the random split point.
    orbis::Routine TransitionStart_Co();
    // Grows the bar to its full width.
    orbis::Routine TransitionEnd_Co();

    float GetSliderWidth() const { return m_SliderWidth; }
    float GetFixedSliderHeight() const { return m_FixedSliderHeight; }
    float GetCurrentRatio() const { return m_CurrentRatio; }
    // For tests: the next split point instead of a random one (negative: random again).
    void SetNextRatioForTests(float ratio) { m_ForcedRatio = ratio; }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    // The fill's rectangle, whose width is the bar's value.
    orbis::RectTransform* SliderRect() const;
    void SetSliderWidth(float width);

    float m_FixedSliderHeight = 0.0f;
    float m_MinLimitSliderWidth = 144.5f;
    float m_MaxLimitSliderWidth = 783.5f;
    float m_CurrentRatio = 0.0f;
    float m_SliderWidth = SLIDER_MIN_WIDTH;
    float m_ForcedRatio = -1.0f;
    std::function<void()> m_OnTransition;
    bool m_IsOnLoading = false;
};

} // namespace vorta
