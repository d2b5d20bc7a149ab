/*
 * Handles pointer events according to a mode chosen by the last Set call. Click and TileClick
 * register Fire on the inherited OnClick event, which OnPointerClick invokes, while ClickDown
 * calls Fire straight from the press. Press and release either scale and tint the feedback node
 * or, for TileClick, move it to another parent and back. The public callbacks run after the
 * built-in reaction, whatever the mode.
 */
#include "game/ui/ReactiveButton.h"

#include <algorithm>

#include "engine/ui/Graphic.h"
#include "game/res/AudioManager.h"

namespace vorta
{

namespace
{
constexpr orbis::Color PRESSED_TINT{0.5f, 0.5f, 0.5f, 1.0f};
}

void ReactiveButton::SetClick(std::function<void()> onClick, orbis::Ref<orbis::Transform> reactive, bool isPlayClickAudio)
{
    m_Mode = Mode::Click;
    m_ReactiveTransform = reactive;
    m_OnClick = std::move(onClick);
    m_IsPlayClickAudio = isPlayClickAudio;
    // Clearing first keeps a second wiring from making one click fire twice. It also drops
    // listeners that other code added to OnClick.
    OnClick.RemoveAllListeners();
    OnClick.AddListener([this] { Fire(); });
}

void ReactiveButton::SetClickDown(std::function<void()> onClick, orbis::Ref<orbis::Transform> reactive,
                                  bool isPlayClickAudio)
{
    m_Mode = Mode::ClickDown;
    m_ReactiveTransform = reactive;
    m_OnClick = std::move(onClick);
    m_IsPlayClickAudio = isPlayClickAudio;
    // No listener is added afterwards: the press has already fired the action, and the click that
    // follows must not fire it again.
    OnClick.RemoveAllListeners();
}

void ReactiveButton::SetTileClick(std::function<void()> onClick, float downSize, float upSize,
                                  orbis::Ref<orbis::Transform> reactive, orbis::Ref<orbis::Transform> onDownParent,
                                  bool isPlayClickAudio)
{
    m_Mode = Mode::TileClick;
    m_IsDown = false;
    m_ReactiveTransform = reactive;
    m_OnDownParent = onDownParent;
    m_DownSize = downSize;
    m_UpSize = upSize;
    m_OnClick = std::move(onClick);
    m_IsPlayClickAudio = isPlayClickAudio;
    OnClick.RemoveAllListeners();
    OnClick.AddListener([this] { Fire(); });
}

void ReactiveButton::Fire()
{
    if (m_IsPlayClickAudio)
    {
        if (auto* audio = AudioManager::Instance())
        {
            audio->PlayMultiSound(AudioDefine::UIButtonClick, GetTransform().GetPosition());
        }
    }
    if (TempActionOnClick)
    {
        // Moved out and cleared before the call, so the one-shot action can set a new one for the
        // next click without it being erased.
        auto once = std::move(TempActionOnClick);
        TempActionOnClick = nullptr;
        once();
    }
    // Read only after the one-shot has run, so if that rewired the button, the new action is the
    // one that runs now.
    if (m_OnClick)
    {
        // A copy: the action may wire the button anew.
        auto action = m_OnClick;
        action();
    }
}

void ReactiveButton::FeedbackPress()
{
    m_Pressed = true;
    if (auto* node = m_ReactiveTransform.Get())
    {
        node->SetLocalScale(orbis::Vec3{PRESSED_SCALE, PRESSED_SCALE, PRESSED_SCALE});
    }
    // With no transition the tint is skipped, but the shrink above still applies.
    if (TransitionMode != Transition::None)
    {
        if (auto* graphic = TargetGraphic.Get())
        {
            graphic->SetTintMultiplier(PRESSED_TINT);
        }
    }
}

void ReactiveButton::FeedbackRelease()
{
    m_Pressed = false;
    if (auto* node = m_ReactiveTransform.Get())
    {
        // Restores a scale of exactly 1, not the one found at the press, so a feedback node should
        // rest at scale 1.
        node->SetLocalScale(orbis::Vec3::One());
    }
    if (TransitionMode != Transition::None)
    {
        if (auto* graphic = TargetGraphic.Get())
        {
            graphic->SetTintMultiplier(orbis::Color::White());
        }
    }
}

void ReactiveButton::LiftDown()
{
    // Set even without a node, so IsDown still reports the press.
    m_IsDown = true;
    orbis::Transform* node = m_ReactiveTransform.Get();
    if (node == nullptr)
    {
        return;
    }
    // Index and parent must be read before SetParent changes both; LiftUp needs them to put the
    // node back.
    m_Index = node->GetSiblingIndex();
    m_LastParent.Reset(node->GetParent());
    node->SetParent(m_OnDownParent.Get(), true);
    node->SetLocalScale(orbis::Vec3{m_DownSize, m_DownSize, m_DownSize});
    node->SetAsLastSibling();
}

void ReactiveButton::LiftUp()
{
    // Leaving, releasing and disabling all end here, often one after another for the same press;
    // only the first call after a lift does anything.
    if (!m_IsDown)
    {
        return;
    }
    m_IsDown = false;
    orbis::Transform* node = m_ReactiveTransform.Get();
    orbis::Transform* parent = m_LastParent.Get();
    if (node == nullptr || parent == nullptr)
    {
        return;
    }
    // Reparenting comes before the clamp, which counts the children. If siblings went away
    // meanwhile, a stored index of 4 with three children becomes 2.
    node->SetParent(parent, true);
    // The node itself now counts among the parent's children again.
    m_Index = std::clamp(m_Index, 0, std::max(0, parent->GetChildCount() - 1));
    node->SetSiblingIndex(m_Index);
    node->SetLocalScale(orbis::Vec3{m_UpSize, m_UpSize, m_UpSize});
}

void ReactiveButton::OnPointerDown(const orbis::PointerEventData& /*eventData*/)
{
    switch (m_Mode)
    {
    case Mode::Click:
        FeedbackPress();
        break;
    case Mode::ClickDown:
        Fire();
        FeedbackPress();
        break;
    case Mode::TileClick:
        LiftDown();
        break;
    case Mode::None:
        break;
    }
    if (onDown)
    {
        onDown();
    }
}

void ReactiveButton::OnPointerUp(const orbis::PointerEventData& /*eventData*/)
{
    if (m_Mode == Mode::TileClick)
    {
        LiftUp();
    }
    else if (m_Mode != Mode::None)
    {
        FeedbackRelease();
    }
    if (onUp)
    {
        onUp();
    }
}

void ReactiveButton::OnPointerEnter(const orbis::PointerEventData& /*eventData*/)
{
    if (onEnter)
    {
        onEnter();
    }
}

void ReactiveButton::OnPointerExit(const orbis::PointerEventData& /*eventData*/)
{
    if (m_Mode == Mode::TileClick)
    {
        LiftUp();
    }
    else if (m_Mode != Mode::None && m_Pressed)
    {
        FeedbackRelease();
    }
    if (onExit)
    {
        onExit();
    }
}

void ReactiveButton::OnPointerClick(const orbis::PointerEventData& /*eventData*/) { OnClick.Invoke(); }

void ReactiveButton::OnDisable()
{
    // A button hidden while pressed comes back at its normal size.
    if (m_Pressed)
    {
        FeedbackRelease();
    }
    // Does nothing unless a tile is lifted; otherwise the node would stay behind under the
    // temporary parent.
    LiftUp();
}

} // namespace vorta
