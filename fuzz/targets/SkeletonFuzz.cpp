// Skeleton files (*.skel.json): the bytes parsed as a skeleton, posed with every skin and every animation
// played through its length, looping and not, two at once on two tracks.
#include <string_view>

#include "engine/skeleton/AnimationState.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonData.h"
#include "fuzz/FuzzTargets.h"

namespace vorta::fuzz
{

namespace
{
// Steps of one play of an animation, and a step that runs past its end.
constexpr int STEPS_PER_ANIMATION = 6;
constexpr float STEP_SECONDS = 0.25f;
} // namespace

int FuzzSkeleton(const uint8_t* data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<orbis::SkeletonData> skeletonData = orbis::SkeletonData::Parse(text, "fuzz/Fuzz");
    if (!skeletonData)
    {
        return 0;
    }
    orbis::Skeleton skeleton(skeletonData);
    for (const orbis::Skin& skin : skeletonData->Skins)
    {
        skeleton.SetSkin(skin.Name);
        skeleton.SetToSetupPose();
        skeleton.UpdateWorldTransform();
    }
    orbis::AnimationState state(skeletonData);
    for (std::size_t i = 0; i < skeletonData->Animations.size(); ++i)
    {
        const orbis::AnimationClip& clip = skeletonData->Animations[i];
        state.SetAnimation(0, clip.Name, i % 2 == 0);
        const orbis::AnimationClip& other = skeletonData->Animations[(i + 1) % skeletonData->Animations.size()];
        state.AddAnimation(1, other.Name, false, STEP_SECONDS);
        for (int step = 0; step < STEPS_PER_ANIMATION; ++step)
        {
            state.Update(clip.Duration / STEPS_PER_ANIMATION + (step == STEPS_PER_ANIMATION - 1 ? STEP_SECONDS : 0.0f));
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();
            state.DispatchEvents();
        }
    }
    state.ClearTracks();
    return 0;
}

} // namespace vorta::fuzz
