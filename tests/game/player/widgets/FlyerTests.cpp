// The currency flyer and the chapter-gift burst: where they go, which effects play when, and where they rest.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/skeleton/SkeletonData.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/tween/Sequence.h"
#include "game/app/Constants.h"
#include "game/app/SingletonRegistry.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/player/CurrencyMetor.h"
#include "game/player/GiftMetor.h"
#include "tests/engine/EngineFixture.h"

using namespace vorta;

namespace
{

// Both the length of the light effect and the time the flight test waits for it, so the two stay
// equal.
constexpr float LIGHT_SECONDS = 0.3f;
constexpr float CLAP_SECONDS = 0.4f;

// Builds flyers by hand on a bare engine, with effects made in code. The engine is created after
// the singletons are reset and destroyed before they are reset again.
class FlyerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
    }
    void TearDown() override
    {
        m_Engine.reset();
        SingletonRegistry::ResetAllForTests();
    }

    // Hangs the effect under the flyer as a child. A looping effect, as the trails are, plays
    // until it is stopped; one that does not loop, as the light and the clap, ends after its
    // duration.
    static orbis::ParticleSystem& MakeEffect(orbis::SceneObject& parent, const char* name, float duration, bool loop)
    {
        auto& object = orbis::SceneObject::Create(name, &parent.GetTransform());
        auto& effect = object.AddComponent<orbis::ParticleSystem>();
        effect.Duration = duration;
        effect.Loop = loop;
        effect.Rate = 30.0f;
        return effect;
    }
    // Puts the flyer together and parks it: HideAtOnce comes after the effects are assigned and
    // leaves the flyer inactive at OriginalPos, where a flight also ends.
    CurrencyMetor& MakeMetor()
    {
        auto& object = orbis::SceneObject::Create("Metor");
        auto& metor = object.AddComponent<CurrencyMetor>();
        metor.CoinTrailEffect = &MakeEffect(object, "CoinTrail", 1.0f, true);
        metor.DiamondTrailEffect = &MakeEffect(object, "DiamondTrail", 1.0f, true);
        metor.LightEffect = &MakeEffect(object, "Light", LIGHT_SECONDS, false);
        metor.HideAtOnce();
        return metor;
    }
    // Runs whole frames until at least the given seconds have passed.
    void RunFor(double seconds)
    {
        // Rounds down and adds one frame, so a wait may run up to a frame over: with frames of
        // 0.02 s, 0.5 s would be 26 frames. Several waits in a row add up their extra time.
        const auto frames = static_cast<int>(seconds / orbis::testing_support::TestEngine::FRAME) + 1;
        m_Engine->Tick(frames);
    }
    static bool On(const orbis::ParticleSystem* effect)
    {
        // Reads the effect's own active flag, which hiding the flyer alone does not change.
        return effect->GetSceneObject().IsActiveSelf() && effect->IsPlaying();
    }

    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
};

// Which trail a currency flies with, and whether it ends with the light.
struct FlightCase
{
    CurrencyType Type;
    bool CoinTrail;
    bool DiamondTrail;
    bool Light;
};

void PrintTo(const FlightCase& c, std::ostream* os) { *os << "currency " << static_cast<int>(c.Type); }

class CurrencyFlight : public FlyerTest, public ::testing::WithParamInterface<FlightCase>
{
};

} // namespace

TEST_P(CurrencyFlight, FliesStartToEndWithItsTrailAndParksAfterwards)
{
    const FlightCase& c = GetParam();
    CurrencyMetor& metor = MakeMetor();
    EXPECT_FALSE(metor.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(metor.GetTransform().GetPosition(), CurrencyMetor::OriginalPos);

    bool completed = false;
    // The depths 5 and 7 do not survive: the flight keeps x and y of both points and stays at
    // FLY_DEPTH.
    metor.Perform(c.Type, {1.0f, 2.0f, 5.0f}, {3.0f, -4.0f, 7.0f}).OnComplete([&] { completed = true; });
    // No frame has run yet, so Perform itself has to show the flyer, place it and start the trail.
    EXPECT_TRUE(metor.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(metor.GetTransform().GetPosition(), (orbis::Vec3{1.0f, 2.0f, CurrencyMetor::FLY_DEPTH}));
    EXPECT_EQ(On(metor.CoinTrailEffect.Get()), c.CoinTrail);
    EXPECT_EQ(On(metor.DiamondTrailEffect.Get()), c.DiamondTrail);
    EXPECT_FALSE(On(metor.LightEffect.Get()));

    RunFor(CurrencyMetor::flyDuration * 0.5);
    const orbis::Vec3 mid = metor.GetTransform().GetPosition();
    // Only the range is checked, so the test holds for any easing that is between the ends at this
    // moment.
    EXPECT_GT(mid.x, 1.0f);
    EXPECT_LT(mid.x, 3.0f);
    EXPECT_EQ(mid.z, CurrencyMetor::FLY_DEPTH);

    // The two halves together overrun the flight by two frames at most. That has to be less than
    // the light lasts, so that the flyer is seen landed but not yet parked.
    RunFor(CurrencyMetor::flyDuration * 0.5);
    if (c.Light)
    {
        // Landed; the light plays at the end point before the flyer parks.
        EXPECT_EQ(metor.GetTransform().GetPosition(), (orbis::Vec3{3.0f, -4.0f, CurrencyMetor::FLY_DEPTH}));
        EXPECT_TRUE(On(metor.LightEffect.Get()));
        EXPECT_FALSE(completed);
        RunFor(LIGHT_SECONDS);
    }
    // Without a light the sequence completes at landing, so the flyer is already parked here with
    // no further wait.
    EXPECT_TRUE(completed);
    EXPECT_FALSE(metor.GetSceneObject().IsActiveSelf());
    EXPECT_EQ(metor.GetTransform().GetPosition(), CurrencyMetor::OriginalPos);
    EXPECT_FALSE(On(metor.CoinTrailEffect.Get()));
    EXPECT_FALSE(On(metor.DiamondTrailEffect.Get()));
    EXPECT_FALSE(On(metor.LightEffect.Get()));
}

INSTANTIATE_TEST_SUITE_P(Currencies, CurrencyFlight,
                         ::testing::Values(FlightCase{CurrencyType::Gem, false, true, true},
                                           FlightCase{CurrencyType::Coin, true, false, true},
                                           // Boosters fly on the same marker without a trail or light.
                                           FlightCase{CurrencyType::NotDefine, false, false, false}),
                         [](const ::testing::TestParamInfo<FlightCase>& info) {
                             switch (info.param.Type)
                             {
                             case CurrencyType::Gem:
                                 return std::string("Gem");
                             case CurrencyType::Coin:
                                 return std::string("Coin");
                             default:
                                 return std::string("Booster");
                             }
                         });

TEST_F(FlyerTest, ASecondFlightStartsFromAKnownState)
{
    CurrencyMetor& metor = MakeMetor();
    // Cut off mid-flight: the coin trail is still on.
    orbis::Sequence first = metor.Perform(CurrencyType::Coin, {0, 0, 0}, {5, 5, 0});
    RunFor(0.2);
    // Kill stops the sequence without the clean-up at its end, so the trail stays on and the next
    // Perform has to clear it. The ASSERT below makes sure there is something to clear.
    first.Kill();
    ASSERT_TRUE(On(metor.CoinTrailEffect.Get()));
    metor.Perform(CurrencyType::Gem, {1, 1, 0}, {2, 2, 0});
    EXPECT_FALSE(On(metor.CoinTrailEffect.Get()));
    EXPECT_TRUE(On(metor.DiamondTrailEffect.Get()));
    EXPECT_EQ(metor.GetTransform().GetPosition(), (orbis::Vec3{1, 1, CurrencyMetor::FLY_DEPTH}));
}

// The gift box the game ships.
constexpr const char* GIFT_BOX = "atlas/gift_box/GiftBox";

TEST_F(FlyerTest, TheGiftGrowsToTheCentreBurstsThenClapsAndParks)
{
    orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
    auto& object = orbis::SceneObject::Create("GiftMetor");
    auto& gift = object.AddComponent<GiftMetor>();
    auto& box = orbis::SceneObject::Create("GiftKinet", &object.GetTransform());
    auto& skeleton = box.AddComponent<orbis::SkeletonGraphic>();
    // The rest needs the real skeleton, as its Born animation is looked up by name below.
    ASSERT_TRUE(skeleton.SetSkeletonData(GIFT_BOX));
    gift.GiftKinet = &box.AddComponent<SkeletonAnimController>();
    gift.BoomEffect = &MakeEffect(object, "Boom", 0.5f, false);
    gift.ClapEffect = &MakeEffect(object, "Clap", CLAP_SECONDS, false);
    m_Engine->Tick();

    bool burst = false;
    // Unlike the currency flyer, the gift starts at the depth it is given, here -90.
    gift.BoomPerform({2.0f, -3.0f, -90.0f}).OnComplete([&] { burst = true; });
    EXPECT_TRUE(object.IsActiveSelf());
    EXPECT_TRUE(box.IsActiveSelf());
    EXPECT_EQ(box.GetTransform().GetLocalScale(), GiftMetor::StartGiftScale);
    EXPECT_EQ(object.GetTransform().GetPosition(), (orbis::Vec3{2.0f, -3.0f, -90.0f}));

    // BORN_DELAY has to be longer than the time this wait may run over, or the burst would already
    // play at the last check of this step.
    RunFor(GiftMetor::flyDuration);
    EXPECT_EQ(object.GetTransform().GetPosition(), GiftMetor::CentrePos);
    EXPECT_EQ(box.GetTransform().GetLocalScale(), GiftMetor::EndGiftScale);
    EXPECT_FALSE(On(gift.BoomEffect.Get())) << "the burst waits a moment after landing";

    RunFor(GiftMetor::BORN_DELAY);
    EXPECT_TRUE(On(gift.BoomEffect.Get()));
    EXPECT_TRUE(box.IsActiveSelf());
    // A track with nothing playing gives null, so this comes before the name is read.
    ASSERT_NE(skeleton.GetState()->GetCurrent(0), nullptr);
    EXPECT_EQ(skeleton.GetState()->GetCurrent(0)->GetAnimationName(), "Born") << "the box opens with the burst";
    EXPECT_FALSE(burst);

    // BoomPerform completes when the opening has played, not at the burst, so the wait is the
    // length the gift itself reports.
    RunFor(gift.GetBornDuration());
    EXPECT_TRUE(burst);
    EXPECT_FALSE(box.IsActiveSelf()) << "the opened gift is hidden";
    EXPECT_EQ(skeleton.GetState()->GetCurrent(0), nullptr) << "and its animation stopped";
    EXPECT_TRUE(object.IsActiveSelf()) << "the flyer waits for the clap";

    bool clapped = false;
    // BoomPerform leaves the flyer active, so this second call is what parks it, once the clap's
    // 0.4 s are over.
    gift.ClapToEnd().OnComplete([&] { clapped = true; });
    EXPECT_TRUE(On(gift.ClapEffect.Get()));
    RunFor(CLAP_SECONDS);
    EXPECT_TRUE(clapped);
    EXPECT_FALSE(object.IsActiveSelf());
    EXPECT_EQ(object.GetTransform().GetPosition(), GiftMetor::OriginalPos);
    orbis::BundleSpriteSource::Uninstall();
}
