/*
 * Drives panels, buttons, the event responder and the sliding unit by hand: pointer handlers are
 * called directly, frames are stepped with Tick, and the resulting state is read back. PanelTest
 * adds an audio manager and a recording panel to the UI fixture, and UnitTest builds its small
 * hierarchy on top of that. A panel's show or hide routine runs up to its first wait as soon as it
 * is called, so the tests check the journal once before RunToEnd and the final state after it. The
 * clickable gate is static and shared by all panels, so tests that check it close it first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerEventData.h"
#include "engine/tween/Sequence.h"
#include "game/res/AudioManager.h"
#include "game/ui/EventResponser.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIUnitBase.h"
#include "tests/game/ui/UITestSupport.h"

namespace vorta::uitest
{

namespace
{
// One default event serves all handler calls; what matters here is which handler is called and in
// what order, not where the pointer is.
const orbis::PointerEventData POINTER{};

// The audio manager with the effect channel and the shipped table, so the protocol's sounds can be seen.
class PanelTest : public UITest
{
protected:
    // The base goes first because it provides m_UI, under whose scene root the panel is placed.
    void SetUp() override
    {
        UITest::SetUp();
        ASSERT_TRUE(orbis::AudioDevice::Instance().Open());
        orbis::SceneObject& audioObject = orbis::SceneObject::Create("AudioManager");
        m_Sound = &orbis::SceneObject::Create("SoundAudio", &audioObject.GetTransform()).AddComponent<orbis::AudioSource>();
        m_Audio = &audioObject.AddComponent<AudioManager>();
        m_Audio->SoundAudio = m_Sound;
        // The shipped table with the clips the build synthesised.
        m_Audio->SetAudioResource(
            AudioSet::LoadResource("Config/AudioSet", {std::string(VORTA_BINARY_DIR) + "/StreamingAssets/Audio"}));
        // Both initialise calls come after the effect channel and the table have been set on the
        // manager.
        m_Audio->InitializeAudios();
        m_Audio->InitializeAudioSetting();
        // The tests compare the channel's clip with the table's clip. If both were null that
        // comparison would pass without any sound, so a missing clip stops the test here.
        ASSERT_NE(m_Audio->FindSound(AudioDefine::OpenUI)->clip, nullptr);

        orbis::SceneObject& object = orbis::SceneObject::Create("TestPanel", &m_UI->GetSceneUIRoot()->GetTransform());
        object.AddComponent<orbis::RectTransform>();
        orbis::SceneObject& scaleRoot = orbis::SceneObject::Create("ScaleRoot", &object.GetTransform());
        m_ScaleRoot = &scaleRoot.AddComponent<orbis::RectTransform>();
        m_Panel = &object.AddComponent<RecordingPanel>();
        m_Panel->ScaleRoot = m_ScaleRoot;
        // Left switched off, so that a panel found active later was switched on by the show
        // itself.
        object.SetActive(false);
        // Cleared last, so the tests see only entries written by their own calls and can compare
        // the whole journal.
        Journal().clear();
    }
    void TearDown() override
    {
        // Closed before the base fixture is taken down, the reverse of the order in SetUp.
        orbis::AudioDevice::Instance().Close();
        UITest::TearDown();
    }

    // Makes only the rectangle and the image. Each test adds the button or responder itself,
    // because the wiring is what it examines.
    orbis::SceneObject& MakeButtonObject(const std::string& name, orbis::Transform* parent = nullptr)
    {
        orbis::SceneObject& object = orbis::SceneObject::Create(name, parent);
        object.AddComponent<orbis::RectTransform>();
        object.AddComponent<orbis::UIImage>();
        return object;
    }

    // Plain pointers to components owned by their scene objects; the fixture does not delete them.
    AudioManager* m_Audio = nullptr;
    orbis::AudioSource* m_Sound = nullptr;
    orbis::RectTransform* m_ScaleRoot = nullptr;
    RecordingPanel* m_Panel = nullptr;
};
} // namespace

// --- the show and hide protocols ---

TEST_F(PanelTest, ShowingPlaysTheOpenSoundResetsFillsPushesThenAnimatesAndOpensTheGate)
{
    // Closed beforehand, so the open gate at the end can only come from the finished show.
    UIManager::IsUIClickable = false;
    orbis::Routine show = m_Panel->ShowUI_Co();
    // No frame has been stepped yet, so all four steps happen inside the call, with the reset
    // before the panel is filled and the animation last.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"ShowStart:TestPanel", "Reset:TestPanel", "Ready:TestPanel",
                                                    "PerformShow:TestPanel"}));
    EXPECT_EQ(m_Sound->GetClip(), m_Audio->FindSound(AudioDefine::OpenUI)->clip);
    EXPECT_TRUE(m_Panel->GetSceneObject().IsActiveSelf()) << "visible while it animates";
    // The panel is on the stack before its animation ends, while the gate is still closed.
    EXPECT_EQ(m_UI->GetActivedUIStack(), (std::vector<BaseUI*>{m_Panel}));
    EXPECT_FALSE(UIManager::IsUIClickable);
    ASSERT_TRUE(RunToEnd(show));
    EXPECT_TRUE(UIManager::IsUIClickable);

    // Showing again while on top does not push it twice.
    orbis::Routine again = m_Panel->ShowUI_Co();
    ASSERT_TRUE(RunToEnd(again));
    // The stack would hold the same panel twice if showing did not check for it.
    EXPECT_EQ(m_UI->GetActivedUIStack().size(), 1u);
}

TEST_F(PanelTest, HidingAnimatesWhileVisibleThenPlaysTheCloseSoundPopsAndResets)
{
    // The hide needs a panel that is really shown and on the stack, so a full show runs first. It
    // also opens the gate and fills the journal, which is why both are set back afterwards.
    orbis::Routine show = m_Panel->ShowUI_Co();
    ASSERT_TRUE(RunToEnd(show));
    Journal().clear();
    UIManager::IsUIClickable = false;
    orbis::Routine hide = m_Panel->HideUI_Co();
    // The recorded name tells that the panel was still active when its hide animation began;
    // switching it off earlier would make the animation invisible.
    EXPECT_EQ(Journal(), (std::vector<std::string>{"HideStart:TestPanel", "PerformHideVisible:TestPanel"}));
    EXPECT_NE(m_Sound->GetClip(), m_Audio->FindSound(AudioDefine::CloseUI)->clip) << "the sound comes after the animation";
    ASSERT_TRUE(RunToEnd(hide));
    // Only the last entry is compared: the reset must come after everything else, so the contents
    // do not change while the panel can still be seen.
    EXPECT_EQ(Journal().back(), "Reset:TestPanel");
    EXPECT_EQ(m_Sound->GetClip(), m_Audio->FindSound(AudioDefine::CloseUI)->clip);
    EXPECT_FALSE(m_Panel->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(m_UI->GetActivedUIStack().empty());
    EXPECT_TRUE(UIManager::IsUIClickable);
}

TEST_F(PanelTest, TheScaleSequenceGrowsAndShrinksTheScaleRootExactly)
{
    // Set to zero by hand, so the growth has a known start.
    m_ScaleRoot->SetLocalScale(orbis::Vec3{0.0f, 0.0f, 0.0f});
    orbis::Sequence grow = m_Panel->Scale(true);
    // After 6 frames the scale is still between its ends; 6 + 8 = 14 frames are enough to finish.
    Tick(6);
    EXPECT_GT(m_ScaleRoot->GetLocalScale().x, 0.0f);
    EXPECT_LT(m_ScaleRoot->GetLocalScale().x, 1.0f);
    Tick(8);
    // Compared exactly and not nearly: the last step must land on the target and leave no rounding
    // rest.
    EXPECT_EQ(m_ScaleRoot->GetLocalScale(), orbis::Vec3::One());
    EXPECT_FALSE(grow.IsActive());
    // The returned sequence is dropped here and the tween still runs to its end, so callers need
    // not keep it alive.
    m_Panel->Scale(false);
    Tick(14);
    EXPECT_EQ(m_ScaleRoot->GetLocalScale(), (orbis::Vec3{0.0f, 0.0f, 0.0f}));

    // Without a scale root the sequence is empty and completes at its first step.
    m_Panel->ScaleRoot.Reset();
    orbis::Sequence empty = m_Panel->Scale(true);
    // A missing root gives a sequence of length zero, not an error, so callers can wait on it
    // without a check of their own.
    EXPECT_EQ(empty.Duration(), 0.0f);
    Tick();
    EXPECT_FALSE(empty.IsActive());
}

TEST_F(PanelTest, APanelWithoutAScaleRootStillShows)
{
    m_Panel->ScaleRoot.Reset();
    // A panel whose show waits for its (empty) scale sequence, as most panels do.
    class ScalingPanel final : public PanelBase
    {
    protected:
        orbis::Routine PerformShow_Co() override
        {
            orbis::Sequence grow = ScaleForShowOrHide_Seq(true);
            // This wait is the point of the test: if an empty sequence never reported its
            // completion, the show would hang here and the gate would stay closed.
            co_await grow.Completion();
        }
    };
    orbis::SceneObject& object = orbis::SceneObject::Create("Bare", &m_UI->GetSceneUIRoot()->GetTransform());
    auto& panel = object.AddComponent<ScalingPanel>();
    UIManager::IsUIClickable = false;
    orbis::Routine show = panel.ShowUI_Co();
    // The small limit makes a show that waits too long on the empty sequence fail at once.
    ASSERT_TRUE(RunToEnd(show, 3));
    EXPECT_TRUE(UIManager::IsUIClickable);
    EXPECT_TRUE(object.IsActiveSelf());
}

TEST_F(PanelTest, TheFadeSequenceKeepsEachColourAndEndsOnTheExactAlpha)
{
    orbis::SceneObject& a = orbis::SceneObject::Create("A", &m_Panel->GetTransform());
    orbis::SceneObject& b = orbis::SceneObject::Create("B", &m_Panel->GetTransform());
    auto& red = a.AddComponent<orbis::UIImage>();
    auto& text = b.AddComponent<orbis::Text>();
    // The two start from different alphas, 0.3 and 0, and must both end on 1. Only the text, which
    // starts at 0, is checked midway.
    red.SetColor({1.0f, 0.0f, 0.0f, 0.3f});
    text.SetColor({0.2f, 0.4f, 0.6f, 0.0f});
    m_Panel->FadeList = {&red, &text};
    m_Panel->Fade(true);
    Tick(6);
    EXPECT_GT(text.GetColor().a, 0.0f);
    EXPECT_LT(text.GetColor().a, 1.0f);
    Tick(8);
    // The whole colour is compared, so a fade that touched red, green or blue would fail as well.
    EXPECT_EQ(red.GetColor(), (orbis::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_EQ(text.GetColor(), (orbis::Color{0.2f, 0.4f, 0.6f, 1.0f}));
    m_Panel->Fade(false);
    Tick(14);
    EXPECT_EQ(red.GetColor().a, 0.0f);
    EXPECT_EQ(text.GetColor().a, 0.0f);

    m_Panel->FadeList.clear();
    // An empty list behaves like the missing scale root: a sequence of length zero.
    EXPECT_EQ(m_Panel->Fade(true).Duration(), 0.0f);
}

// --- buttons ---

TEST_F(PanelTest, AOneShotActionRunsBeforeTheActionOnceThenOnlyTheAction)
{
    orbis::SceneObject& object = MakeButtonObject("Button");
    auto& button = object.AddComponent<ReactiveButton>();
    std::vector<std::string> calls;
    button.SetClick([&calls] { calls.push_back("action"); }, &object.GetTransform());
    // The extra action is used up by the first click. Two clicks therefore give "once", "action"
    // and then "action" alone.
    button.SetTempActionOnClick([&calls] { calls.push_back("once"); });
    button.OnPointerClick(POINTER);
    button.OnPointerClick(POINTER);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "action", "action"}));
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 2) << "each click layers the click sound";

    // Wiring again replaces the action; the toolkit's interactable flag does not stop a click.
    button.Interactable = false;
    button.SetClick([&calls] { calls.push_back("other"); }, &object.GetTransform(), false);
    button.OnPointerClick(POINTER);
    EXPECT_EQ(calls.back(), "other");
    // The count stays at the 2 voices of the earlier clicks, because the last SetClick passed
    // false for the sound.
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 2) << "no sound when asked for none";
}

TEST_F(PanelTest, PressingShrinksAndGreysDraggingOffRestoresWithoutFiring)
{
    orbis::SceneObject& object = MakeButtonObject("Button");
    auto& button = object.AddComponent<ReactiveButton>();
    auto* image = object.GetComponent<orbis::UIImage>();
    int fired = 0;
    button.SetClick([&fired] { ++fired; }, &object.GetTransform());
    button.OnPointerDown(POINTER);
    // The press takes effect inside the handler, before any frame is stepped.
    EXPECT_EQ(object.GetTransform().GetLocalScale(), (orbis::Vec3{0.97f, 0.97f, 0.97f}));
    EXPECT_EQ(image->GetTintMultiplier(), (orbis::Color{0.5f, 0.5f, 0.5f, 1.0f}));
    Tick(2);
    EXPECT_EQ(image->GetTintMultiplier(), (orbis::Color{0.5f, 0.5f, 0.5f, 1.0f})) << "the toolkit's tint stays out";
    button.OnPointerExit(POINTER);
    // The exit has already restored the button, so the release that follows must change nothing
    // more.
    button.OnPointerUp(POINTER);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), orbis::Vec3::One());
    EXPECT_EQ(image->GetTintMultiplier(), orbis::Color::White());
    // Pressing, leaving and releasing never run the action; only OnPointerClick does, and it is
    // not called in this test.
    EXPECT_EQ(fired, 0);

    // Without a colour transition only the scale moves; without a feedback node nothing does.
    button.TransitionMode = orbis::Button::Transition::None;
    button.OnPointerDown(POINTER);
    EXPECT_EQ(image->GetTintMultiplier(), orbis::Color::White());
    button.OnPointerUp(POINTER);
    // Wiring again with a null node takes the press feedback away.
    button.SetClick([&fired] { ++fired; }, nullptr);
    button.OnPointerDown(POINTER);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), orbis::Vec3::One());
    button.OnPointerUp(POINTER);
}

TEST_F(PanelTest, AButtonHiddenWhilePressedComesBackAtItsSize)
{
    orbis::SceneObject& object = MakeButtonObject("Button");
    auto& button = object.AddComponent<ReactiveButton>();
    button.SetClick([] {}, &object.GetTransform());
    button.OnPointerDown(POINTER);
    // The object is switched off with no release or exit sent, so the button has to restore its
    // scale itself when it is disabled. Otherwise it would come back at 0.97.
    object.SetActive(false);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), orbis::Vec3::One());
}

TEST_F(PanelTest, ClickDownFiresOnPressAndNotAgainOnClick)
{
    orbis::SceneObject& object = MakeButtonObject("Item");
    auto& button = object.AddComponent<ReactiveButton>();
    std::vector<std::string> calls;
    button.SetClickDown([&calls] { calls.push_back("pressed"); }, &object.GetTransform());
    // The one-shot action belongs to whichever event fires the button, here the press, and still
    // runs before the main action.
    button.SetTempActionOnClick([&calls] { calls.push_back("once"); });
    button.OnPointerDown(POINTER);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "pressed"}));
    EXPECT_EQ(object.GetTransform().GetLocalScale(), (orbis::Vec3{0.97f, 0.97f, 0.97f}));
    button.OnPointerUp(POINTER);
    button.OnPointerClick(POINTER);
    // Still the two entries from the press: neither the release nor the click adds a third.
    EXPECT_EQ(calls.size(), 2u);
    EXPECT_EQ(object.GetTransform().GetLocalScale(), orbis::Vec3::One());
}

TEST_F(PanelTest, ATileClickLiftsTheNodeAndPutsItBackInItsPlace)
{
    orbis::SceneObject& row = orbis::SceneObject::Create("Row");
    row.AddComponent<orbis::RectTransform>();
    orbis::SceneObject& lift = orbis::SceneObject::Create("Lift");
    lift.AddComponent<orbis::RectTransform>();
    MakeButtonObject("First", &row.GetTransform());
    // Placed between two siblings on purpose. Its index is 1, so putting it back at the front
    // would give 0 and at the end 2, and both would be noticed.
    orbis::SceneObject& tile = MakeButtonObject("Tile", &row.GetTransform());
    MakeButtonObject("Last", &row.GetTransform());
    auto& button = tile.AddComponent<ReactiveButton>();
    int clicks = 0;
    // The tile takes the scale 1.2 while it is held and 1.0 once it is put back; the last argument
    // is the node it hangs under in between.
    button.SetTileClick([&clicks] { ++clicks; }, 1.2f, 1.0f, &tile.GetTransform(), &lift.GetTransform());
    button.OnPointerDown(POINTER);
    EXPECT_TRUE(button.IsDown());
    EXPECT_EQ(tile.GetParent(), &lift);
    EXPECT_EQ(tile.GetTransform().GetLocalScale(), (orbis::Vec3{1.2f, 1.2f, 1.2f}));
    // Leaving ends the press, so the tile returns to its row without waiting for the release.
    button.OnPointerExit(POINTER);
    EXPECT_EQ(tile.GetParent(), &row);
    EXPECT_EQ(tile.GetTransform().GetSiblingIndex(), 1);
    EXPECT_EQ(tile.GetTransform().GetLocalScale(), orbis::Vec3::One());
    // Only while down does a release put it back.
    button.OnPointerUp(POINTER);
    EXPECT_EQ(tile.GetParent(), &row);
    // The click still fires once after the tile has been put back.
    button.OnPointerClick(POINTER);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PanelTest, TheResponderGivesPressFeedbackOnlyWithAScaleNode)
{
    orbis::SceneObject& item = MakeButtonObject("Choice");
    int clicks = 0;
    std::vector<std::string> extra;
    EventResponser::SetClick(item, nullptr, [&clicks] { ++clicks; });
    EventResponser& responser = EventResponser::Get(item);
    EXPECT_EQ(&EventResponser::Get(item.GetTransform()), &responser) << "one responder per object";
    responser.OnPointerDown(POINTER);
    EXPECT_EQ(item.GetTransform().GetLocalScale(), orbis::Vec3::One());
    // With no scale node the down callback is left empty, which is why the press above changed
    // nothing.
    EXPECT_FALSE(responser.onDown);
    responser.OnPointerClick(POINTER);
    EXPECT_EQ(clicks, 1);

    // Wiring the same object again replaces the callbacks on its one responder: the single click
    // below raises the count from 1 to 2, not to 3.
    EventResponser::SetClick(
        item, &item.GetTransform(), [&clicks] { ++clicks; }, [&extra] { extra.push_back("down"); },
        [&extra] { extra.push_back("up"); }, [&extra] { extra.push_back("exit"); });
    responser.OnPointerDown(POINTER);
    EXPECT_EQ(item.GetTransform().GetLocalScale(), (orbis::Vec3{0.95f, 0.95f, 0.95f}));
    responser.OnPointerExit(POINTER);
    EXPECT_EQ(item.GetTransform().GetLocalScale(), orbis::Vec3::One());
    responser.OnPointerDown(POINTER);
    responser.OnPointerUp(POINTER);
    responser.OnPointerClick(POINTER);
    // The first press ends by leaving and the second by releasing, so each extra callback is seen
    // exactly where its event was sent.
    EXPECT_EQ(extra, (std::vector<std::string>{"down", "exit", "down", "up"}));
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(m_Sound->PlayingVoiceCount(), 0) << "the responder plays no sound";

    // The callbacks see the object; long presses only get their two callbacks.
    orbis::SceneObject* seen = nullptr;
    responser.onEnter = [&seen](orbis::SceneObject& o) { seen = &o; };
    responser.OnPointerEnter(POINTER);
    // Compares addresses: the callback receives the object itself and not a copy.
    EXPECT_EQ(seen, &item);
    EventResponser::SetLongPress(item, [&extra] { extra.push_back("hold"); }, [&extra] { extra.push_back("let go"); });
    responser.OnPointerDown(POINTER);
    responser.OnPointerUp(POINTER);
    EXPECT_EQ(extra.back(), "let go");
    // The press runs "hold" and the release "let go", with no frame stepped between them.
    EXPECT_EQ(extra[extra.size() - 2], "hold");

    // This form takes the image and still reaches the same responder; its first argument decides
    // the sound flag read below.
    EventResponser::SetClick(false, *item.GetComponent<orbis::UIImage>(), nullptr, [] {});
    EXPECT_FALSE(responser.IsWithEffectAudio);
}

// --- the sliding and scaling unit ---

namespace
{
// Opens the base's protected wiring to the test. The unit rests at the origin when shown and 300
// units below it when hidden.
class TestUnit final : public UIUnitBase
{
public:
    void Wire(orbis::RectTransform* pos, orbis::RectTransform* scale, orbis::RectTransform* content)
    {
        m_PosRoot = pos;
        m_ScaleRoot = scale;
        m_ContentRoot = content;
        m_ShowPosition = {0.0f, 0.0f};
        m_HidePosition = {0.0f, -300.0f};
    }
};
} // namespace

class UnitTest : public PanelTest
{
protected:
    // The outer root slides while the content below it scales and fades, so one rectangle serves
    // as both scale root and content root. Position and scale can then be checked apart.
    void SetUp() override
    {
        PanelTest::SetUp();
        orbis::SceneObject& root = orbis::SceneObject::Create("Unit");
        auto& pos = root.AddComponent<orbis::RectTransform>();
        orbis::SceneObject& content = orbis::SceneObject::Create("Content", &root.GetTransform());
        auto& contentRect = content.AddComponent<orbis::RectTransform>();
        m_Image = &content.AddComponent<orbis::UIImage>();
        m_Content = &content;
        m_Unit = &root.AddComponent<TestUnit>();
        m_Unit->Wire(&pos, &contentRect, &contentRect);
        m_Pos = &pos;
    }
    TestUnit* m_Unit = nullptr;
    orbis::RectTransform* m_Pos = nullptr;
    orbis::SceneObject* m_Content = nullptr;
    orbis::UIImage* m_Image = nullptr;
};

TEST_F(UnitTest, ScalingToTheScaleItHasCompletesAtOnceAndChangesNothing)
{
    int done = 0;
    m_Content->SetActive(true);
    // The target equals the present scale, so the callback runs inside the call and no frame is
    // needed. The false argument would hide the content if the scale did change, as the second
    // call shows.
    orbis::Sequence same = m_Unit->ScaleTo(false, orbis::Vec3::One(), 0.3f, [&done] { ++done; });
    EXPECT_EQ(done, 1);
    EXPECT_EQ(same.Duration(), 0.0f);
    EXPECT_TRUE(m_Content->IsActiveSelf()) << "visibility unchanged";

    // A different scale with zero duration is also applied inside the call: the content is off and
    // its alpha is 0 before any Tick.
    m_Unit->ScaleTo(false, orbis::Vec3{0.5f, 0.5f, 1.0f}, 0.0f, [&done] { ++done; });
    EXPECT_EQ(done, 2);
    EXPECT_FALSE(m_Content->IsActiveSelf());
    EXPECT_EQ(m_Image->GetColor().a, 0.0f);
}

TEST_F(UnitTest, MovingInFadesFirstThenSlidesMovingOutDoesBothAtOnce)
{
    // Position, alpha and visibility are all put in the hidden state by hand, so moving in has
    // both of its stages to do.
    m_Pos->SetAnchoredPosition({0.0f, -300.0f});
    m_Image->SetAlpha(0.0f);
    m_Content->SetActive(false);
    int done = 0;
    m_Unit->MoveTo(true, 0.25f, [&done] { ++done; });
    // Fade and slide follow each other on the way in, so 10 + 8 + 16 = 34 frames are stepped in
    // all. On the way out they overlap and 17 frames are enough.
    Tick(10);
    EXPECT_EQ(m_Pos->GetAnchoredPosition().y, -300.0f) << "still fading";
    EXPECT_FALSE(m_Content->IsActiveSelf());
    Tick(8);
    EXPECT_TRUE(m_Content->IsActiveSelf());
    EXPECT_GT(m_Pos->GetAnchoredPosition().y, -300.0f);
    Tick(16);
    EXPECT_EQ(m_Pos->GetAnchoredPosition(), (orbis::Vec2{0.0f, 0.0f}));
    EXPECT_EQ(m_Image->GetColor().a, 1.0f);
    EXPECT_EQ(done, 1);
    EXPECT_TRUE(m_Unit->IsDisplay());

    m_Unit->MoveTo(false, 0.25f, [&done] { ++done; });
    Tick(17);
    EXPECT_EQ(m_Pos->GetAnchoredPosition(), (orbis::Vec2{0.0f, -300.0f}));
    EXPECT_FALSE(m_Content->IsActiveSelf());
    EXPECT_EQ(done, 2);

    // At once, in one step.
    m_Unit->MoveTo(true, {10.0f, 20.0f}, 0.0f, [&done] { ++done; });
    Tick();
    // The position given in the call is used instead of the show position wired at the origin.
    EXPECT_EQ(m_Pos->GetAnchoredPosition(), (orbis::Vec2{10.0f, 20.0f}));
    EXPECT_TRUE(m_Content->IsActiveSelf());
    EXPECT_EQ(done, 3);
}

} // namespace vorta::uitest
