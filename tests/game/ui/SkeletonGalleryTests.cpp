// The gallery's third page, the skeletons, loaded as `vortamatch --gallery-page 3` loads it.
#include <gtest/gtest.h>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/SceneManager.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/testing/Harness.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/ui/SkeletonGallery.h"

namespace vorta::uitest
{

namespace
{
// Replaces the usual boot with the gallery's. Singletons left by earlier tests are reset first;
// then the component types and the sprite source are in place before the page loads.
orbis::testing::HarnessOptions PageOptions()
{
    orbis::testing::HarnessOptions options;
    options.Boot = [](orbis::Engine& engine) {
        SingletonRegistry::ResetAllForTests();
        GameBoot::RegisterComponents();
        orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
        return SkeletonGallery::Load(engine);
    };
    return options;
}

// Names the animation on track 0. When nothing plays there it gives an empty string, so a
// comparison fails with a readable message and no null entry is followed.
std::string Current(const orbis::AnimationState& state)
{
    auto entry = state.GetCurrent(0);
    return entry ? entry->GetAnimationName() : std::string();
}

// Bones between a bone and the root.
int Depth(const orbis::SkeletonData& data, int bone)
{
    // Counts the steps up to a bone with a negative parent: the root gives 0, its child 1, a
    // grandchild 2. The index passed in must be that of an existing bone.
    int depth = 0;
    while (data.Bones[static_cast<std::size_t>(bone)].Parent >= 0)
    {
        bone = data.Bones[static_cast<std::size_t>(bone)].Parent;
        ++depth;
    }
    return depth;
}
} // namespace

TEST(SkeletonGalleryPage, TheGiftLoopsAndTheFigureWavesWalksFromTheQueueAndStartsOver)
{
    orbis::testing::Harness page(PageOptions());
    ASSERT_TRUE(page.Booted());
    page.Tick(2);
    for (const orbis::LogMessage& message : page.Log().Messages())
    {
        // rfind with position 0 can only match at the very start, so this is a prefix test.
        // Messages from the audio side may have any level; all others must be plain information.
        if (message.Text.rfind("Audio:", 0) != 0)
        {
            EXPECT_EQ(message.Level, orbis::LogLevel::Info) << message.Text;
        }
    }
    auto* gallery = page.Find<SkeletonGallery>();
    ASSERT_NE(gallery, nullptr);
    ASSERT_NE(gallery->GiftBox.Get(), nullptr);
    EXPECT_EQ(gallery->GiftBox->GetCurrentAnimationName(), "Born");
    orbis::SkeletonAnimation* walker = gallery->Walker.Get();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(walker->GetSkeleton(), nullptr);
    const orbis::SkeletonData& figure = *walker->GetData();
    EXPECT_GE(Depth(figure, figure.FindBone("handR")), 3) << "at least three bone levels";
    // Held by reference for the whole test, so each later Current call reads the live state.
    const orbis::AnimationState& state = *walker->GetState();
    EXPECT_EQ(Current(state), "Wave");

    // The runs add up: about 0.7 seconds falls in the wave, 2.2 in the queued walk, and 4.2 in the
    // next round's wave. Changing the length of either animation shifts these points.
    page.RunFor(0.7);
    EXPECT_EQ(walker->GetSkeleton()->FindSlot("face")->AttachmentName, "Face_Wink") << "the attachment swap";
    EXPECT_GT(walker->GetSkeleton()->FindSlot("blush")->Tint.a, 0.5f) << "the colour timeline";
    page.RunFor(1.5);
    EXPECT_EQ(Current(state), "Walk") << "the queued walk follows the wave";
    // Still zero during the walk, because a round counts only once its last walk has completed.
    EXPECT_EQ(gallery->GetRoundsPlayed(), 0);
    page.RunFor(2.0);
    EXPECT_EQ(gallery->GetRoundsPlayed(), 1) << "the last walk's completion starts the next round";
    EXPECT_EQ(Current(state), "Wave");

    // Looked up by its path, which picks this one figure drawn on the canvas.
    auto* canvasFigure = page.Find<orbis::SkeletonGraphic>("Canvas/FigurePanel/Walker2");
    ASSERT_NE(canvasFigure, nullptr);
    EXPECT_EQ(canvasFigure->GetSkeleton()->GetSkinName(), "blue");
    EXPECT_EQ(Current(*canvasFigure->GetState()), "Walk");
    // The skin decides which attachment the torso slot resolves to, so the sprite's name shows
    // that the blue skin was really applied and not just recorded.
    EXPECT_EQ(canvasFigure->GetSkeleton()->FindSlot("torso")->Attachment->SpriteName, "atlas/test_figure/Torso_Blue");
}

} // namespace vorta::uitest
