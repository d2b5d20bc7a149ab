// The button of every panel: the click sound, a slight shrink while pressed, and one action.
#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace vorta
{

// Replaces the toolkit button's pointer handlers: a click reaches the action whenever the pointer's
// click reaches the button (the toolkit's interactable test and colour transitions are not used; panels
// block clicks with the click gate or by deactivating the button). While pressed, the feedback node
// shrinks to 0.97 and the target graphic is tinted grey; release and leaving restore both.
class ReactiveButton final : public orbis::Button
{
public:
    static constexpr float PRESSED_SCALE = 0.97f;

    // Extra pointer actions, called from the matching handlers when set.
    std::function<void()> onDown;
    std::function<void()> onEnter;
    std::function<void()> onExit;
    std::function<void()> onUp;
    // A one-shot action run before the next click's action, then cleared.
    std::function<void()> TempActionOnClick;

    // The normal wiring: the action on click, press feedback on reactive (none for full-screen tap areas).
    void SetClick(std::function<void()> onClick, orbis::Ref<orbis::Transform> reactive, bool isPlayClickAudio = true);
    // The action fires on press instead of on click.
    void SetClickDown(std::function<void()> onClick, orbis::Ref<orbis::Transform> reactive, bool isPlayClickAudio = true);
    // A press lifts reactive under onDownParent at downSize; release puts it back at upSize.
    void SetTileClick(std::function<void()> onClick, float downSize, float upSize, orbis::Ref<orbis::Transform> reactive,
                      orbis::Ref<orbis::Transform> onDownParent, bool isPlayClickAudio = true);
    // Sets the one-shot action.
    void SetTempActionOnClick(std::function<void()> tempActoin) { TempActionOnClick = std::move(tempActoin); }

    bool IsDown() const { return m_IsDown; }

    void OnPointerDown(const orbis::PointerEventData& eventData) override;
    void OnPointerUp(const orbis::PointerEventData& eventData) override;
    void OnPointerEnter(const orbis::PointerEventData& eventData) override;
    void OnPointerExit(const orbis::PointerEventData& eventData) override;
    void OnPointerClick(const orbis::PointerEventData& eventData) override;

protected:
    void OnEnable() override {}
    void OnDisable() override;
    void LateUpdate() override {}

private:
    enum class Mode
    {
        None,
        Click,
        ClickDown,
        TileClick,
    };

    // Sound, one-shot action, then the action.
    void Fire();
    void FeedbackPress();
    void FeedbackRelease();
    void LiftDown();
    void LiftUp();

    Mode m_Mode = Mode::None;
    std::function<void()> m_OnClick;
    bool m_IsPlayClickAudio = true;
    orbis::Ref<orbis::Transform> m_ReactiveTransform;
    orbis::Ref<orbis::Transform> m_OnDownParent;
    orbis::Ref<orbis::Transform> m_LastParent;
    int m_Index = 0;
    float m_DownSize = 1.0f;
    float m_UpSize = 1.0f;
    bool m_IsDown = false;
    bool m_Pressed = false;
};

} // namespace vorta
