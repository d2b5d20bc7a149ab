// The game's handle on one skeletal animation on its node, in the scene or on a UI canvas.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/skeleton/AnimationState.h"
#include "engine/tween/Tween.h"

namespace orbis
{
class SkeletonAnimation;
class SkeletonGraphic;
class Texture;
} // namespace orbis

namespace vorta
{

// Sits on the node of a SkeletonAnimation (scene) or a SkeletonGraphic (UI) and finds it when it wakes;
// m_IsOnUI tells which one the UI-or-scene operations use. Every operation works on track 0. The scene
// skeleton is its own mesh renderer (sorting order, fade). Operations on a missing animation do nothing.
class SkeletonAnimController final : public orbis::Component
{
public:
    // The track every operation plays on.
    static constexpr int TRACK = 0;
    // The UI time scale of a paused and of a running UI animation.
    static constexpr float PAUSED_TIME_SCALE = 0.0f;
    static constexpr float RUNNING_TIME_SCALE = 1.0f;

    // Called with the remembered animation name when a played animation completes (once per play).
    std::function<void(const std::string& animationName)> OnAnimationCompleted;

    // The scene or the UI animation on this node (nullptr when there is none).
    orbis::SkeletonAnimation* GetAnim() const;
    orbis::SkeletonGraphic* GetGraphic() const;
    // Whether a UI animation was found on the node.
    bool IsOnUI() const;

    // Whether the current entry of the scene animation is complete (false without one).
    bool IsCompleted() const;
    // The current animation's name (UI when on UI, else scene); empty when there is none.
    std::string GetCurrentAnimationName() const;
    // Plays on the UI animation when on UI, else on the scene one: queued after the current entry when
    // isAttach, else set at once; the completion handler is registered. An unknown name logs
    // "Kinet can not find anim name: {name}" and plays nothing.
    void PlayAnimation(std::string_view animName, bool isAttach, bool isLoop);
    // The same on the scene animation, always set at once.
    void PlayAnimation(std::string_view animName, bool isLoop);
    // Scene skeleton to its set-up pose, tracks cleared.
    void StopAnimations();
    // Adds or replaces each pair (old picture -> replacement) in the scene animation's overrides.
    void ChangeSkeletonMaterials(const std::vector<std::shared_ptr<orbis::Texture>>& oldMaterials,
                                 const std::vector<std::shared_ptr<orbis::Texture>>& replacementMaterials);
    // Clears, then sets the attachment of a slot of the scene skeleton.
    void ChangeAttachment(std::string_view slotName, std::string_view attachmentName);
    // The scene skeleton's skin; the scene renderer's sorting order.
    void ChangeSkin(std::string_view skinName);
    void ChangeSortOrder(int order);
    // Fades the scene skeleton's (DoFade) or the UI animation's (DoFadeGraphic) alpha over duration;
    // an inactive tween when there is nothing to fade.
    orbis::Tween DoFade(float alpha, float duration);
    orbis::Tween DoFadeGraphic(float alpha, float duration);
    // The UI animation's colour (white without one).
    orbis::Color GetColorOnUI() const;
    // Changes the UI colour keeping its alpha, at once.
    void ChangeColorOnUI(orbis::Color color);
    // The same as a tween when duration is not 0 (at once otherwise).
    void ChangeColorTweenOnUI(orbis::Color color, float duration);
    // Fades the UI alpha to endValue over duration, at once when duration is 0.
    void FadeOnUI(float endValue, float duration);
    // The scene skeleton's colour alpha.
    void SetAlpha(float endValue);
    // True when the UI colour's alpha is above 0 (the name is the game's; it answers "visible").
    bool IsTransparent() const;
    // The UI animation's current entry is complete (the scene one's without UI); true when there is none.
    bool IsAnimationCompleted() const;
    // Sets an animation on the UI animation and registers the completion handler; an unknown name logs
    // "未能找到名为 {name}的动画 ！".
    void PlayAnimationOnUI(std::string_view animName, bool isLoop);
    // UI time scale 0 (paused) or 1; whether it is 0.
    void PauseAnimationOnUI(bool isPause);
    bool IsAnimationOnUIPause() const;
    // UI bones to their set-up pose, tracks cleared.
    void StopAnimationsOnUI();
    // Holds the current entry of each present animation at its last frame.
    void PuaseAnimationInLast();
    // Clears the tracks and returns each present skeleton to its set-up pose.
    void ResetToStart();
    // The named animation's length from the UI animation's data (preferred) or the scene one's; 0 when
    // neither exists or the name is unknown.
    float GetAnimationDuration(std::string_view animationName) const;

    // The log line of a name neither PlayAnimation nor PlayAnimationOnUI can find.
    static std::string MissingAnimationLog(std::string_view animName);
    static std::string MissingAnimationOnUILog(std::string_view animName);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // Finds the animations on the node; done when the component wakes, and on first use by a caller
    // that reaches it while its node has never been active (a parked flyer).
    void FindAnimations() const;
    // Registers the one-shot completion handler on the UI or scene state (dropping an earlier one first).
    void RegisterCompletion(bool onUI);
    // The node's mesh renderer (the scene animation), or nullptr.
    orbis::SkeletonAnimation* GetMeshRender() const;
    // The UI or scene animation's state, or nullptr.
    orbis::AnimationState* StateOf(bool onUI) const;
    void DropCompletion();

    mutable orbis::Ref<orbis::SkeletonAnimation> m_Animation;
    mutable orbis::Ref<orbis::SkeletonGraphic> m_Graphic;
    // The scene animation draws itself: it is the node's mesh renderer.
    mutable orbis::Ref<orbis::SkeletonAnimation> m_MeshRender;
    mutable bool m_IsOnUI = false;
    mutable bool m_Found = false;
    std::string m_CurrentAnimationName;
    // The state the completion handler is registered on (compared, never followed: the state lives in
    // its component, reached through m_Animation or m_Graphic), which of the two and under which id.
    const orbis::AnimationState* m_CompletionState = nullptr;
    bool m_CompletionOnUI = false;
    orbis::AnimationState::ListenerId m_CompletionId = 0;
};

} // namespace vorta
