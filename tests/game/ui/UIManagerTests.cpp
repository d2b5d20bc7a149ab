/*
 * Exercises the UI manager against panels that write what happens to them into a journal. An open
 * request closes the input gate IsUIClickable when it is a checked one, loads the template over
 * some frames, registers the panel and pushes it on the stack; hiding pops it. The tests advance
 * frames by Tick, wait for the gate or a journal entry and then compare stack, registry, journal
 * and log. Further groups cover the switch to a level, the notes, the aside screen, the loading
 * bar and the listeners. Since opening takes frames, results are read after such a wait.
 */
#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "game/config/ConsumableConfig.h"
#include "game/player/PlayerDataManager.h"
#include "game/services/Analysis.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/SceneMainUIBase.h"
#include "tests/game/ui/UITestSupport.h"

namespace vorta::uitest
{

namespace
{
// The picture's content is of no interest. The name is what the tests compare, so it is given to
// both the texture and the sprite.
std::shared_ptr<orbis::Sprite> NamedSprite(const std::string& name)
{
    auto texture = orbis::Texture::FromImage(orbis::Image(8, 8, {255, 255, 255, 255}), name);
    return std::make_shared<orbis::Sprite>(texture, orbis::Rect{0, 0, 8, 8}, orbis::Vec2{0.5f, 0.5f}, 100.0f,
                                           orbis::SpriteBorder{}, name);
}

// Keeps the journal's order and its repeats, so the result can be compared with an expected
// sequence of events.
std::vector<std::string> Only(const std::string& prefix)
{
    std::vector<std::string> out;
    for (const auto& entry : Journal())
    {
        // Searching backwards from position 0 can match just at the start of the entry, which
        // makes this a test for the prefix.
        if (entry.rfind(prefix, 0) == 0)
        {
            out.push_back(entry);
        }
    }
    return out;
}
} // namespace

// --- the registry and the stack ---

TEST_F(UITest, APanelOpenedTwiceInOneSceneIsCreatedOnceAndShownAgain)
{
    m_UI->SetWinPanel();
    // The template loads over several frames, so the test waits for the journal entry and does not
    // read the panel right after the request.
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:WinPanel") == 1; }));
    RecordingPanel* first = Panel("WinPanel");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetSceneObject().GetParent(), m_UI->GetSceneUIRoot()) << "created under the scene's UI root";
    EXPECT_EQ(first->GetName(), "WinPanel");
    // Hidden, then asked for again: the same instance shows, initialised only once.
    m_UI->StartUICoroutine([first] { return first->HideUI_Co(); }, true);
    ASSERT_TRUE(SettleGate());
    m_UI->SetWinPanel();
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:WinPanel") == 2; }));
    EXPECT_EQ(Panel("WinPanel"), first);
    // Two shows and one initialisation: a panel must not rely on its initialisation running again
    // when it is reopened.
    EXPECT_EQ(first->InitializeCount, 1);
    EXPECT_EQ(Count("ShowStart:WinPanel"), 2);
    // A second instance would be a second child of the canvas, even if the registry knew just one
    // of them.
    EXPECT_EQ(orbis::SceneManager::Instance().GetActiveScene()->Find("UIRoot/Canvas")->GetChildren().size(), 1u);
}

TEST_F(UITest, AfterASceneChangeTheSamePanelIsMadeAfreshInTheNewScene)
{
    RecordingPanel* before = OpenLifePanel();
    ASSERT_NE(before, nullptr);
    // The raw pointer must not be used after the switch. The reference turns false once the panel
    // is destroyed, so it can still be asked.
    const orbis::Ref<RecordingPanel> old(before);
    SwitchScene(1);
    Tick();
    EXPECT_FALSE(old) << "the panel went with its scene";
    // The registry has to forget the panel along with the scene, or the next request would be
    // given a destroyed object.
    EXPECT_EQ(m_UI->FindRegisteredUI("LifePanel"), nullptr);

    RecordingPanel* after = OpenLifePanel();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetSceneObject().GetScene()->GetName(), "SceneB");
    EXPECT_EQ(after->InitializeCount, 1);
}

TEST_F(UITest, APanelStillLoadingWhenItsSceneIsLeftIsNotShownInTheNextOne)
{
    // The template arrives frames after the request at the earliest: the scene changes before then.
    m_UI->SetAndShowLifePanel(true);
    // No frame runs between the request and the switch, so the load is certain to end in the other
    // scene.
    SwitchScene(1);
    // The new screen's start-up lets the player in, as the end of a scene change does.
    UIManager::IsUIClickable = true;
    ASSERT_TRUE(TickUntil(
        [this] { return Log().Contains("UI: LifePanel finished loading after its screen was left; not shown"); }));
    // A few more frames would bring a late show to light, one that started after the log entry.
    Tick(5);
    EXPECT_EQ(Count("ShowStart:LifePanel"), 0);
    EXPECT_EQ(m_UI->FindRegisteredUI("LifePanel"), nullptr);
    EXPECT_TRUE(m_UI->GetSceneUIRoot()->GetChildren().empty()) << "nothing lands on the new screen";
    EXPECT_TRUE(m_UI->GetActivedUIStack().empty());
    EXPECT_TRUE(Log().Contains("UI: LifePanel finished loading after its screen was left; not shown"));
    // An abandoned load is not a failed one, so the error for a panel that cannot be found must
    // stay out of the log.
    EXPECT_FALSE(Log().Contains("Can not findLifePanel"));

    // Asked for on the new screen, it opens there.
    RecordingPanel* after = OpenLifePanel();
    ASSERT_NE(after, nullptr);
    EXPECT_EQ(after->GetSceneObject().GetScene()->GetName(), "SceneB");
}

TEST_F(UITest, APanelLoadThatOutlivesItsScreenLeavesTheNextScreensGateAsItIs)
{
    // Closed: the next screen is busy (a won level's result panel on its way); a tap let through then
    // could start a second exit while the first one runs.
    int scene = 0;
    // Both values are tried because one alone proves little: code that always opened the gate, or
    // always left it closed, would pass one of the rounds.
    for (const bool gateOnNextScreen : {false, true})
    {
        SCOPED_TRACE(gateOnNextScreen ? "gate open on the next screen" : "gate closed on the next screen");
        // The second round waits for the same log text, which the first round's entry would
        // satisfy at once.
        Log().Clear();
        UIManager::IsUIClickable = true;
        m_UI->SetAndShowLifePanel(true);
        ASSERT_FALSE(UIManager::IsUIClickable) << "the gate closes while the template loads";
        // Alternates between 1 and 0, so each round really leaves the scene in which the panel was
        // asked for.
        scene = 1 - scene;
        SwitchScene(scene);
        // Set after the switch and before the load ends, as the new screen's own state. The late
        // load must hand it back as it found it.
        UIManager::IsUIClickable = gateOnNextScreen;
        ASSERT_TRUE(TickUntil(
            [this] { return Log().Contains("UI: LifePanel finished loading after its screen was left; not shown"); }));
        Tick(5);
        EXPECT_EQ(UIManager::IsUIClickable, gateOnNextScreen);
        EXPECT_EQ(Count("ShowStart:LifePanel"), 0);
    }
    // On the screen it was asked on, a finished open lets the player in again.
    EXPECT_NE(OpenLifePanel(), nullptr);
    EXPECT_TRUE(UIManager::IsUIClickable);
}

TEST_F(UITest, TwoUngatedOpensWhileTheTemplateLoadsMakeOnePanel)
{
    // Both calls come before the first frame, so the second finds a load under way and no
    // registered panel yet. It has to join that load and not begin its own.
    m_UI->SetLosePanel(false, true);
    m_UI->SetLosePanel(false, true);
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:LosePanel") >= 1; }));
    // Leaves time for a twin to finish loading before the counts are taken.
    Tick(10);
    EXPECT_EQ(Count("Init:LosePanel"), 1);
    EXPECT_EQ(Count("ShowStart:LosePanel"), 1);
    EXPECT_EQ(m_UI->GetSceneUIRoot()->GetChildren().size(), 1u) << "no twin under the UI root";
    EXPECT_EQ(m_UI->GetActivedUIStack().size(), 1u);
}

// The gate serves as a lock for checked requests: the first one takes it, and those that come
// meanwhile are dropped and not queued.
TEST_F(UITest, AGatedOpenWhileAnotherIsStillLoadingIsDropped)
{
    m_UI->SetAndShowLifePanel(true);
    EXPECT_FALSE(UIManager::IsUIClickable) << "the gate closes while the template loads";
    m_UI->SetAndShowDramaQuestPanel(true);
    m_UI->SetAndShowLifePanel(true);
    ASSERT_TRUE(SettleGate());
    Tick(5);
    EXPECT_EQ(Count("ShowStart:LifePanel"), 1);
    // A queued request would have opened this panel once the gate was free again.
    EXPECT_EQ(Panel("DramaTaskPanel"), nullptr) << "the dropped request never started";
    EXPECT_TRUE(UIManager::IsUIClickable);

    // Ungated requests are never blocked.
    UIManager::IsUIClickable = false;
    // This request goes through with the gate closed, which is how a level's result can appear
    // while input is locked.
    m_UI->SetLosePanel(false, true);
    TickUntil([this] { return Count("Shown:LosePanel") == 1; });
    EXPECT_EQ(Count("Shown:LosePanel"), 1);
    EXPECT_TRUE(UIManager::IsUIClickable) << "the show opens the gate at its end";
}

TEST_F(UITest, ClosingAPanelBelowTheTopLogsTheStackErrorAndKeepsBoth)
{
    RecordingPanel* life = OpenLifePanel();
    m_UI->SetAndShowHowToPlayPanel(true);
    ASSERT_TRUE(SettleGate());
    RecordingPanel* help = Panel("HowToPlayPanel");
    // The stack is listed from the bottom to the top, with the panel opened last at the end.
    ASSERT_EQ(m_UI->GetActivedUIStack(), (std::vector<BaseUI*>{life, help}));

    m_UI->StartUICoroutine([life] { return life->HideUI_Co(); }, true);
    ASSERT_TRUE(SettleGate());
    EXPECT_TRUE(Log().Contains("try to close error ui, name is: LifePanel,current ui is HowToPlayPanel"));
    // Closing pops just the top entry. For any other panel the stack stays as it is, although the
    // panel itself is hidden.
    EXPECT_EQ(m_UI->GetActivedUIStack(), (std::vector<BaseUI*>{life, help}));
    EXPECT_FALSE(life->GetSceneObject().IsActiveSelf()) << "hidden all the same";

    // The top one pops; the stack then still holds the one hidden below it.
    m_UI->StartUICoroutine([help] { return help->HideUI_Co(); }, true);
    ASSERT_TRUE(SettleGate());
    EXPECT_EQ(m_UI->GetActivedUIStack(), (std::vector<BaseUI*>{life}));
}

TEST_F(UITest, AnUnknownOrBrokenPanelLogsCanNotFindAndReopensTheGate)
{
    // A panel name and the log entries that its failure must leave.
    struct Case
    {
        std::string Name;
        std::vector<std::string> Logs;
    };
    // Three stages of failure: a name the manager does not know, a template that loads but gives
    // no usable panel, and an asset that cannot be loaded. The last entry is the same in each
    // case, and the later two add the cause before it.
    const std::vector<Case> cases = {
        {"NotAPanel", {"Can not findNotAPanel"}},
        {"DailyChallengePanel", {"DailyChallengePanel 实例化失败 ！！！！", "Can not findDailyChallengePanel"}},
        {"RoleSayPanel", {"GetAsset() failed，rolesaypanel", "Can not findRoleSayPanel"}},
    };
    for (const Case& c : cases)
    {
        Log().Clear();
        // Calls the general open operation directly, with the show step as a callback and no
        // parameters. As no panel comes out of it, the callback has nothing to run on.
        m_UI->GetPanel(c.Name, [](PanelBase& panel, const PanelParams&) { return panel.ShowUI_Co(); }, true, {});
        // The gate was closed for the request. If a failed open did not reopen it, the player
        // could no longer tap anything.
        ASSERT_TRUE(SettleGate()) << c.Name;
        for (const std::string& line : c.Logs)
        {
            EXPECT_TRUE(Log().Contains(line)) << c.Name << ": " << line;
        }
        EXPECT_EQ(m_UI->FindRegisteredUI(c.Name), nullptr);
    }
    EXPECT_TRUE(m_UI->GetActivedUIStack().empty());
    // The destroyed instance leaves the hierarchy in the course of a frame, so one passes before
    // the children are counted.
    Tick();
    EXPECT_TRUE(m_UI->GetSceneUIRoot()->GetChildren().empty()) << "the broken instance does not stay on screen";
}

TEST_F(UITest, OpenOperationsHandTheirParametersToThePanel)
{
    // The first argument reaches the panel as its one parameter, stored in a std::any.
    m_UI->SetLosePanel(true, true);
    ASSERT_TRUE(SettleGate());
    RecordingPanel* lose = Panel("LosePanel");
    // Guards the index below: reading element 0 of an empty list would be undefined.
    ASSERT_EQ(lose->LastParams.size(), 1u);
    EXPECT_TRUE(std::any_cast<bool>(lose->LastParams[0]));

    ConsumableConfig hint;
    hint.ID = "Item_0001_01";
    int got = 0;
    m_UI->SetAndShowBuyBoosterPanel(false, hint, [&got] { ++got; });
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:BuyBoosterPanel") == 1; }));
    RecordingPanel* buy = Panel("BuyBoosterPanel");
    ASSERT_EQ(buy->LastParams.size(), 2u);
    EXPECT_EQ(std::any_cast<ConsumableConfig>(buy->LastParams[0]).ID, "Item_0001_01");
    // The cast succeeds only for exactly this function type. If the manager stored the bare
    // lambda, it would throw. Calling the result shows that the caller's own action arrived.
    std::any_cast<std::function<void()>>(buy->LastParams[1])();
    EXPECT_EQ(got, 1);

    m_UI->SetAndShowChangeOrnamentPanel(true, true);
    ASSERT_TRUE(SettleGate());
    EXPECT_TRUE(std::any_cast<bool>(Panel("ChangeOrnamentPanel")->LastParams.at(0)));
}

TEST_F(UITest, TheUnlockPanelShowsEvenWithParametersOfTheWrongKind)
{
    // An empty std::any is of no known kind. It is reported in the log, and the panel still opens,
    // with its earlier parameters cleared.
    m_UI->SetAndShowUnlockOrnamentPanel(false, std::any(), [] {});
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:UnlockOrnamentPanel") == 1; }));
    EXPECT_TRUE(Log().Contains(" param is unknow data class ! "));
    RecordingPanel* unlock = Panel("UnlockOrnamentPanel");
    EXPECT_TRUE(unlock->LastParams.empty()) << "cleared first, nothing set";

    // A kind the panel does not take is refused by the panel and reported the same way.
    Log().Clear();
    // Makes the recording panel refuse what it is handed, so the refusal comes from the panel and
    // not from the manager's own check.
    unlock->AcceptParams = false;
    m_UI->SetAndShowUnlockOrnamentPanel(false, std::string("a ribbon"), [] {});
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:UnlockOrnamentPanel") == 2; }));
    EXPECT_TRUE(Log().Contains(" param is unknow data class ! "));
    EXPECT_TRUE(unlock->LastParams.empty());

    // The message was logged twice above, so the log has to be emptied before its absence means
    // anything.
    Log().Clear();
    unlock->AcceptParams = true;
    m_UI->SetAndShowUnlockOrnamentPanelForBuyingItem(false, ConsumableConfig{}, [] {});
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:UnlockOrnamentPanel") == 3; }));
    EXPECT_FALSE(Log().Contains("param"));
    EXPECT_EQ(unlock->LastParams.size(), 2u);
}

TEST_F(UITest, StartUICoroutineWithTheCheckRunsItsFinishActionAfterTheRoutine)
{
    std::vector<std::string> order;
    // A coroutine started from a lambda reads its captures from the lambda object, not from its
    // own frame. The body is therefore a named local that outlives the ticks below; a temporary
    // would be gone at the first resume.
    auto body = [&order]() -> orbis::Routine {
        order.push_back("start");
        co_await orbis::NextFrame();
        order.push_back("end");
    };
    // Records the state of the gate at the moment it runs: the gate is open again before the
    // finish action, so that action may itself start something checked.
    m_UI->StartUICoroutine([&] { return body(); }, true, [&order] {
        order.push_back(UIManager::IsUIClickable ? "finish, gate open" : "finish, gate closed");
    });
    // The gate closes within the call, before a frame has passed, which is what stops a second tap
    // in the same frame.
    EXPECT_FALSE(UIManager::IsUIClickable);
    // While it runs, another checked routine is not even started.
    m_UI->StartUICoroutine([&] { return body(); }, true);
    Tick(2);
    // Three entries and not five or six: the second routine found the gate closed and was dropped,
    // so it added neither a start nor an end.
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end", "finish, gate open"}));

    // Without the check the routine runs as it is, with no finish action and the gate untouched.
    UIManager::IsUIClickable = false;
    order.clear();
    m_UI->StartUICoroutine([&] { return body(); }, false, [&order] { order.push_back("finish"); });
    Tick(2);
    EXPECT_EQ(order, (std::vector<std::string>{"start", "end"}));
    EXPECT_FALSE(UIManager::IsUIClickable);
}

TEST_F(UITest, CheckAndClickClosesTheGateForItsCallback)
{
    // The gate is closed before the callback runs and stays closed when it returns. The second
    // call is therefore ignored and the counter stays at 1.
    int calls = 0;
    UIManager::CheckAndClick([&calls] {
        ++calls;
        EXPECT_FALSE(UIManager::IsUIClickable);
    });
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(UIManager::IsUIClickable) << "the callback's work reopens it";
    UIManager::CheckAndClick([&calls] { ++calls; });
    EXPECT_EQ(calls, 1);
    UIManager::IsUIClickable = true;
    // With an empty callback nothing would ever reopen the gate, so it must not be closed in the
    // first place.
    UIManager::CheckAndClick({});
    EXPECT_TRUE(UIManager::IsUIClickable);
}

// --- close everything, then switch ---

class LifeFlowTest : public UITest
{
protected:
    // The base set-up comes first, then the player data, whose life count the tests below change.
    void SetUp() override
    {
        UITest::SetUp();
        PlayerDataManager::Instance()->Initilaize();
    }
    void SetLives(int lives)
    {
        auto* player = PlayerDataManager::Instance();
        // The player data takes a change and not a new value, so the difference is passed: going
        // from 5 lives to 3 hands over -2.
        player->UpdateCurrency(CurrencyType::Life, lives - player->GetCurrency(CurrencyType::Life), "test");
    }
    // A failed assertion in here leaves just this helper and not the test that called it, so the
    // test's own checks then run with fewer panels open. The wait after each request is needed
    // because a checked request is dropped while the gate is closed.
    void OpenThree()
    {
        m_UI->SetAndShowDramaQuestPanel(true);
        ASSERT_TRUE(SettleGate());
        m_UI->SetAndShowDailyRewardPanel(true);
        ASSERT_TRUE(SettleGate());
        m_UI->SetAndShowHowToPlayPanel(true);
        ASSERT_TRUE(SettleGate());
        ASSERT_EQ(m_UI->GetActivedUIStack().size(), 3u);
        // Emptied so that the tests see the closing alone, without the entries from opening.
        Journal().clear();
    }
};

TEST_F(LifeFlowTest, WithoutLivesThreeStackedPanelsCloseTopFirstThenTheLivesPanelOpens)
{
    SetLives(0);
    OpenThree();
    // With no life left the level is not started. The panels are still closed first, and the lives
    // panel then opens on an empty stack.
    m_UI->CheckLifeAndSwithToTileScene(true);
    ASSERT_TRUE(TickUntil([this] { return Count("Shown:LifePanel") == 1; }));
    // The reverse of the opening order. Closing from the top is what the stack demands, as a lower
    // panel would not be popped.
    EXPECT_EQ(Only("HideStart"), (std::vector<std::string>{"HideStart:HowToPlayPanel", "HideStart:DailyRewardPanel",
                                                            "HideStart:DramaTaskPanel"}));
    const auto& journal = Journal();
    const auto lastHide = std::find(journal.begin(), journal.end(), "HideStart:DramaTaskPanel");
    const auto lifeShow = std::find(journal.begin(), journal.end(), "ShowStart:LifePanel");
    // Both iterators point into the same journal, so the smaller one is the earlier event.
    EXPECT_LT(lastHide, lifeShow) << "every panel is closed before the lives panel shows";
    EXPECT_EQ(m_UI->GetActivedUIStack(), (std::vector<BaseUI*>{Panel("LifePanel")}));
    EXPECT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 0);
}

TEST_F(LifeFlowTest, WithALifeThePanelsCloseAndOneLifeIsSpentOnTheLevel)
{
    SetLives(3);
    OpenThree();
    m_UI->CheckLifeAndSwithToTileScene(true);
    ASSERT_TRUE(TickUntil([this] { return m_UI->GetActivedUIStack().empty(); }));
    EXPECT_EQ(Only("HideStart").size(), 3u);
    // Three lives less the one for the level. The check after the next call shows that passing
    // false leaves this number alone.
    EXPECT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 2);
    EXPECT_EQ(Count("ShowStart:LifePanel"), 0);

    m_UI->CheckLifeAndSwithToTileScene(false);
    Tick(3);
    EXPECT_EQ(PlayerDataManager::Instance()->GetCurrency(CurrencyType::Life), 2) << "no life taken when not asked";
}

// --- overlay widgets ---

TEST_F(UITest, TwoNotesInARowTheSecondReplacesTheFirstAndRunsItsFullTime)
{
    m_UI->PopMessage("First note");
    // Lets part of the first note's second go by, so that its remaining time differs from the full
    // time of the second.
    Tick(30);
    EXPECT_TRUE(m_Bubble->GetSceneObject().IsActiveSelf());
    m_UI->PopMessage("Second note");
    EXPECT_EQ(m_BubbleText->GetText(), "Second note");
    // The second note sets both colours back to full strength at once, which matters when it
    // arrives while the first is fading.
    EXPECT_EQ(m_Bubble->GetColor(), orbis::Color::Black());
    EXPECT_EQ(m_BubbleText->GetColor(), orbis::Color::White());
    EXPECT_TRUE(m_Bubble->GetSceneObject().IsActiveSelf());

    // Held a second from the second note on, whatever the first had left.
    Tick(58);
    // If a tick is a sixtieth of a second, 58 ticks are 0.97 seconds, just short of the end of the
    // hold.
    EXPECT_EQ(m_Bubble->GetColor().a, 1.0f);
    // Then it fades for half a second, alpha twice the time left.
    Tick(18);
    EXPECT_TRUE(m_Bubble->GetSceneObject().IsActiveSelf());
    // By the same count 76 ticks are 1.27 seconds, which leaves 0.23 of the 1.5 and an alpha near
    // 0.47. The wide bounds allow for a few frames of difference.
    EXPECT_GT(m_Bubble->GetColor().a, 0.2f);
    EXPECT_LT(m_Bubble->GetColor().a, 0.8f);
    EXPECT_FLOAT_EQ(m_Bubble->GetColor().a, m_BubbleText->GetColor().a);
    Tick(20);
    EXPECT_FALSE(m_Bubble->GetSceneObject().IsActiveSelf());
}

TEST_F(UITest, TheNoteBubbleFitsAroundItsText)
{
    m_UI->PopMessage("Not enough lives");
    Tick(3);
    const orbis::Vec2 text = m_BubbleText->GetRectTransform()->GetSize();
    const orbis::Vec2 bubble = m_Bubble->GetRectTransform()->GetSize();
    // Rules out an unmeasured text, for which the padding checks would hold without saying
    // anything.
    EXPECT_GT(text.x, 50.0f);
    EXPECT_FLOAT_EQ(bubble.x, text.x + 40.0f);
    EXPECT_FLOAT_EQ(bubble.y, text.y + 40.0f);
}

TEST_F(UITest, ANoteHidesTheMaskAndTheAsideScreen)
{
    // Both screens are switched on by hand first, otherwise finding them inactive would prove
    // nothing.
    m_Mask->GetSceneObject().SetActive(true);
    m_Aside->GetSceneObject().SetActive(true);
    m_UI->PopMessage("Hello");
    EXPECT_FALSE(m_Mask->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(m_Aside->GetSceneObject().IsActiveSelf());
}

TEST_F(UITest, TheAsideScreenDarkensWithItsTextWaitsAndClears)
{
    bool waited = false;
    // The routine is kept in a local so that the test can look at its stages and then run it to
    // its end.
    orbis::Routine aside = m_UI->SetBlackScreenAside_Co("Meanwhile, in the city...", [&waited] { waited = true; }, 0.5f);
    // The background is black by now and the text has barely begun, which shows that the two fades
    // run one after the other.
    Tick(62);
    EXPECT_TRUE(m_Aside->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(m_Aside->Background->GetColor(), orbis::Color::Black());
    EXPECT_EQ(m_Aside->Content->GetText(), "Meanwhile, in the city...");
    EXPECT_LT(m_Aside->Content->GetColor().a, 0.2f) << "the text fades in after the background";
    Tick(62);
    EXPECT_EQ(m_Aside->Content->GetColor(), orbis::Color::White());
    // The text is fully visible, but the waiting time of 0.5 passed above is not over, so the
    // callback must not have run.
    EXPECT_FALSE(waited);
    ASSERT_TRUE(RunToEnd(aside));
    EXPECT_TRUE(waited);
    EXPECT_FALSE(m_Aside->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(m_Aside->Background->GetColor().a, 0.0f);
    // Colour and text are reset at the end, so the next use of this shared screen does not flash
    // up the old narration.
    EXPECT_EQ(m_Aside->Content->GetText(), "");
}

TEST_F(UITest, TheBlackMaskAtOnceGoesWhenTheApplicationPausesOrResumes)
{
    m_UI->ShowBlackMaskAtOnce(true);
    EXPECT_TRUE(m_UI->IsShowBlackMask());
    EXPECT_TRUE(m_Aside->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(m_Aside->Background->GetColor(), orbis::Color::Black());
    // Sent through the application's notification and not to the manager, so the test also covers
    // that the manager is listening.
    orbis::Application::NotifyPause(true);
    EXPECT_FALSE(m_UI->IsShowBlackMask());
    EXPECT_FALSE(m_Aside->GetSceneObject().IsActiveSelf());
    // Without the mask a pause changes nothing.
    m_Aside->GetSceneObject().SetActive(true);
    // The aside is active here without the mask flag, as in a narration, and such a screen must
    // survive a pause or a resume.
    orbis::Application::NotifyPause(false);
    EXPECT_TRUE(m_Aside->GetSceneObject().IsActiveSelf());
}

TEST_F(UITest, TheGiftBackdropDarkensToEightTenthsAndClearsSmoothly)
{
    orbis::Routine show = m_UI->SetGiftMetorBackground_Co(true);
    EXPECT_FALSE(show.IsDone());
    Tick();
    // The caller may go on after one frame while the darkening continues by itself, so a finished
    // routine does not mean a finished fade.
    EXPECT_TRUE(show.IsDone()) << "goes on after one frame";
    Tick(40);
    // Stops at 0.8 so that the screen behind the gift stays faintly visible. The tolerance covers
    // float rounding.
    EXPECT_NEAR(m_Aside->Background->GetColor().a, 0.8f, 1e-4f);
    orbis::Routine hide = m_UI->SetGiftMetorBackground_Co(false);
    Tick(10);
    // A value between the ends shows that the backdrop fades and does not switch off at once.
    const float midway = m_Aside->Background->GetColor().a;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    Tick(30);
    EXPECT_FALSE(m_Aside->GetSceneObject().IsActiveSelf());
}

TEST_F(UITest, MarkersForCurrenciesAndBoostersShowTheBoostersPicture)
{
    // The booster pictures are looked up by name in this list, so it has to be filled before a
    // booster marker is asked for.
    ResourceManager::Instance()->TempConsumableImages = {NamedSprite("Button_Tile_Hint"), NamedSprite("Button_Tile_Undo"),
                                                         NamedSprite("Button_Tile_Shuffle")};
    EXPECT_EQ(m_UI->GetCurrencyMetor(CurrencyType::Coin), m_Markers[0]);
    EXPECT_EQ(m_UI->GetCurrencyMetor(CurrencyType::Gem), m_Markers[1]);
    // This set-up has no marker for lives, and the answer is then null, which a caller has to
    // expect.
    EXPECT_EQ(m_UI->GetCurrencyMetor(CurrencyType::Life), nullptr);

    auto Picture = [](orbis::SceneObject* marker) { return marker->GetComponent<orbis::UIImage>()->GetSprite()->GetName(); };
    // Hint and Undo share one marker, and each request changes its picture. The sprite is
    // therefore checked straight after each call; Shuffle has a marker of its own.
    EXPECT_EQ(m_UI->GetInventoryMetor(InventoryItemType::Hint), m_Markers[2]);
    EXPECT_EQ(Picture(m_Markers[2]), "Button_Tile_Hint");
    EXPECT_EQ(m_UI->GetInventoryMetor(InventoryItemType::Undo), m_Markers[2]);
    EXPECT_EQ(Picture(m_Markers[2]), "Button_Tile_Undo");
    EXPECT_EQ(m_UI->GetInventoryMetor(InventoryItemType::Shuffle), m_Markers[3]);
    EXPECT_EQ(Picture(m_Markers[3]), "Button_Tile_Shuffle");
    EXPECT_EQ(m_UI->GetInventoryMetor(InventoryItemType::FullLife), nullptr);
}

TEST_F(UITest, TheTransitionMaskSizesItsBarsRectangle)
{
    orbis::SceneObject& fill = orbis::SceneObject::Create("LoadingSliderValue", &m_Mask->GetTransform());
    auto& rect = fill.AddComponent<orbis::RectTransform>();
    // The starting size of 200 by 46 is given on purpose: the height must be kept by Init and the
    // width replaced by the smallest one.
    rect.SetPlacement({0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f}, {200.0f, 46.0f});
    m_Mask->LoadingSliderValue = &fill;
    m_Mask->Init();
    EXPECT_FLOAT_EQ(m_Mask->GetFixedSliderHeight(), 46.0f);
    EXPECT_FLOAT_EQ(rect.GetSize().x, SplashMaskUI::SLIDER_MIN_WIDTH);

    // Fixes the ratio that the bar runs to while the screen is being covered, so that its width at
    // that point can be compared with a number.
    m_Mask->SetNextRatioForTests(0.25f);
    orbis::Routine start = m_UI->ShowTransitionUI_Co();
    ASSERT_TRUE(RunToEnd(start));
    EXPECT_NEAR(rect.GetSize().x, 304.25f, 0.01f);
    EXPECT_FLOAT_EQ(rect.GetSize().y, 46.0f);
    orbis::Routine end = m_UI->HideTransitionUI_Co();
    ASSERT_TRUE(RunToEnd(end));
    // Hiding first fills the bar to its greatest width and then removes the mask, whatever ratio
    // the first half had reached.
    EXPECT_NEAR(rect.GetSize().x, SplashMaskUI::SLIDER_MAX_WIDTH, 0.01f);
    EXPECT_FALSE(m_Mask->GetSceneObject().IsActiveSelf());
}

// --- listeners ---

TEST_F(UITest, TheLifeCountdownPassesWholeSecondsNeverBelowZero)
{
    orbis::SceneObject& holder = orbis::SceneObject::Create("Countdown");
    auto& text = holder.AddComponent<orbis::Text>();
    std::vector<int> seen;
    m_UI->RegisterAddLifeCDListener(&text, [&seen](int seconds) { seen.push_back(seconds); });
    // A display can have one listener: this second registration for the same text is ignored, or
    // -100 would turn up among the recorded values.
    m_UI->RegisterAddLifeCDListener(&text, [&seen](int) { seen.push_back(-100); });
    // Fractions are cut and not rounded: 59.9 gives 59 and 0.99 gives 0. The negative rest -3.7 is
    // raised to 0.
    for (float remain : {-3.7f, 59.9f, 0.99f, 899.4f})
    {
        m_UI->NotifyOnAddLifeCDChange(remain);
    }
    EXPECT_EQ(seen, (std::vector<int>{0, 59, 0, 899}));

    // A display that is gone is dropped with its callback.
    orbis::Destroy(holder);
    Tick();
    m_UI->NotifyOnAddLifeCDChange(10.0f);
    // The callback would add a fifth value if it outlived its display, and it could then write to
    // a destroyed text.
    EXPECT_EQ(seen.size(), 4u);
}

TEST_F(UITest, CurrencyListenersGetFormattedTextsAndNumberImages)
{
    orbis::SceneObject& holder = orbis::SceneObject::Create("Counter");
    holder.AddComponent<orbis::RectTransform>();
    auto& text = holder.AddComponent<orbis::Text>();
    orbis::SceneObject& numberObject = orbis::SceneObject::Create("Number");
    numberObject.AddComponent<orbis::RectTransform>();
    auto& number = numberObject.AddComponent<ImageNumber>();
    m_UI->RegisterCurrencyChangeListener(CurrencyType::Coin, &text);
    // Registering the same text twice must be harmless, as a screen may do it each time it is
    // shown.
    m_UI->RegisterCurrencyChangeListener(CurrencyType::Coin, &text);
    m_UI->RegisterCurrencyChangeListener(CurrencyType::Gem, &number);
    // Large amounts are shortened to whole millions without rounding up, so 2500000 reads "2M".
    // The number image further down receives the plain value.
    m_UI->NotifyOnCurrencyChange(CurrencyType::Coin, 2500000);
    m_UI->NotifyOnCurrencyChange(CurrencyType::Gem, 40);
    // Nothing is registered for lives. The call must pass quietly and leave the coin and gem
    // displays alone.
    m_UI->NotifyOnCurrencyChange(CurrencyType::Life, 3);
    EXPECT_EQ(text.GetText(), "2M");
    EXPECT_EQ(number.GetNumber(), 40);

    std::vector<InventoryItemType> items;
    m_UI->RegisterItemChangeListener(&text, [&items](InventoryItemType type) { items.push_back(type); });
    m_UI->NotifyOnItemChange(InventoryItemType::Undo);
    // Drops the item listeners as well as the currency ones, so neither of the two notifications
    // below may have an effect.
    m_UI->UnregisterListeners();
    m_UI->NotifyOnItemChange(InventoryItemType::Hint);
    m_UI->NotifyOnCurrencyChange(CurrencyType::Coin, 7);
    EXPECT_EQ(items, (std::vector<InventoryItemType>{InventoryItemType::Undo}));
    EXPECT_EQ(text.GetText(), "2M");
}

TEST_F(UITest, SidePositionsAreOnlyGivenOnTheMatchScreen)
{
    // Without the match screen there is no such position. The caller gets the zero vector and a
    // log entry, and not a failure.
    EXPECT_EQ(m_UI->GetUISideScreenPos("TopSide/UITopSideBottom"), (orbis::Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(Log().Contains("m_SceneMainUI is not TileMainUI"));
}

TEST_F(UITest, TheTypeTableNamesEveryPanelWithItsBundle)
{
    // A panel added to or removed from the table changes this count, and the first entry pins the
    // order as well.
    EXPECT_EQ(UIManager::UITypeDic().size(), 14u);
    EXPECT_EQ(UIManager::UITypeDic().front().first, "ChangeOrnamentPanel");
    EXPECT_EQ(UIManager::FindUIType("WinPanel"), UIDefine::UIType::TileGame);
    EXPECT_EQ(UIManager::FindUIType("BuyBoosterPanel"), UIDefine::UIType::TileGame);
    EXPECT_EQ(UIManager::FindUIType("DailyChallengePanel"), UIDefine::UIType::CheerGame);
    // An unknown name gives an empty optional, which a caller has to test before using the type.
    EXPECT_FALSE(UIManager::FindUIType("CheatUI").has_value());
    EXPECT_EQ(UIManager::PanelName<RecordingPanel>(), "RecordingPanel");
}

} // namespace vorta::uitest

namespace vorta::uitest
{

namespace
{
// A main screen that counts its shows and hides.
class CountingScreen final : public SceneMainUIBase
{
public:
    int Shown = 0;
    int Hidden = 0;
    // Both overrides count and do not call the base class, so the numbers show just what the
    // manager asked for.
    void ActiveUI() override { ++Shown; }
    void DeactiveUI() override { ++Hidden; }
};
} // namespace

TEST_F(UITest, TheSceneRootFindsItsMainScreenAndSetSceneMainUIDrivesItAndTheGate)
{
    orbis::SceneObject* canvas = orbis::SceneManager::Instance().GetActiveScene()->Find("UIRoot/Canvas");
    orbis::SceneObject& screen = orbis::SceneObject::Create("MainScreen", &canvas->GetTransform());
    auto& main = screen.AddComponent<CountingScreen>();
    // Run again after the screen was added, because the manager looks for the main screen at this
    // moment and not later.
    m_UI->InitializeUIRoot();
    EXPECT_EQ(m_UI->GetSceneMainUI(), &main);
    EXPECT_EQ(m_UI->GetSceneUIRoot(), canvas);
    EXPECT_NE(m_UI->GetSceneUIRootCavas(), nullptr);

    // Hiding the main screen also locks input, and showing it opens the gate again. A screen
    // change that hides it without showing one later leaves the player locked out.
    m_UI->SetSceneMainUI(false);
    EXPECT_FALSE(UIManager::IsUIClickable);
    EXPECT_EQ(main.Hidden, 1);
    EXPECT_EQ(m_UI->GetActivedUIStack().size(), 0u) << "a main screen is never on the panel stack";
    m_UI->SetSceneMainUI(true);
    EXPECT_TRUE(UIManager::IsUIClickable);
    EXPECT_EQ(main.Shown, 1);

    // A scene without a UI root leaves the manager without one.
    orbis::SceneManager::Instance().FindObject("UIRoot")->SetName("Elsewhere");
    // The root is found by its name, so renaming it is enough to make it missing. The earlier root
    // and main screen must be forgotten and not kept from the last search.
    m_UI->InitializeUIRoot();
    EXPECT_EQ(m_UI->GetSceneUIRoot(), nullptr);
    EXPECT_EQ(m_UI->GetSceneMainUI(), nullptr);
}

TEST_F(UITest, ClearDestroysEveryRegisteredPanelAndEmptiesTheStack)
{
    RecordingPanel* life = OpenLifePanel();
    const orbis::Ref<RecordingPanel> ref(life);
    m_UI->Clear();
    // Destruction is completed in the course of a frame, so the reference is asked after one tick.
    Tick();
    EXPECT_FALSE(ref);
    EXPECT_TRUE(m_UI->GetActivedUIStack().empty());
    EXPECT_EQ(m_UI->FindRegisteredUI("LifePanel"), nullptr);
}

} // namespace vorta::uitest

namespace vorta::uitest
{

TEST_F(UITest, EnteringTheChallengeClosesThePanelsAndReportsTheLevelBegin)
{
    OpenLifePanel();
    m_UI->SetAndShowHowToPlayPanel(true);
    ASSERT_TRUE(SettleGate());
    // Removes the entries from opening, so the list of hides compared below starts with this call.
    Journal().clear();
    m_UI->EnterActivity();
    ASSERT_TRUE(TickUntil([this] { return m_UI->GetActivedUIStack().empty(); }));
    // The level begin is reported after the last panel has left the stack, so one more frame
    // passes before the events are read.
    Tick();
    EXPECT_EQ(Only("HideStart"), (std::vector<std::string>{"HideStart:HowToPlayPanel", "HideStart:LifePanel"}));
    const auto& events = Analysis::Instance()->GetRecordedEvents();
    ASSERT_FALSE(events.empty());
    // Just the newest event is compared, so events recorded earlier in the test do not matter.
    EXPECT_EQ(events.back(), (AnalysisEvent{"levelBegin", {"100001"}}));
}

} // namespace vorta::uitest
