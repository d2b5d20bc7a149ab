// The chapter gift in the booted game: the shipped gift box, its "Born" length and the burst's timing on
// the harness clock.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/player/GiftMetor.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta
{

namespace
{
// Boots the shipped game on a stepped clock, reads the length of "Born" straight from the skeleton
// file, and checks that the controller, the gift and a running perform agree with it. A single
// BoomPerform call is followed through flight, burst and hiding. The RunFor calls stop a frame or
// two either side of each expected moment, so their lengths add up and their order matters.
constexpr double FRAME = 1.0 / 60.0;

// The duration the gift box's file gives "Born".
float BornDurationInTheFile()
{
    std::ifstream file(std::string(ORBIS_DEFAULT_ASSETS) + "/Bundles/atlas/gift_box/GiftBox.skel.json");
    std::stringstream text;
    text << file.rdbuf();
    // With exceptions off, broken text gives a discarded value instead of a throw. A file that
    // could not be opened leaves the text empty and ends the same way.
    const nlohmann::json data = nlohmann::json::parse(text.str(), nullptr, false);
    if (data.is_discarded())
    {
        // A negative length cannot pass the test's check that the duration is above zero, so an
        // unreadable file stops the test there.
        return -1.0f;
    }
    return data["animations"]["Born"]["duration"].get<float>();
}

TEST(GiftBoxGame, TheBurstFollowsTheLengthOfTheGiftBoxsBornAnimation)
{
    orbis::testing::Harness game(e2e::GameOptions());
    ASSERT_TRUE(game.Booted());
    game.Tick(2);
    orbis::SceneObject* node = UIManager::Instance()->GiftMetor.Get();
    ASSERT_NE(node, nullptr);
    GiftMetor* gift = node->GetComponent<GiftMetor>();
    ASSERT_NE(gift, nullptr);
    SkeletonAnimController* kinet = gift->GiftKinet.Get();
    ASSERT_NE(kinet, nullptr);
    ASSERT_TRUE(kinet->IsOnUI()) << "the gift box is drawn on the overlay canvas, found while it is parked";
    orbis::SkeletonGraphic* box = kinet->GetGraphic();
    ASSERT_NE(box->GetSkeleton(), nullptr) << "the shipped gift box loads";

    const float born = BornDurationInTheFile();
    ASSERT_GT(born, 0.0f);
    EXPECT_FLOAT_EQ(kinet->GetAnimationDuration(GiftMetor::BORN_ANIMATION), born);
    EXPECT_FLOAT_EQ(gift->GetBornDuration(), born);

    bool done = false;
    gift->BoomPerform({-3.0f, 4.0f, GiftMetor::OriginalPos.z}).OnComplete([&] { done = true; });
    const double bornAt = GiftMetor::flyDuration + GiftMetor::BORN_DELAY;
    // Stops two frames before the box should open. The next run of three frames ends one frame
    // after that moment, which leaves room for rounding on either side.
    game.RunFor(bornAt - 2 * FRAME);
    EXPECT_EQ(box->GetState()->GetCurrent(0), nullptr) << "the box is still closed while it flies";
    game.RunFor(3 * FRAME);
    ASSERT_NE(box->GetState()->GetCurrent(0), nullptr);
    EXPECT_EQ(box->GetState()->GetCurrent(0)->GetAnimationName(), "Born");
    EXPECT_TRUE(gift->BoomEffect->GetSceneObject().IsActiveSelf()) << "the burst goes off with it";
    // One frame of the animation has already passed, so this ends two frames before its end: 1 +
    // born - 3 frames. The last three frames carry the clock one frame beyond it.
    game.RunFor(born - 3 * FRAME);
    EXPECT_TRUE(node->IsActiveSelf());
    EXPECT_TRUE(kinet->GetSceneObject().IsActiveSelf()) << "the box shows for the whole animation";
    EXPECT_FALSE(done);
    game.RunFor(3 * FRAME);
    EXPECT_TRUE(done);
    EXPECT_FALSE(kinet->GetSceneObject().IsActiveSelf()) << "and is hidden when it has played";
    EXPECT_EQ(box->GetState()->GetCurrent(0), nullptr);
}

} // namespace
} // namespace vorta
