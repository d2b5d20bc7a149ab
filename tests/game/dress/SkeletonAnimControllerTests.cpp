// The game's handle on a skeleton: playing, queueing, completion, stopping and its log lines, in the
// scene and on a canvas.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "game/app/SingletonRegistry.h"
#include "game/dress/SkeletonAnimController.h"
#include "tests/engine/EngineFixture.h"

namespace vorta
{

namespace
{
// Turns the seconds given to RunFor into engine frames.
constexpr int FRAMES_PER_SECOND = 60;

// A brush with a one-second "Hit" and a half-second "Idle"; its bristles slot swaps pictures.
constexpr const char* BRUSH = R"({
  "bones": [ { "name": "root" }, { "name": "handle", "parent": "root", "y": 10 } ],
  "slots": [ { "name": "bristles", "bone": "handle", "attachment": "dry" } ],
  "skins": { "default": { "bristles": { "dry": { "width": 4, "height": 4 }, "wet": { "width": 4, "height": 4 } } },
             "pink": { "bristles": { "dry": { "sprite": "dry_pink", "width": 4, "height": 4 } } } },
  "animations": {
    "Hit": { "duration": 1.0, "bones": { "handle": { "rotate": [ { "time": 0, "value": 0 }, { "time": 1, "value": 60 } ] } } },
    "Idle": { "duration": 0.5 }
  }
})";

// Shares one parsed brush between a scene skeleton and a canvas skeleton. The controllers report
// completions into m_Completed, so a test plays something, runs frames and then reads which names
// arrived and in what order.
class SkeletonAnimControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>();
        // Answers any sprite name with a white 4x4 picture, so the brush needs no image files. It
        // is set before the data is parsed, so it is in place whenever an attachment asks for its
        // picture.
        orbis::SpriteResolver::SetHook([](std::string_view name) -> std::shared_ptr<orbis::Sprite> {
            auto texture = orbis::Texture::FromImage(orbis::Image(4, 4, orbis::Rgba8{255, 255, 255, 255}), std::string(name));
            return orbis::Sprite::FromTexture(texture, std::string(name));
        });
        m_Data = orbis::SkeletonData::Parse(BRUSH, "test/Brush");
        // A fatal failure here makes GoogleTest skip the test body, so no test goes on with null
        // data; TearDown still runs.
        ASSERT_NE(m_Data, nullptr);
    }
    void TearDown() override
    {
        // The hook is shared by the whole process and would otherwise answer lookups in later
        // tests.
        orbis::SpriteResolver::SetHook({});
        m_Engine.reset();
        SingletonRegistry::ResetAllForTests();
    }
    // A node with a scene skeleton (or a UI one) and the controller, set up as a prefab would be.
    SkeletonAnimController& MakeScene()
    {
        auto& object = orbis::SceneObject::Create("Kinet_Brush");
        m_Scene = &object.AddComponent<orbis::SkeletonAnimation>();
        m_Scene->SetSkeletonData(m_Data);
        // Added after the skeleton, because the controller looks for the animation on its node
        // when it wakes.
        auto& controller = object.AddComponent<SkeletonAnimController>();
        // The handler captures the fixture, which outlives the engine: TearDown resets the engine
        // while m_Completed still exists.
        controller.OnAnimationCompleted = [this](const std::string& name) { m_Completed.push_back(name); };
        return controller;
    }
    SkeletonAnimController& MakeUI()
    {
        auto& object = orbis::SceneObject::Create("Kinet_Gift");
        object.AddComponent<orbis::RectTransform>();
        // The canvas counterpart of the scene skeleton; here too the skeleton and its data come
        // before the controller.
        m_UI = &object.AddComponent<orbis::SkeletonGraphic>();
        m_UI->SetSkeletonData(m_Data);
        auto& controller = object.AddComponent<SkeletonAnimController>();
        controller.OnAnimationCompleted = [this](const std::string& name) { m_Completed.push_back(name); };
        return controller;
    }
    // The cast drops a part of a frame and the extra frame carries the run just past the asked
    // time: 0.5 seconds is 31 frames and 1.0 second is 61, so an animation of exactly that length
    // has ended.
    void RunFor(double seconds) { m_Engine->Tick(static_cast<int>(seconds * FRAMES_PER_SECOND) + 1); }

    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
    std::shared_ptr<orbis::SkeletonData> m_Data;
    // Stays null until MakeScene runs, so a test that only calls MakeUI must not use it. The same
    // holds the other way round for m_UI.
    orbis::SkeletonAnimation* m_Scene = nullptr;
    orbis::SkeletonGraphic* m_UI = nullptr;
    std::vector<std::string> m_Completed;
};

TEST_F(SkeletonAnimControllerTest, FindsTheAnimationOnItsNodeWhenItWakes)
{
    SkeletonAnimController& scene = MakeScene();
    EXPECT_EQ(scene.GetAnim(), m_Scene);
    EXPECT_EQ(scene.GetGraphic(), nullptr);
    EXPECT_FALSE(scene.IsOnUI());
    // Both nodes now exist at once, so each controller must have found the skeleton on its own
    // node.
    SkeletonAnimController& ui = MakeUI();
    EXPECT_EQ(ui.GetGraphic(), m_UI);
    EXPECT_TRUE(ui.IsOnUI());
}

TEST_F(SkeletonAnimControllerTest, APlayedAnimationReportsItsCompletionOnceWithItsName)
{
    SkeletonAnimController& controller = MakeScene();
    controller.PlayAnimation("Hit", false);
    EXPECT_EQ(controller.GetCurrentAnimationName(), "Hit");
    EXPECT_FALSE(controller.IsCompleted());
    RunFor(0.5);
    EXPECT_TRUE(m_Completed.empty());
    // 31 frames have passed and 37 more make 68, which is beyond the 60 frames of "Hit".
    RunFor(0.6);
    EXPECT_TRUE(controller.IsCompleted());
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Hit"}));
    controller.PlayAnimation("Idle", false);
    RunFor(0.6);
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Hit", "Idle"}));
    // Plays straight on the state, past the controller. This third play also ends, but nothing may
    // be added to the list, since the controller hooked up no handler for it.
    m_Scene->GetState()->SetAnimation(0, "Idle", false);
    RunFor(0.6);
    EXPECT_EQ(m_Completed.size(), 2u) << "the handler dropped itself after its call";
}

TEST_F(SkeletonAnimControllerTest, ALoopingPlayNeverReportsACompletion)
{
    SkeletonAnimController& controller = MakeScene();
    controller.PlayAnimation("Idle", true);
    // Long enough for the half-second "Idle" to come round several times, so a report per loop
    // would show up here.
    RunFor(2.0);
    EXPECT_TRUE(m_Completed.empty());
    EXPECT_FALSE(controller.IsAnimationCompleted());
}

TEST_F(SkeletonAnimControllerTest, AttachingQueuesAfterTheCurrentAnimation)
{
    SkeletonAnimController& controller = MakeScene();
    controller.PlayAnimation("Hit", false, false);
    // The last argument is false, so this play queues behind "Hit" instead of replacing it.
    controller.PlayAnimation("Idle", true, false);
    // 55 frames are still inside "Hit"; the 13 that follow make 68 and cross into "Idle".
    RunFor(0.9);
    EXPECT_EQ(controller.GetCurrentAnimationName(), "Hit");
    RunFor(0.2);
    EXPECT_EQ(controller.GetCurrentAnimationName(), "Idle");
    // The one entry comes from the end of "Hit", as "Idle" has only just begun. It reads "Idle"
    // because the handler reports the name remembered at that moment, which the second call had
    // already overwritten.
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Idle"})) << "the remembered name is the last one played";
}

// A name nobody has and the line each way of playing logs.
struct MissingCase
{
    const char* Name;
    bool OnUI;
    // Picks PlayAnimationOnUI instead of PlayAnimation; the cases set it only together with OnUI.
    bool ThroughPlayOnUI;
    // Searched for in the captured log, so it has to match the game's text to the letter.
    const char* Line;
};

void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.Name; }

// Takes the parameter through WithParamInterface because the fixture already derives from Test;
// TestWithParam would bring in a second Test base.
class MissingAnimation : public SkeletonAnimControllerTest, public ::testing::WithParamInterface<MissingCase>
{
};

TEST_P(MissingAnimation, IsLoggedWithTheGamesTextAndPlaysNothing)
{
    // Opened before the controller is made, so lines logged from there on are caught.
    orbis::LogCapture log;
    SkeletonAnimController& controller = GetParam().OnUI ? MakeUI() : MakeScene();
    if (GetParam().ThroughPlayOnUI)
        controller.PlayAnimationOnUI("Dance", false);
    else
        controller.PlayAnimation("Dance", false, false);
    EXPECT_TRUE(log.Contains(GetParam().Line));
    EXPECT_EQ(controller.GetCurrentAnimationName(), "");
}

// PlayAnimation logs the same line in the scene and on the canvas, while PlayAnimationOnUI has a
// text of its own.
INSTANTIATE_TEST_SUITE_P(
    Lines, MissingAnimation,
    ::testing::Values(MissingCase{"InTheScene", false, false, "Kinet can not find anim name: Dance"},
                      MissingCase{"OnTheCanvas", true, false, "Kinet can not find anim name: Dance"},
                      MissingCase{"ThroughPlayAnimationOnUI", true, true, "未能找到名为 Dance的动画 ！"}),
    [](const ::testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.Name); });

TEST_F(SkeletonAnimControllerTest, StoppingReturnsToTheSetUpPoseWithNoTracks)
{
    SkeletonAnimController& controller = MakeScene();
    controller.PlayAnimation("Hit", false);
    // Moves the slot away from its set-up picture "dry", so the check after the stop has something
    // to undo.
    controller.ChangeAttachment("bristles", "wet");
    RunFor(0.5);
    // The handle must have turned by now, or the zero after the stop would prove nothing.
    ASSERT_GT(m_Scene->GetSkeleton()->FindBone("handle")->Rotation, 0.0f);
    controller.StopAnimations();
    EXPECT_FLOAT_EQ(m_Scene->GetSkeleton()->FindBone("handle")->Rotation, 0.0f);
    EXPECT_EQ(m_Scene->GetSkeleton()->FindSlot("bristles")->AttachmentName, "dry");
    EXPECT_EQ(m_Scene->GetState()->GetCurrent(0), nullptr);
    EXPECT_EQ(controller.GetCurrentAnimationName(), "");
    // More than the half second "Hit" had left, so a completion that was still pending would have
    // fired.
    RunFor(1.0);
    EXPECT_TRUE(m_Completed.empty()) << "a stopped play does not complete";
}

TEST_F(SkeletonAnimControllerTest, SkinAttachmentSortOrderAlphaAndMaterialsReachTheSceneSkeleton)
{
    SkeletonAnimController& controller = MakeScene();
    controller.ChangeSkin("pink");
    // The pink skin maps "dry" to the sprite "dry_pink"; the folder in front comes from the name
    // the data was parsed under, "test/Brush".
    EXPECT_EQ(m_Scene->GetSkeleton()->FindSlot("bristles")->Attachment->SpriteName, "test/dry_pink");
    // The pink skin has no "wet", so the attachment read further down has to come from the default
    // skin.
    controller.ChangeAttachment("bristles", "wet");
    EXPECT_EQ(m_Scene->GetSkeleton()->FindSlot("bristles")->AttachmentName, "wet");
    controller.ChangeSortOrder(12);
    EXPECT_EQ(m_Scene->GetSortingOrder(), 12);
    controller.SetAlpha(0.25f);
    EXPECT_FLOAT_EQ(m_Scene->GetSkeleton()->GetColor().a, 0.25f);
    auto original = m_Scene->GetSkeleton()->FindSlot("bristles")->Attachment->Picture->GetTexture();
    auto replacement = orbis::Texture::FromImage(orbis::Image(4, 4), "replacement");
    // The two lists are matched by position: the texture in the first gives way to the one at the
    // same place in the second.
    controller.ChangeSkeletonMaterials({original}, {replacement});
    EXPECT_EQ(m_Scene->GetMaterialOverrides().Find(original.get()), replacement);
    auto second = orbis::Texture::FromImage(orbis::Image(4, 4), "second");
    controller.ChangeSkeletonMaterials({original}, {second});
    EXPECT_EQ(m_Scene->GetMaterialOverrides().Find(original.get()), second) << "a pair is replaced, not added twice";
}

TEST_F(SkeletonAnimControllerTest, TheSceneFadeTweensTheRenderersAlpha)
{
    SkeletonAnimController& controller = MakeScene();
    controller.DoFade(0.0f, 0.5f);
    RunFor(0.6);
    // The fade is read from the component's own colour, whereas SetAlpha shows up in the colour of
    // the skeleton inside it.
    EXPECT_FLOAT_EQ(m_Scene->GetColor().a, 0.0f);
}

TEST_F(SkeletonAnimControllerTest, TheCanvasColourPauseAndFadeWorkOnTheUIAnimation)
{
    SkeletonAnimController& controller = MakeUI();
    // Only red, green and blue are taken over: the 0.2 is dropped and the alpha stays at 1.
    controller.ChangeColorOnUI(orbis::Color(1.0f, 0.0f, 0.0f, 0.2f));
    EXPECT_EQ(controller.GetColorOnUI(), orbis::Color(1.0f, 0.0f, 0.0f, 1.0f)) << "the alpha is kept";
    EXPECT_TRUE(controller.IsTransparent()) << "the game's name: true while the alpha is above 0";
    // No frames run before the check, so the new alpha has to be there when the call returns.
    controller.FadeOnUI(0.0f, 0.0f);
    EXPECT_FLOAT_EQ(controller.GetColorOnUI().a, 0.0f) << "a zero duration fades at once";
    EXPECT_FALSE(controller.IsTransparent());
    controller.FadeOnUI(1.0f, 0.5f);
    RunFor(0.6);
    EXPECT_FLOAT_EQ(controller.GetColorOnUI().a, 1.0f);
    // The tween ignores the target's alpha as well: 0 is passed, but the 1 reached by the fade
    // remains.
    controller.ChangeColorTweenOnUI(orbis::Color(0.0f, 0.0f, 1.0f, 0.0f), 0.5f);
    RunFor(0.6);
    EXPECT_EQ(controller.GetColorOnUI(), orbis::Color(0.0f, 0.0f, 1.0f, 1.0f));

    controller.PlayAnimationOnUI("Hit", false);
    controller.PauseAnimationOnUI(true);
    EXPECT_TRUE(controller.IsAnimationOnUIPause());
    // Twice the length of "Hit", so the animation would have ended if paused time counted.
    RunFor(2.0);
    EXPECT_FALSE(controller.IsAnimationCompleted());
    controller.PauseAnimationOnUI(false);
    // 67 frames after the pause are enough to play "Hit" from its start to its end.
    RunFor(1.1);
    EXPECT_TRUE(controller.IsAnimationCompleted());
    EXPECT_EQ(m_Completed, (std::vector<std::string>{"Hit"}));
}

TEST_F(SkeletonAnimControllerTest, HoldingInTheLastFrameAndResettingToTheStart)
{
    SkeletonAnimController& controller = MakeScene();
    // Played as a loop on purpose: the hold has to end the looping as well.
    controller.PlayAnimation("Hit", true);
    RunFor(0.3);
    controller.PuaseAnimationInLast();
    // Without the hold the loop would stand at about 50 of its 60 frames, well short of the last
    // key's 60 degrees.
    RunFor(0.5);
    EXPECT_NEAR(m_Scene->GetSkeleton()->FindBone("handle")->Rotation, 60.0f, 1e-2f) << "the last frame";
    EXPECT_TRUE(controller.IsCompleted());
    controller.ResetToStart();
    // The reset empties the track as well as restoring the pose, which is why the completion check
    // below has nothing playing.
    EXPECT_EQ(m_Scene->GetState()->GetCurrent(0), nullptr);
    EXPECT_FLOAT_EQ(m_Scene->GetSkeleton()->FindBone("handle")->Rotation, 0.0f);
    EXPECT_TRUE(controller.IsAnimationCompleted()) << "nothing playing counts as completed";
}

TEST_F(SkeletonAnimControllerTest, TheDurationComesFromTheDataAndIsZeroForUnknownNames)
{
    SkeletonAnimController& scene = MakeScene();
    EXPECT_FLOAT_EQ(scene.GetAnimationDuration("Hit"), 1.0f);
    EXPECT_FLOAT_EQ(scene.GetAnimationDuration("Idle"), 0.5f);
    EXPECT_FLOAT_EQ(scene.GetAnimationDuration("Dance"), 0.0f);
    // A controller on a node without a skeleton has no data to ask and must answer 0 as well.
    auto& bare = orbis::SceneObject::Create("Bare");
    EXPECT_FLOAT_EQ(bare.AddComponent<SkeletonAnimController>().GetAnimationDuration("Hit"), 0.0f);
}

} // namespace
} // namespace vorta
