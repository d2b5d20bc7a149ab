/*
 * Plays, queues, stops, fades and recolours one skeletal animation, which may be a scene component
 * or a UI one on the same node. Calls reach the engine through component references that are
 * looked up once and kept, and StateOf turns the UI-or-scene choice into an animation state. A
 * play call checks the name, remembers it, starts or queues the clip and then registers a
 * completion listener. At most one listener is tracked at a time; it removes itself before calling
 * OnAnimationCompleted, so the handler can start the next animation.
 */
#include "game/dress/SkeletonAnimController.h"

#include "engine/log/Log.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"

namespace vorta
{

std::string SkeletonAnimController::MissingAnimationLog(std::string_view animName)
{
    return "Kinet can not find anim name: " + std::string(animName);
}

std::string SkeletonAnimController::MissingAnimationOnUILog(std::string_view animName)
{
    return "未能找到名为 " + std::string(animName) + "的动画 ！";
}

// Searches even if an earlier call already did, which gives references that were still empty a
// second chance.
void SkeletonAnimController::Awake() { FindAnimations(); }

// The animation state belongs to another component and may outlive this one, so the listener is
// taken off it here.
void SkeletonAnimController::OnDestroy() { DropCompletion(); }

// Const because the const getters call it on first use; the members it fills are mutable.
// References already set are kept.
void SkeletonAnimController::FindAnimations() const
{
    // Set even when nothing is found, so the getters do not search again on every call.
    m_Found = true;
    if (m_Animation.Get() == nullptr)
    {
        m_Animation = GetComponent<orbis::SkeletonAnimation>();
    }
    if (m_MeshRender.Get() == nullptr)
    {
        // Follows the lookup above, because it copies that result. DoFade and ChangeSortOrder
        // therefore act on the same component as GetAnim.
        m_MeshRender = m_Animation;
    }
    if (m_Graphic.Get() == nullptr)
    {
        m_Graphic = GetComponent<orbis::SkeletonGraphic>();
    }
    // When the node has both kinds, the UI one wins.
    m_IsOnUI = m_Graphic.Get() != nullptr;
}

orbis::SkeletonAnimation* SkeletonAnimController::GetAnim() const
{
    if (!m_Found)
        FindAnimations();
    return m_Animation.Get();
}

orbis::SkeletonGraphic* SkeletonAnimController::GetGraphic() const
{
    if (!m_Found)
        FindAnimations();
    return m_Graphic.Get();
}

orbis::SkeletonAnimation* SkeletonAnimController::GetMeshRender() const
{
    if (!m_Found)
        FindAnimations();
    return m_MeshRender.Get();
}

bool SkeletonAnimController::IsOnUI() const
{
    if (!m_Found)
        FindAnimations();
    return m_IsOnUI;
}

// Asks the component for its state on each call instead of keeping the pointer, so a replaced
// state is picked up. Callers must handle nullptr.
orbis::AnimationState* SkeletonAnimController::StateOf(bool onUI) const
{
    if (!m_Found)
    {
        FindAnimations();
    }
    if (onUI)
    {
        orbis::SkeletonGraphic* graphic = m_Graphic.Get();
        return graphic != nullptr ? graphic->GetState() : nullptr;
    }
    orbis::SkeletonAnimation* animation = m_Animation.Get();
    return animation != nullptr ? animation->GetState() : nullptr;
}

void SkeletonAnimController::DropCompletion()
{
    // An id of 0 means that no listener is registered; the other two completion fields have no
    // meaning then.
    if (m_CompletionId != 0)
    {
        orbis::AnimationState* state = StateOf(m_CompletionOnUI);
        // A state that was replaced since took its listeners with it.
        if (state != nullptr && state == m_CompletionState)
        {
            state->RemoveCompleteListener(m_CompletionId);
        }
    }
    m_CompletionId = 0;
    m_CompletionState = nullptr;
}

// Call it after each successful play. Dropping the earlier listener first means that an animation
// replaced before its end is not reported.
void SkeletonAnimController::RegisterCompletion(bool onUI)
{
    DropCompletion();
    orbis::AnimationState* state = StateOf(onUI);
    if (state == nullptr)
    {
        return;
    }
    // The listener holds this reference instead of a plain this pointer, so it can tell when the
    // controller is gone.
    orbis::Ref<SkeletonAnimController> self(this);
    m_CompletionState = state;
    m_CompletionOnUI = onUI;
    m_CompletionId = state->AddCompleteListener([self](orbis::TrackEntry& entry) {
        SkeletonAnimController* controller = self.Get();
        // The state reports completions of all its tracks, and those of other tracks must not use
        // up the listener.
        if (controller == nullptr || entry.GetTrackIndex() != TRACK)
        {
            return;
        }
        // Must come before the handler: if the handler plays another animation, a drop afterwards
        // would remove the listener just registered for it. From here on only the local pointer is
        // used, not the captured reference, whose listener has been removed.
        controller->DropCompletion();
        if (controller->OnAnimationCompleted)
        {
            // Copied: the handler may set a new one.
            auto handler = controller->OnAnimationCompleted;
            handler(controller->m_CurrentAnimationName);
        }
    });
}

// Looks at the scene animation even when the controller is on UI; IsAnimationCompleted is the one
// that follows the UI.
bool SkeletonAnimController::IsCompleted() const
{
    orbis::AnimationState* state = StateOf(false);
    auto entry = state != nullptr ? state->GetCurrent(TRACK) : nullptr;
    return entry != nullptr && entry->IsComplete();
}

// Reads the track, not m_CurrentAnimationName. After a queued play the two can differ: the
// remembered name is already the queued one while the track still shows the one before.
std::string SkeletonAnimController::GetCurrentAnimationName() const
{
    orbis::AnimationState* state = StateOf(IsOnUI());
    auto entry = state != nullptr ? state->GetCurrent(TRACK) : nullptr;
    return entry != nullptr ? entry->GetAnimationName() : std::string();
}

// Mind the overloads: with two arguments the flag is isLoop and the scene animation plays, while
// with three the first flag is isAttach and the UI animation is preferred.
void SkeletonAnimController::PlayAnimation(std::string_view animName, bool isAttach, bool isLoop)
{
    orbis::AnimationState* state = StateOf(IsOnUI());
    // Checked before anything changes, so an unknown name leaves the running animation, the
    // remembered name and the listener as they were. A missing state logs the same message as a
    // missing name.
    if (state == nullptr || state->GetData().FindAnimation(animName) == nullptr)
    {
        orbis::Log::Error(MissingAnimationLog(animName));
        return;
    }
    m_CurrentAnimationName = std::string(animName);
    if (isAttach)
    {
        state->AddAnimation(TRACK, animName, isLoop);
    }
    else
    {
        state->SetAnimation(TRACK, animName, isLoop);
    }
    RegisterCompletion(IsOnUI());
}

// Does not fall back to the UI animation: on a node that has only that one, it logs the error and
// returns.
void SkeletonAnimController::PlayAnimation(std::string_view animName, bool isLoop)
{
    orbis::AnimationState* state = StateOf(false);
    if (state == nullptr || state->GetData().FindAnimation(animName) == nullptr)
    {
        orbis::Log::Error(MissingAnimationLog(animName));
        return;
    }
    m_CurrentAnimationName = std::string(animName);
    state->SetAnimation(TRACK, animName, isLoop);
    RegisterCompletion(false);
}

// Leaves the completion listener registered; ResetToStart is the call that drops it as well.
void SkeletonAnimController::StopAnimations()
{
    if (orbis::SkeletonAnimation* animation = GetAnim())
    {
        animation->GetPlayer().Stop();
    }
}

void SkeletonAnimController::ChangeSkeletonMaterials(
    const std::vector<std::shared_ptr<orbis::Texture>>& oldMaterials,
    const std::vector<std::shared_ptr<orbis::Texture>>& replacementMaterials)
{
    orbis::SkeletonAnimation* animation = GetAnim();
    if (animation == nullptr)
    {
        return;
    }
    if (oldMaterials.size() != replacementMaterials.size())
    {
        orbis::Log::Warning("SkeletonAnimController '" + GetName() + "': " + std::to_string(oldMaterials.size()) +
                            " materials but " + std::to_string(replacementMaterials.size()) +
                            " replacements; the unpaired ones are left out");
    }
    // With three old textures and two replacements, the first two pairs are set and the third
    // texture keeps whatever override it had. Overrides from earlier calls are not cleared.
    const std::size_t pairs = std::min(oldMaterials.size(), replacementMaterials.size());
    for (std::size_t i = 0; i < pairs; ++i)
    {
        animation->GetMaterialOverrides().Set(oldMaterials[i], replacementMaterials[i]);
    }
}

void SkeletonAnimController::ChangeAttachment(std::string_view slotName, std::string_view attachmentName)
{
    orbis::SkeletonAnimation* animation = GetAnim();
    orbis::Skeleton* skeleton = animation != nullptr ? animation->GetSkeleton() : nullptr;
    if (skeleton == nullptr)
    {
        return;
    }
    skeleton->SetAttachment(slotName, "");
    skeleton->SetAttachment(slotName, attachmentName);
}

void SkeletonAnimController::ChangeSkin(std::string_view skinName)
{
    orbis::SkeletonAnimation* animation = GetAnim();
    if (orbis::Skeleton* skeleton = animation != nullptr ? animation->GetSkeleton() : nullptr)
    {
        skeleton->SetSkin(skinName);
    }
}

void SkeletonAnimController::ChangeSortOrder(int order)
{
    if (orbis::SkeletonAnimation* renderer = GetMeshRender())
    {
        renderer->SetSortingOrder(order);
    }
}

orbis::Tween SkeletonAnimController::DoFade(float alpha, float duration)
{
    orbis::SkeletonAnimation* renderer = GetMeshRender();
    if (renderer == nullptr)
    {
        return {};
    }
    // The tween runs on after this method returns, so its callbacks hold a reference and check it
    // at each step. Once the component is gone, reading gives white and writing does nothing.
    orbis::Ref<orbis::SkeletonAnimation> target(renderer);
    return orbis::Tween::Fade(
        *renderer, [target] { return target.Get() != nullptr ? target.Get()->GetColor() : orbis::Color::White(); },
        [target](orbis::Color color) {
            if (auto* r = target.Get())
                r->SetColor(color);
        },
        alpha, duration);
}

orbis::Tween SkeletonAnimController::DoFadeGraphic(float alpha, float duration)
{
    orbis::SkeletonGraphic* graphic = GetGraphic();
    if (graphic == nullptr)
    {
        return {};
    }
    orbis::Ref<orbis::SkeletonGraphic> target(graphic);
    return orbis::Tween::Fade(
        *graphic, [target] { return target.Get() != nullptr ? target.Get()->GetColor() : orbis::Color::White(); },
        [target](orbis::Color color) {
            if (auto* g = target.Get())
                g->SetColor(color);
        },
        alpha, duration);
}

orbis::Color SkeletonAnimController::GetColorOnUI() const
{
    orbis::SkeletonGraphic* graphic = GetGraphic();
    return graphic != nullptr ? graphic->GetColor() : orbis::Color::White();
}

// Leaves the alpha to the fade methods: setting opaque red on a graphic with alpha 0.4 gives red
// at 0.4.
void SkeletonAnimController::ChangeColorOnUI(orbis::Color color)
{
    if (orbis::SkeletonGraphic* graphic = GetGraphic())
    {
        graphic->SetColor(color.WithAlpha(graphic->GetColor().a));
    }
}

void SkeletonAnimController::ChangeColorTweenOnUI(orbis::Color color, float duration)
{
    orbis::SkeletonGraphic* graphic = GetGraphic();
    if (graphic == nullptr)
    {
        return;
    }
    // An immediate change must not go through a tween, so the colour is already in place when the
    // call returns.
    if (duration == 0.0f)
    {
        ChangeColorOnUI(color);
        return;
    }
    orbis::Ref<orbis::SkeletonGraphic> target(graphic);
    // The target alpha is read once, when the tween is created. The tween handle is not returned,
    // so callers cannot stop it through this method.
    orbis::Tween::ColorTo(
        *graphic, [target] { return target.Get() != nullptr ? target.Get()->GetColor() : orbis::Color::White(); },
        [target](orbis::Color c) {
            if (auto* g = target.Get())
                g->SetColor(c);
        },
        color.WithAlpha(graphic->GetColor().a), duration);
}

void SkeletonAnimController::FadeOnUI(float endValue, float duration)
{
    orbis::SkeletonGraphic* graphic = GetGraphic();
    if (graphic == nullptr)
    {
        return;
    }
    if (duration == 0.0f)
    {
        graphic->SetAlpha(endValue);
        return;
    }
    // The returned tween is dropped here; a caller that needs to hold on to it should use
    // DoFadeGraphic directly.
    DoFadeGraphic(endValue, duration);
}

// Works on the skeleton's own colour, not through the component's SetColor that DoFade uses, and
// keeps red, green and blue.
void SkeletonAnimController::SetAlpha(float endValue)
{
    orbis::SkeletonAnimation* animation = GetAnim();
    if (orbis::Skeleton* skeleton = animation != nullptr ? animation->GetSkeleton() : nullptr)
    {
        skeleton->SetColor(skeleton->GetColor().WithAlpha(endValue));
    }
}

// Also false when there is no UI animation, so false does not tell a hidden graphic from a missing
// one.
bool SkeletonAnimController::IsTransparent() const
{
    orbis::SkeletonGraphic* graphic = GetGraphic();
    return graphic != nullptr && graphic->GetColor().a > 0.0f;
}

bool SkeletonAnimController::IsAnimationCompleted() const
{
    orbis::AnimationState* state = StateOf(GetGraphic() != nullptr);
    auto entry = state != nullptr ? state->GetCurrent(TRACK) : nullptr;
    // An empty track counts as complete, unlike in IsCompleted, so code waiting for the end does
    // not wait for an animation that was never started.
    return entry == nullptr || entry->IsComplete();
}

void SkeletonAnimController::PlayAnimationOnUI(std::string_view animName, bool isLoop)
{
    orbis::AnimationState* state = StateOf(true);
    if (state == nullptr || state->GetData().FindAnimation(animName) == nullptr)
    {
        orbis::Log::Error(MissingAnimationOnUILog(animName));
        return;
    }
    m_CurrentAnimationName = std::string(animName);
    state->SetAnimation(TRACK, animName, isLoop);
    RegisterCompletion(true);
}

// Acts on the whole state, not on one entry. Resuming writes 1 rather than the scale from before
// the pause, and PlayAnimationOnUI does not lift a pause itself.
void SkeletonAnimController::PauseAnimationOnUI(bool isPause)
{
    if (orbis::AnimationState* state = StateOf(true))
    {
        state->TimeScale = isPause ? PAUSED_TIME_SCALE : RUNNING_TIME_SCALE;
    }
}

bool SkeletonAnimController::IsAnimationOnUIPause() const
{
    orbis::AnimationState* state = StateOf(true);
    // Exact comparison works because pausing stores this very constant; a slow but non-zero scale
    // counts as running.
    return state != nullptr && state->TimeScale == PAUSED_TIME_SCALE;
}

void SkeletonAnimController::StopAnimationsOnUI()
{
    if (orbis::SkeletonGraphic* graphic = GetGraphic())
    {
        graphic->GetPlayer().Stop();
    }
}

// Holds the entries themselves and leaves TimeScale alone, so IsAnimationOnUIPause does not report
// this kind of stop.
void SkeletonAnimController::PuaseAnimationInLast()
{
    for (bool onUI : {false, true})
    {
        orbis::AnimationState* state = StateOf(onUI);
        if (auto entry = state != nullptr ? state->GetCurrent(TRACK) : nullptr)
        {
            entry->HoldAtLastFrame();
        }
    }
    // Refreshing comes after both entries are held, so each player works from the held frame.
    if (orbis::SkeletonAnimation* animation = GetAnim())
    {
        animation->GetPlayer().Refresh();
    }
    if (orbis::SkeletonGraphic* graphic = GetGraphic())
    {
        graphic->GetPlayer().Refresh();
    }
}

void SkeletonAnimController::ResetToStart()
{
    // Dropped before the players stop, so nothing that happens while stopping reaches
    // OnAnimationCompleted.
    DropCompletion();
    StopAnimations();
    StopAnimationsOnUI();
}

// Queries the node directly, so it neither needs nor changes the stored references.
float SkeletonAnimController::GetAnimationDuration(std::string_view animationName) const
{
    const orbis::SkeletonData* data = nullptr;
    // A UI animation without data falls through to the scene one. If it has data but not the name,
    // the result is 0 and the scene data is not searched.
    if (orbis::SkeletonGraphic* graphic = GetComponent<orbis::SkeletonGraphic>(); graphic != nullptr && graphic->GetData())
    {
        data = graphic->GetData().get();
    }
    else if (orbis::SkeletonAnimation* animation = GetComponent<orbis::SkeletonAnimation>();
             animation != nullptr && animation->GetData())
    {
        data = animation->GetData().get();
    }
    const orbis::AnimationClip* clip = data != nullptr ? data->FindAnimation(animationName) : nullptr;
    return clip != nullptr ? clip->Duration : 0.0f;
}

} // namespace vorta
