/*
 * Checks particle systems mostly by stepping them by hand, so the results depend on the chosen
 * time steps and seed and not on a real clock. The fixture starts an engine for each test and
 * hands out silenced systems; a test sets the fields, calls Play, advances time with Simulate and
 * then reads the count or the particles. A particle is at age 0 and has not moved after the step
 * that emits it, and the expected counts and positions build on that. Other tests go through
 * engine ticks, prefab JSON or a software renderer, while the curve tests need no engine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fx/ColorGradient.h"
#include "engine/fx/FloatCurve.h"
#include "engine/fx/FxComponents.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/RenderContext.h"
#include "engine/render/RenderDevice.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
using orbis::testing_support::TestEngine;

namespace
{

constexpr float FRAME = 1.0f / 60.0f;

class ParticleTest : public ::testing::Test
{
protected:
    // gtest calls this once for each suite, and the rate and drawing fixtures inherit it, so the
    // registration runs several times in one process and must tolerate that. The prefab tests need
    // it to find "ParticleSystem" by name.
    static void SetUpTestSuite() { RegisterFxComponents(); }

    // A system that is not playing yet, on a new object, with a fixed seed.
    ParticleSystem& Make(const char* name = "Effect")
    {
        auto& system = SceneObject::Create(name).AddComponent<ParticleSystem>();
        // The new object is active, so the system may have begun to play as it was added. Stopping
        // with true also removes particles, and clearing PlayOnAwake keeps later engine ticks from
        // starting it. With Rate at 0, a test gets only the particles it asks for.
        system.Stop(true);
        system.PlayOnAwake = false;
        system.Rate = 0.0f;
        system.SetRandomSeed(7);
        return system;
    }
    // Steps this one system directly, without the engine, so neither the time scale nor other
    // objects in the scene play a part.
    void Frames(ParticleSystem& system, int frames)
    {
        for (int i = 0; i < frames; ++i)
        {
            system.Simulate(FRAME);
        }
    }

    // gtest builds a new fixture object for each test, so each one gets its own engine, ready
    // before Make creates the first object.
    std::unique_ptr<TestEngine> m_Engine = std::make_unique<TestEngine>();
};

// ---------------------------------------------------------------------------------------------
// Counts over time

TEST_F(ParticleTest, ABurstAppearsAtOnceAndDiesAtTheEndOfItsLifetime)
{
    ParticleSystem& system = Make();
    system.Loop = false;
    system.Duration = 1.0f;
    system.StartLifetime = 0.5f;
    system.Bursts = {{0.0f, 30}};
    system.Play();
    struct Point
    {
        int Frames;
        int Alive;
    };
    // Emitted in the first frame at age 0; 30 frames later they are 0.5 s old.
    const Point timeline[] = {{1, 30}, {15, 30}, {29, 30}, {31, 0}, {59, 0}};
    // The timeline holds totals since Play, while Frames takes further frames, so the difference
    // is run: from 15 to 29 that is 14 frames.
    int done = 0;
    for (const Point& point : timeline)
    {
        Frames(system, point.Frames - done);
        done = point.Frames;
        EXPECT_EQ(system.GetParticleCount(), point.Alive) << "after " << point.Frames << " frames";
    }
    EXPECT_TRUE(system.IsPlaying()); // still inside its duration
    // This makes 61 frames, about 1.017 s, just past the duration of 1 s. The particles died long
    // before, so nothing keeps the system playing any more.
    Frames(system, 2);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_FALSE(system.IsPlaying());
    EXPECT_FALSE(system.IsAlive());
}

// One run of the rate test: particles per second, the step length and total time handed to
// Simulate, and the count expected, which is Rate times Seconds. For example 45 per second over 2
// s gives 90.
struct RateCase
{
    float Rate;
    float Step;
    float Seconds;
    int Expected;
};

// gtest finds this by argument-dependent lookup and uses it to describe a failing case, so it has
// to stay in the same namespace as RateCase.
void PrintTo(const RateCase& c, std::ostream* os) { *os << c.Rate << " per second, steps of " << c.Step << " s, for " << c.Seconds << " s"; }

class ParticleRateTest : public ParticleTest, public ::testing::WithParamInterface<RateCase>
{
};

TEST_P(ParticleRateTest, EmitsRateTimesTime)
{
    ParticleSystem& system = Make();
    system.Rate = GetParam().Rate;
    // Duration and lifetime both far exceed the longest run of 3 s, so no cycle ends and no
    // particle dies, and the living count equals the number emitted.
    system.Duration = 100.0f;
    system.StartLifetime = 1000.0f;
    system.Play();
    system.Simulate(GetParam().Seconds, GetParam().Step);
    EXPECT_NEAR(system.GetParticleCount(), GetParam().Expected, 1);
}

// The name is the rate cut to an integer, such as Rate45. gtest wants unique names, so a new case
// needs a rate whose integer part is not used yet. The case of 1000 makes its 500 particles in a
// single step of half a second.
INSTANTIATE_TEST_SUITE_P(Rates, ParticleRateTest,
                         ::testing::Values(RateCase{8.0f, 0.25f, 2.0f, 16}, RateCase{10.0f, FRAME, 3.0f, 30},
                                           RateCase{45.0f, FRAME, 2.0f, 90}, RateCase{1000.0f, 0.5f, 0.5f, 500},
                                           RateCase{0.0f, FRAME, 1.0f, 0}),
    [](const auto& info) { return "Rate" + std::to_string(static_cast<int>(info.param.Rate)); });

TEST_F(ParticleTest, ARateMatchesWhateverTheFrameLength)
{
    // Fractions of a particle carry over from frame to frame.
    ParticleSystem& fine = Make("Fine");
    ParticleSystem& coarse = Make("Coarse");
    for (ParticleSystem* s : {&fine, &coarse})
    {
        s->Rate = 7.0f;
        s->Duration = 100.0f;
        s->StartLifetime = 1000.0f;
        s->Play();
    }
    fine.Simulate(4.0f, 1.0f / 120.0f);
    // Eight steps of 3.5 particles each. Dropping the halves would leave 24, so exactly 28 shows
    // that they are carried over. The fine run adds only 7/120 of a particle per step and would
    // emit nothing without the carry.
    coarse.Simulate(4.0f, 0.5f);
    EXPECT_NEAR(fine.GetParticleCount(), 28, 1);
    EXPECT_EQ(coarse.GetParticleCount(), 28);
}

TEST_F(ParticleTest, EveryParticleDiesWithinItsLifetimeRange)
{
    ParticleSystem& system = Make();
    system.Loop = false;
    system.Duration = 0.1f;
    system.StartLifetime = {0.5f, 1.0f};
    system.Bursts = {{0.0f, 200}};
    system.Play();
    system.Simulate(FRAME);
    // Fatal, because the loop below would pass without checking anything if the list were empty.
    ASSERT_EQ(system.GetParticleCount(), 200);
    for (const Particle& p : system.GetParticles())
    {
        EXPECT_GE(p.Lifetime, 0.5f);
        EXPECT_LE(p.Lifetime, 1.0f);
    }
    // The particles were at age 0 after the first frame, so 29 frames stay under the shortest
    // lifetime of 0.5 s and none may die yet.
    Frames(system, 29); // 0.483 s old
    EXPECT_EQ(system.GetParticleCount(), 200);
    Frames(system, 15); // 0.733 s: some have died, not all
    EXPECT_GT(system.GetParticleCount(), 0);
    EXPECT_LT(system.GetParticleCount(), 200);
    Frames(system, 17); // past 1 s
    EXPECT_EQ(system.GetParticleCount(), 0);
}

TEST_F(ParticleTest, ALoopFiresItsBurstsAgainEachCycle)
{
    ParticleSystem& system = Make();
    system.Loop = true;
    system.Duration = 1.0f;
    system.StartLifetime = 100.0f;
    system.Bursts = {{0.0f, 5}, {0.5f, 2}};
    system.Play();
    system.Simulate(3.25f, 0.25f); // cycles starting at 0, 1, 2, 3
    // The burst at 0 fires in four cycles and the one at 0.5 in three, since the run ends at 0.25
    // s into the fourth: 20 + 6 = 26. The long lifetime keeps them all alive to be counted.
    EXPECT_EQ(system.GetParticleCount(), 4 * 5 + 3 * 2);
    // The time is measured within the current cycle: 3.25 s less three full cycles.
    EXPECT_NEAR(system.GetTime(), 0.25f, 1e-4f);
}

TEST_F(ParticleTest, AOneShotSystemEmitsOnlyWithinItsDuration)
{
    ParticleSystem& system = Make();
    system.Loop = false;
    system.Duration = 0.5f;
    system.Rate = 20.0f;
    system.StartLifetime = 100.0f;
    system.Bursts = {{0.0f, 3}, {0.75f, 50}}; // the second lies after the end
    system.Play();
    system.Simulate(2.0f, 0.25f);
    // Three come from the first burst and 20 × 0.5 = 10 from the rate. The remaining 1.5 s of the
    // run add none.
    EXPECT_EQ(system.GetParticleCount(), 3 + 10);
    EXPECT_FALSE(system.IsEmitting());
    EXPECT_TRUE(system.IsPlaying()); // until its particles are gone
}

TEST_F(ParticleTest, MaxParticlesCapsEmission)
{
    ParticleSystem& system = Make();
    system.MaxParticles = 12;
    system.StartLifetime = 100.0f;
    system.Bursts = {{0.0f, 50}};
    system.Rate = 100.0f;
    system.Play();
    // The burst alone asks for 50 and the rate for about 100 more. Nothing dies in this second, so
    // the cap has to hold for both sources together.
    system.Simulate(1.0f);
    EXPECT_EQ(system.GetParticleCount(), 12);
}

TEST_F(ParticleTest, StopLetsParticlesLiveOutAndClearRemovesThem)
{
    ParticleSystem& system = Make();
    system.Rate = 30.0f;
    system.StartLifetime = 0.5f;
    system.Play();
    system.Simulate(0.4f);
    // About 30 × 0.4 = 12 particles, none of which has reached its lifetime of 0.5 s.
    const int alive = system.GetParticleCount();
    ASSERT_GT(alive, 0);
    system.Stop();
    // An explicit stop ends playing at once, even with particles left. A one-shot system that runs
    // out by itself still counts as playing until they are gone.
    EXPECT_FALSE(system.IsPlaying());
    // At 0.6 s after Play only the particles born in the first 0.1 s have passed their lifetime,
    // so some but not all are gone.
    system.Simulate(0.2f);
    EXPECT_GT(system.GetParticleCount(), 0);
    EXPECT_LT(system.GetParticleCount(), alive); // no new ones, the oldest died
    system.Simulate(0.5f);
    EXPECT_EQ(system.GetParticleCount(), 0);

    system.Play();
    system.Simulate(0.3f);
    EXPECT_GT(system.GetParticleCount(), 0);
    system.Stop(true);
    EXPECT_EQ(system.GetParticleCount(), 0);
}

// ---------------------------------------------------------------------------------------------
// Motion and randomness

TEST_F(ParticleTest, ParticlesMoveAtTheirSpeedUnderGravity)
{
    ParticleSystem& system = Make();
    system.Loop = false;
    // Shorter than one step, and without looping, so the burst cannot fire twice. Spread and
    // ShapeRadius are not set here, so the exact start at the origin and the straight path rest on
    // their defaults.
    system.Duration = 0.05f;
    system.Direction = 0.0f; // to the right
    system.StartSpeed = 2.0f;
    system.Gravity = {0.0f, -10.0f};
    system.StartLifetime = 10.0f;
    system.Bursts = {{0.0f, 1}};
    system.Play();
    system.Simulate(0.1f, 0.1f); // emitted, not moved yet
    ASSERT_EQ(system.GetParticleCount(), 1);
    EXPECT_EQ(system.GetParticles()[0].Position, (Vec2{0.0f, 0.0f}));
    // Ten steps of 0.1 s. A continuous fall would end at -5 and moving before updating the
    // velocity at -4.5, so the -5.5 expected below fixes the order of the two updates.
    system.Simulate(1.0f, 0.1f);
    const Particle& p = system.GetParticles()[0];
    EXPECT_NEAR(p.Position.x, 2.0f, 1e-4f);
    // Velocity first, then position, each step: -10 * 0.01 * (1 + 2 + ... + 10).
    EXPECT_NEAR(p.Position.y, -5.5f, 1e-3f);
    EXPECT_NEAR(p.Velocity.y, -10.0f, 1e-4f);
}

TEST_F(ParticleTest, DirectionsStayInsideTheSpreadAndStartsInsideTheShape)
{
    ParticleSystem& system = Make();
    system.Direction = 90.0f;
    system.Spread = 60.0f;
    system.StartSpeed = 1.0f;
    system.ShapeRadius = 0.5f;
    system.StartLifetime = 10.0f;
    system.Bursts = {{0.0f, 300}};
    system.Play();
    // A single frame leaves the particles where they were born, so Position can be checked against
    // the shape's radius without any travel mixed in.
    system.Simulate(FRAME);
    // Both extremes start at the middle direction. Angles grow counter-clockwise, so the leftmost
    // is the largest, and a spread of 60 reaches 30 degrees to either side of 90.
    float leftmost = 90.0f;
    float rightmost = 90.0f;
    for (const Particle& p : system.GetParticles())
    {
        float angle = std::atan2(p.Velocity.y, p.Velocity.x) * 180.0f / 3.14159265f;
        EXPECT_GE(angle, 60.0f - 1e-3f);
        EXPECT_LE(angle, 120.0f + 1e-3f);
        leftmost = std::max(leftmost, angle);
        rightmost = std::min(rightmost, angle);
        EXPECT_LE(p.Position.Length(), 0.5f + 1e-5f);
    }
    // The spread is used, not only its middle.
    EXPECT_GT(leftmost, 115.0f);
    EXPECT_LT(rightmost, 65.0f);
}

TEST_F(ParticleTest, TheSameSeedRepeatsTheEffectAndAnotherSeedDoesNot)
{
    // Each run makes its own system and replaces the seed set by Make. The lambda returns the
    // particle list by value, so the lists can be compared after later runs.
    auto run = [this](std::uint32_t seed) {
        ParticleSystem& system = Make();
        system.SetRandomSeed(seed);
        system.Spread = 360.0f;
        system.StartSpeed = {0.5f, 3.0f};
        system.StartSize = {0.1f, 0.4f};
        system.StartLifetime = {0.3f, 1.2f};
        system.Rate = 40.0f;
        system.Bursts = {{0.0f, 10}};
        system.Play();
        system.Simulate(1.5f);
        return system.GetParticles();
    };
    const auto first = run(42);
    const auto again = run(42);
    const auto other = run(43);
    // Fatal, because the loop below indexes both lists by the size of the first.
    ASSERT_EQ(first.size(), again.size());
    for (std::size_t i = 0; i < first.size(); ++i)
    {
        EXPECT_EQ(first[i].Position, again[i].Position);
        EXPECT_EQ(first[i].StartSize, again[i].StartSize);
        EXPECT_EQ(first[i].Lifetime, again[i].Lifetime);
    }
    // Lists of different length already count as different, and the loop is then skipped, so it
    // cannot read past the end of the shorter one.
    bool differs = first.size() != other.size();
    for (std::size_t i = 0; !differs && i < first.size(); ++i)
    {
        differs = !(first[i].Position == other[i].Position);
    }
    EXPECT_TRUE(differs);
}

TEST_F(ParticleTest, LocalParticlesFollowTheEmitterAndWorldParticlesStayBehind)
{
    ParticleSystem& local = Make("Local");
    ParticleSystem& world = Make("World");
    world.SimulationSpace = ParticleSimulationSpace::World;
    for (ParticleSystem* s : {&local, &world})
    {
        // With no speed of their own, the particles can change place only through the emitter's
        // move from x = 1 to x = 5.
        s->StartSpeed = 0.0f;
        s->StartLifetime = 10.0f;
        s->Bursts = {{0.0f, 1}};
        s->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
        s->Play();
        s->Simulate(FRAME);
        s->GetTransform().SetPosition({5.0f, 2.0f, 0.0f});
        s->Simulate(FRAME);
    }
    // Takes the particle from the space it is simulated in to world space, so that both systems
    // can be compared in the same coordinates.
    auto worldPositionOf = [](const ParticleSystem& s) {
        return s.SimulationToWorld().Apply(Vec3(s.GetParticles()[0].Position, 0.0f)).XY();
    };
    EXPECT_EQ(worldPositionOf(local), (Vec2{5.0f, 2.0f}));
    EXPECT_EQ(worldPositionOf(world), (Vec2{1.0f, 2.0f}));
}

TEST_F(ParticleTest, WorldParticlesTakeTheEmittersRotationAndScale)
{
    ParticleSystem& system = Make();
    system.SimulationSpace = ParticleSimulationSpace::World;
    system.Direction = 0.0f;
    system.StartSpeed = 1.0f;
    system.StartSize = 0.5f;
    system.StartLifetime = 10.0f;
    system.Bursts = {{0.0f, 1}};
    system.GetTransform().SetLocalRotation(90.0f);
    system.GetTransform().SetLocalScale(2.0f);
    system.Play();
    system.Simulate(FRAME);
    const Particle& p = system.GetParticles()[0];
    // The emitter's turn of 90 degrees points the rightward direction up, and its scale of 2
    // doubles the speed from 1 to 2 and the size from 0.5 to 1.
    EXPECT_NEAR(p.Velocity.x, 0.0f, 1e-5f);
    EXPECT_NEAR(p.Velocity.y, 2.0f, 1e-5f);
    EXPECT_FLOAT_EQ(p.StartSize, 1.0f);
}

// ---------------------------------------------------------------------------------------------
// In the frame

TEST_F(ParticleTest, AnActivatedEffectPlaysOnAwakeAndDeactivationClearsIt)
{
    SceneObject& object = SceneObject::Create("Sparkle");
    // Inactive before the component is added, so playing on awake waits until the seed, rate and
    // lifetime are set. Make is not used because it switches PlayOnAwake off.
    object.SetActive(false);
    auto& system = object.AddComponent<ParticleSystem>();
    system.SetRandomSeed(3);
    system.Rate = 60.0f;
    system.StartLifetime = 10.0f;
    m_Engine->Tick(5);
    EXPECT_EQ(system.GetParticleCount(), 0);
    object.SetActive(true);
    EXPECT_TRUE(system.IsPlaying());
    m_Engine->Tick(31); // Start, then 30 updates of one frame each
    EXPECT_NEAR(system.GetParticleCount(), 30, 1);
    object.SetActive(false);
    EXPECT_EQ(system.GetParticleCount(), 0);
    EXPECT_FALSE(system.IsPlaying());
}

TEST_F(ParticleTest, UnscaledTimeKeepsAnEffectRunningWhileTheGameIsPaused)
{
    auto& paused = Make("Paused");
    auto& unscaled = Make("Unscaled");
    unscaled.UnscaledTime = true;
    for (ParticleSystem* s : {&paused, &unscaled})
    {
        s->Rate = 60.0f;
        s->StartLifetime = 10.0f;
        s->Play();
    }
    Time::SetTimeScale(0.0f);
    m_Engine->Tick(31);
    // The time scale is shared by the whole process, so it is restored before the checks and later
    // tests run at normal speed.
    Time::SetTimeScale(1.0f);
    EXPECT_EQ(paused.GetParticleCount(), 0);
    EXPECT_NEAR(unscaled.GetParticleCount(), 30, 1);
}

TEST_F(ParticleTest, APrefabSystemReadsItsFields)
{
    // Covers both forms a range can take: a pair gives Min and Max, while the single startSpeed of
    // 3 sets both to 3. A pair of start colours also turns on RandomStartColor.
    auto tree = Prefab::Json::parse(R"({
        "name": "CoinTrailEffect",
        "components": [ { "type": "ParticleSystem", "fields": {
            "duration": 0.5, "loop": false, "playOnAwake": false,
            "startLifetime": [0.2, 0.4], "startSpeed": 3, "startSize": [0.1, 0.2],
            "startColor": ["#FFD700", "#FFFFFF"], "direction": 270, "spread": 30, "shapeRadius": 0.25,
            "gravity": [0, -2], "rate": 40, "bursts": [ { "time": 0, "count": 12 }, { "time": 0.25, "count": 4 } ],
            "maxParticles": 64, "sizeOverLifetime": [[0, 1], [1, 0]],
            "colorOverLifetime": [[0, "#FFFFFFFF"], [1, "#FFFFFF00"]],
            "simulationSpace": "World", "seed": 11, "unscaledTime": true, "sortingOrder": 5 } } ]
    })");
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "coin_trail.prefab");
    ASSERT_NE(object, nullptr);
    auto* system = object->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->GetDuration(), 0.5f);
    EXPECT_FALSE(system->Loop);
    EXPECT_FALSE(system->IsPlaying());
    EXPECT_FLOAT_EQ(system->StartLifetime.Min, 0.2f);
    EXPECT_FLOAT_EQ(system->StartLifetime.Max, 0.4f);
    EXPECT_FLOAT_EQ(system->StartSpeed.Min, 3.0f);
    EXPECT_FLOAT_EQ(system->StartSpeed.Max, 3.0f);
    EXPECT_TRUE(system->RandomStartColor);
    EXPECT_EQ(system->StartColor, Color::FromHex(0xFFD700));
    EXPECT_EQ(system->StartColorAlt, Color::White());
    EXPECT_FLOAT_EQ(system->Direction, 270.0f);
    EXPECT_EQ(system->Gravity, (Vec2{0.0f, -2.0f}));
    ASSERT_EQ(system->Bursts.size(), 2u);
    EXPECT_EQ(system->Bursts[1].Count, 4);
    EXPECT_EQ(system->MaxParticles, 64);
    EXPECT_FLOAT_EQ(system->SizeOverLifetime.Evaluate(0.5f), 0.5f);
    EXPECT_FLOAT_EQ(system->ColorOverLifetime.Evaluate(0.5f).a, 0.5f);
    EXPECT_EQ(system->SimulationSpace, ParticleSimulationSpace::World);
    EXPECT_TRUE(system->UnscaledTime);
    EXPECT_EQ(system->GetSortingOrder(), 5);
}

TEST_F(ParticleTest, BrokenFieldsAreLoggedAndKeepTheirDefaults)
{
    // Each field is wrong in its own way: text for a number, a burst without a count, a key
    // without a value, a colour that is not hex and an unknown space name.
    auto tree = Prefab::Json::parse(R"({
        "name": "Broken",
        "components": [ { "type": "ParticleSystem", "fields": {
            "startSize": "big", "bursts": [ { "time": 0 } ], "sizeOverLifetime": [[0]],
            "colorOverLifetime": [[0, "red"]], "simulationSpace": "Galaxy" } } ]
    })");
    // Opened before Instantiate, since the messages come while the fields are read.
    LogCapture log;
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "broken.prefab");
    ASSERT_NE(object, nullptr);
    auto* system = object->GetComponent<ParticleSystem>();
    ASSERT_NE(system, nullptr);
    EXPECT_FLOAT_EQ(system->StartSize.Min, 0.1f);
    EXPECT_TRUE(system->Bursts.empty());
    EXPECT_TRUE(system->SizeOverLifetime.Empty());
    EXPECT_TRUE(system->ColorOverLifetime.Empty());
    EXPECT_EQ(system->SimulationSpace, ParticleSimulationSpace::Local);
    // The quotes are part of the search, so each message has to name its field. One bad field must
    // not keep the others from being reported.
    for (const char* field : {"'startSize'", "'bursts'", "'sizeOverLifetime'", "'colorOverLifetime'", "'simulationSpace'"})
    {
        EXPECT_TRUE(log.Contains(field)) << field;
    }
}

// ---------------------------------------------------------------------------------------------
// Curves

struct CurveCase
{
    float Time;
    float Value;
};

TEST(FloatCurveTest, InterpolatesBetweenKeysAndHoldsTheEnds)
{
    const FloatCurve curve{{0.25f, 1.0f}, {0.75f, 3.0f}, {1.0f, 0.0f}};
    // Times before the first key and after the last take the nearest key's value. In between the
    // value is linear: 0.875 lies halfway from 3 to 0 and gives 1.5.
    const CurveCase cases[] = {{0.0f, 1.0f}, {0.25f, 1.0f}, {0.5f, 2.0f}, {0.75f, 3.0f}, {0.875f, 1.5f}, {1.0f, 0.0f}, {2.0f, 0.0f}};
    for (const CurveCase& c : cases)
    {
        EXPECT_FLOAT_EQ(curve.Evaluate(c.Time), c.Value) << "at " << c.Time;
    }
    // A curve without keys gives 1, so as a multiplier it leaves the particle size unchanged.
    EXPECT_FLOAT_EQ(FloatCurve{}.Evaluate(0.3f), 1.0f);
}

TEST(FloatCurveTest, KeysAddedOutOfOrderAreSorted)
{
    FloatCurve curve;
    curve.AddKey(1.0f, 10.0f);
    curve.AddKey(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(curve.Evaluate(0.3f), 3.0f);
}

TEST(ColorGradientTest, InterpolatesEveryChannel)
{
    const ColorGradient gradient{{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
    EXPECT_EQ(gradient.Evaluate(0.5f), Color(0.5f, 0.0f, 0.5f, 0.5f));
    EXPECT_EQ(gradient.Evaluate(-1.0f), Color(1, 0, 0, 1));
    // White is the neutral tint, so a system without a gradient keeps its start colours.
    EXPECT_EQ(ColorGradient{}.Evaluate(0.5f), Color::White());
}

// ---------------------------------------------------------------------------------------------
// Drawing

// A software renderer on a surface: 64 x 64 pixels showing view x and y in -4..4.
class ParticleDrawTest : public ParticleTest
{
protected:
    static constexpr int SIZE = 64;
    static constexpr float PIXELS_PER_UNIT = 8.0f;

    void SetUp() override
    {
        // The software renderer draws straight into this surface, so these tests need no window.
        m_Surface = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_RGBA32);
        ASSERT_NE(m_Surface, nullptr);
        SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(m_Surface);
        ASSERT_NE(renderer, nullptr);
        m_Device = std::make_unique<RenderDevice>(renderer);
    }
    void TearDown() override
    {
        // The device goes before the surface, because its renderer draws into the surface's
        // memory.
        m_Device.reset();
        SDL_FreeSurface(m_Surface);
    }
    // Draws through the given call and reads the pixels back.
    template <class Fn>
    Image DrawWith(Fn&& draw)
    {
        m_Device->Clear(Color::Black());
        // Maps a view point to pixels as (32 + 8x, 32 - 8y). The minus turns y over because pixel
        // rows count downwards: view (2, 1) lands on pixel (48, 24).
        Transform::Affine viewToTarget;
        viewToTarget.a = PIXELS_PER_UNIT;
        viewToTarget.d = -PIXELS_PER_UNIT;
        viewToTarget.tx = SIZE / 2.0f;
        viewToTarget.ty = SIZE / 2.0f;
        RenderContext context(*m_Device, nullptr, viewToTarget, SIZE, SIZE);
        draw(context);
        // Pushes out draws still waiting in the device, so that they are in the pixels read next.
        m_Device->Flush();
        Image image;
        // Not an ASSERT, since those return without a value and cannot be used in a function that
        // returns an image.
        EXPECT_TRUE(m_Device->ReadPixels(image));
        return image;
    }
    // One still particle of size 1 at the origin, red fading to transparent blue, halving in size.
    ParticleSystem& OneParticle()
    {
        ParticleSystem& system = Make();
        system.StartSpeed = 0.0f;
        system.StartSize = 1.0f;
        system.StartLifetime = 1.0f;
        system.Bursts = {{0.0f, 1}};
        system.SizeOverLifetime = FloatCurve{{0.0f, 1.0f}, {1.0f, 0.0f}};
        system.ColorOverLifetime = ColorGradient{{0.0f, Color(1, 0, 0, 1)}, {1.0f, Color(0, 0, 1, 0)}};
        system.Play();
        system.Simulate(FRAME);
        return system;
    }

    SDL_Surface* m_Surface = nullptr;
    std::unique_ptr<RenderDevice> m_Device;
};

TEST_F(ParticleDrawTest, ParticlesAreQuadsSizedAndTintedByTheirAge)
{
    ParticleSystem& system = OneParticle();
    Image young = DrawWith([&](RenderContext& c) { system.Draw(c); });
    // Size 1 = 8 pixels around the centre (32, 32), pure red.
    EXPECT_EQ(young.At(32 + 3, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(young.At(32 + 6, 32).r, 0);

    system.Simulate(0.5f - FRAME); // half its life: half the size, half-way colour and alpha
    Image older = DrawWith([&](RenderContext& c) { system.Draw(c); });
    const Rgba8 middle = older.At(32, 32);
    // Half red at half alpha is 0.25 × 255, about 64. The particle was at age 0 after the first
    // frame and is now about one frame short of half its life, which the tolerance covers.
    EXPECT_NEAR(middle.r, 64, 4); // (0.5 red) × 0.5 alpha over black
    EXPECT_NEAR(middle.b, 64, 4);
    EXPECT_EQ(older.At(32 + 3, 32).r, 0); // outside the 4-pixel square now
}

TEST_F(ParticleDrawTest, AHostedSystemIsDrawnOnlyByItsHostWhereTheHostPlacesIt)
{
    ParticleSystem& system = OneParticle();
    // From here on Draw leaves the particles out and only DrawParticles shows them, so they do not
    // appear twice.
    system.SetDrawnByHost(true);
    Image byCamera = DrawWith([&](RenderContext& c) { system.Draw(c); });
    EXPECT_EQ(byCamera.At(32, 32).r, 0);

    Transform::Affine shifted;
    shifted.tx = 2.0f; // the host puts it 2 units to the right
    Image byHost = DrawWith([&](RenderContext& c) { system.DrawParticles(c, shifted, 0.5f); });
    // The centre stays black because the host's transform decides the place: 2 units at 8 pixels
    // each put the square 16 pixels to the right.
    EXPECT_EQ(byHost.At(32, 32).r, 0);
    EXPECT_NEAR(byHost.At(32 + 16, 32).r, 128, 2); // red at the host's alpha
}

} // namespace
