/*
 * Checks how the notification bus stores callbacks by message name and when it calls them. Notify
 * queues a message for the pass of the next frame, while NotifyImmediate calls the receivers
 * before it returns; a Notify made from within a pass goes to a separate delayed list first. Each
 * name takes callbacks of one kind, with a payload or without, and callbacks are told apart by
 * target and key. Tests register Recorder objects or lambdas that write down what arrives, and use
 * Tick to run the passes.
 */
#include <any>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/app/ApplicationCMD.h"
#include "game/app/NotificationManager.h"
#include "tests/game/app/AppTestSupport.h"

namespace vorta::apptest
{
namespace
{

// A receiver that records what it was told, in order.
class Recorder
{
public:
    // The journal may be shared by several recorders, which is how a test sees the order between
    // receivers; it must outlive them.
    explicit Recorder(std::string name, std::vector<std::string>* journal = nullptr)
        : m_Name(std::move(name)), m_Journal(journal)
    {
    }
    void OnMessage(const std::any& payload)
    {
        Payloads.push_back(payload);
        Frames.push_back(orbis::Time::FrameCount());
        if (m_Journal != nullptr)
        {
            m_Journal->push_back(m_Name);
        }
    }
    void OnVoid()
    {
        ++VoidCalls;
        if (m_Journal != nullptr)
        {
            m_Journal->push_back(m_Name);
        }
    }
    // Every call builds a new object, yet two from the same recorder compare equal, so Remove
    // finds what Add stored. A copy of the recorder would be a different target.
    MsgCallback Callback() { return MsgCallback::Of(this, &Recorder::OnMessage); }
    MsgCallbackForVoid VoidCallback() { return MsgCallbackForVoid::Of(this, &Recorder::OnVoid); }

    std::vector<std::any> Payloads;
    std::vector<std::int64_t> Frames;
    int VoidCalls = 0;

private:
    std::string m_Name;
    std::vector<std::string>* m_Journal;
};

class NotificationManagerTest : public AppEngineTest
{
protected:
    void SetUp() override
    {
        AppEngineTest::SetUp();
        m_Bus = NotificationManager::Instance();
        ASSERT_NE(m_Bus, nullptr);
        // The bus's first frame (its Start), so later frames are pure delivery passes.
        Tick();
    }
    NotificationManager& Bus() { return *m_Bus; }

    // Belongs to the engine's scene and dies with it; after a scene load this pointer must not be
    // used.
    NotificationManager* m_Bus = nullptr;
};

// One queue serves all names: the order is b, a, b as posted, not grouped by name. The second Tick
// shows that a delivered message leaves the queue.
TEST_F(NotificationManagerTest, PostedMessageArrivesAtTheNextFrameInPostingOrder)
{
    std::vector<std::string> journal;
    Recorder a("a", &journal);
    Recorder b("b", &journal);
    Bus().Add("A", a.Callback());
    Bus().Add("B", b.Callback());

    Bus().Notify("B", {1});
    Bus().Notify("A", {2});
    Bus().Notify("B", {3});
    EXPECT_TRUE(journal.empty());
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"b", "a", "b"}));
    ASSERT_EQ(b.Payloads.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(b.Payloads[1]), 3);
    Tick();
    EXPECT_EQ(journal.size(), 3u);
}

// The name is looked up when the message is posted, not when the pass runs, so nothing is pending
// and a later Add changes nothing.
TEST_F(NotificationManagerTest, UnregisteredNameIsDroppedSilently)
{
    orbis::LogCapture log;
    Bus().Notify("Nobody", {1});
    EXPECT_EQ(Bus().PendingCount(), 0u);
    // Registering afterwards does not bring the dropped message back.
    Recorder late("late");
    Bus().Add("Nobody", late.Callback());
    Tick(2);
    EXPECT_TRUE(late.Payloads.empty());
    Bus().NotifyImmediate("AlsoNobody");
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(NotificationManagerTest, SameCallbackAddedTwiceIsCalledOnce)
{
    Recorder r("r");
    Bus().Add("A", r.Callback());
    Bus().Add("A", r.Callback());
    Bus().Notify("A", {1});
    Tick();
    EXPECT_EQ(r.Payloads.size(), 1u);
}

// Both callbacks hold the same member function; the target alone keeps Remove from taking out the
// second.
TEST_F(NotificationManagerTest, SameFunctionOnAnotherTargetIsAnotherCallback)
{
    Recorder first("first");
    Recorder second("second");
    Bus().Add("A", first.Callback());
    Bus().Add("A", second.Callback());
    Bus().Remove("A", first.Callback());
    Bus().NotifyImmediate("A", {1});
    EXPECT_TRUE(first.Payloads.empty());
    EXPECT_EQ(second.Payloads.size(), 1u);
}

// A lambda cannot be compared, so the key stands for it. A total of 1 shows that the first stays
// and the equal second is refused: replacing would give 100, keeping both 101.
TEST_F(NotificationManagerTest, NamedCallablesCompareByTargetAndKey)
{
    int calls = 0;
    int target = 0;
    Bus().Add("A", MsgCallback::Of(&target, "count", [&calls](const std::any&) { ++calls; }));
    Bus().Add("A", MsgCallback::Of(&target, "count", [&calls](const std::any&) { calls += 100; }));
    Bus().NotifyImmediate("A");
    EXPECT_EQ(calls, 1);
    // Only target and key are matched, so the callable may be left null for a removal.
    Bus().Remove("A", MsgCallback::Of(&target, "count", nullptr));
    Bus().NotifyImmediate("A");
    EXPECT_EQ(calls, 1);
}

// One parameter arrives bare, two or more as a vector of std::any, and none as an empty vector. A
// receiver that casts straight to its type gets a bad_any_cast or, by pointer, null if the number
// of parameters changes.
TEST_F(NotificationManagerTest, PayloadRuleForParameterLists)
{
    Recorder r("r");
    Bus().Add("A", r.Callback());
    Bus().NotifyImmediate("A", {std::string("only")});
    Bus().NotifyImmediate("A", {1, std::string("two")});
    Bus().NotifyImmediate("A");
    ASSERT_EQ(r.Payloads.size(), 3u);

    EXPECT_EQ(std::any_cast<std::string>(r.Payloads[0]), "only");
    const auto* both = std::any_cast<std::vector<std::any>>(&r.Payloads[1]);
    ASSERT_NE(both, nullptr);
    ASSERT_EQ(both->size(), 2u);
    EXPECT_EQ(std::any_cast<int>((*both)[0]), 1);
    EXPECT_EQ(std::any_cast<std::string>((*both)[1]), "two");
    const auto* none = std::any_cast<std::vector<std::any>>(&r.Payloads[2]);
    ASSERT_NE(none, nullptr);
    EXPECT_TRUE(none->empty());
}

TEST_F(NotificationManagerTest, PostedPayloadRuleMatchesImmediateDelivery)
{
    Recorder r("r");
    Bus().Add("A", r.Callback());
    Bus().Notify("A", {7});
    Bus().Notify("A", {7, 8});
    Tick();
    ASSERT_EQ(r.Payloads.size(), 2u);
    EXPECT_EQ(std::any_cast<int>(r.Payloads[0]), 7);
    EXPECT_NE(std::any_cast<std::vector<std::any>>(&r.Payloads[1]), nullptr);
}

TEST_F(NotificationManagerTest, RegisteringTheOtherKindRaisesAndRegistersNothing)
{
    Recorder r("r");
    Bus().Add("WithPayload", r.Callback());
    Bus().Add("Void", r.VoidCallback());

    try
    {
        Bus().Add("WithPayload", r.VoidCallback());
        FAIL() << "expected MessageKindError";
    }
    catch (const MessageKindError& e)
    {
        EXPECT_STREQ(e.what(), "重复类型注册消息");
    }
    EXPECT_THROW(Bus().Add("Void", r.Callback()), MessageKindError);

    // Both names still reach their first receiver once, so the refused Add neither replaced nor
    // appended anything.
    Bus().NotifyImmediate("WithPayload", {1});
    Bus().NotifyImmediate("Void");
    EXPECT_EQ(r.Payloads.size(), 1u);
    EXPECT_EQ(r.VoidCalls, 1);
}

// Taking out the last callback leaves the name with an empty list. That is why the other kind is
// still refused and why Notify queues a message here, where an unknown name would leave
// PendingCount at 0.
TEST_F(NotificationManagerTest, EmptiedListKeepsItsKindAndDeliversToNobody)
{
    Recorder r("r");
    Bus().Add("A", r.Callback());
    Bus().Remove("A", r.Callback());
    EXPECT_THROW(Bus().Add("A", r.VoidCallback()), MessageKindError);

    orbis::LogCapture log;
    Bus().Notify("A", {1});
    EXPECT_EQ(Bus().PendingCount(), 1u);
    Tick();
    EXPECT_EQ(Bus().PendingCount(), 0u);
    EXPECT_TRUE(r.Payloads.empty());
    EXPECT_TRUE(log.Messages().empty());
}

TEST_F(NotificationManagerTest, RemovingWhatIsNotThereDoesNothing)
{
    Recorder r("r");
    Bus().Remove("Unknown", r.Callback());
    Bus().Add("A", r.Callback());
    Bus().Remove("A", MsgCallback::Of(&r, "other", nullptr));
    Bus().NotifyImmediate("A", {1});
    EXPECT_EQ(r.Payloads.size(), 1u);
}

// With frame n as the first delivery, the repost sits in the delayed list during that pass, moves
// to the queue in frame n + 1 and is delivered in n + 2.
TEST_F(NotificationManagerTest, MessagePostedDuringAPassArrivesTwoFramesLater)
{
    std::vector<std::int64_t> frames;
    int target = 0;
    Bus().Add("Echo", MsgCallback::Of(&target, "echo", [this, &frames](const std::any&) {
        frames.push_back(orbis::Time::FrameCount());
        if (frames.size() == 1)
        {
            Bus().Notify("Echo", {0});
        }
    }));

    Bus().Notify("Echo", {0});
    Tick();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(Bus().DelayedCount(), 1u);
    Tick();
    EXPECT_EQ(frames.size(), 1u) << "a re-posted message waits one frame before it is queued";
    Tick();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[1] - frames[0], 2);
}

// Delayed messages enter the queue only in a frame that finds it empty. Five frames in a row each
// have an Other message, so the echo stays back; the two quiet frames then move it and deliver it.
TEST_F(NotificationManagerTest, DelayedMessagesWaitWhileOtherPostsKeepArriving)
{
    int target = 0;
    int echoes = 0;
    bool posted = false;
    Bus().Add("Echo", MsgCallback::Of(&target, "echo", [&](const std::any&) {
        ++echoes;
        if (!posted)
        {
            posted = true;
            Bus().Notify("Echo", {0});
        }
    }));
    Recorder other("other");
    Bus().Add("Other", other.Callback());

    Bus().Notify("Echo", {0});
    Tick();
    ASSERT_EQ(echoes, 1);
    for (int frame = 0; frame < 5; ++frame)
    {
        Bus().Notify("Other", {frame});
        Tick();
    }
    EXPECT_EQ(echoes, 1);
    EXPECT_EQ(other.Payloads.size(), 5u);
    Tick(2);
    EXPECT_EQ(echoes, 2);
}

// The walk goes by position in the live list. When first, at 0, removes itself, second slides to 0
// while the walk goes on to 1, which is now third. The next delivery starts from the shortened
// list and reaches both.
TEST_F(NotificationManagerTest, CallbackRemovingItselfSkipsTheNextOneInThatPass)
{
    std::vector<std::string> journal;
    Recorder second("second", &journal);
    Recorder third("third", &journal);
    int target = 0;
    const MsgCallback first = MsgCallback::Of(&target, "first", [&](const std::any&) {
        journal.push_back("first");
        Bus().Remove("A", MsgCallback::Of(&target, "first", nullptr));
    });
    Bus().Add("A", first);
    Bus().Add("A", second.Callback());
    Bus().Add("A", third.Callback());

    Bus().Notify("A", {0});
    Tick();
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third"}));
    journal.clear();
    Bus().NotifyImmediate("A", {0});
    EXPECT_EQ(journal, (std::vector<std::string>{"second", "third"}));
}

// The end of the list is read anew as the walk goes on, so an entry appended by a callback is
// still reached.
TEST_F(NotificationManagerTest, CallbackAddedDuringAWalkIsCalledInThatWalk)
{
    std::vector<std::string> journal;
    Recorder added("added", &journal);
    int target = 0;
    Bus().Add("A", MsgCallback::Of(&target, "adder", [&](const std::any&) {
        journal.push_back("adder");
        Bus().Add("A", added.Callback());
    }));
    Bus().NotifyImmediate("A");
    EXPECT_EQ(journal, (std::vector<std::string>{"adder", "added"}));
}

TEST_F(NotificationManagerTest, FailingCallbackIsLoggedAndTheOthersStillRun)
{
    Recorder after("after");
    int target = 0;
    Bus().Add(ApplicationCMD::BOMB_ANIMATION_KILL,
              MsgCallback::Of(&target, "throws", [](const std::any&) { throw std::runtime_error("boom"); }));
    Bus().Add(ApplicationCMD::BOMB_ANIMATION_KILL,
              MsgCallback::Of(&target, "throws odd", [](const std::any&) { throw 42; }));
    Bus().Add(ApplicationCMD::BOMB_ANIMATION_KILL, after.Callback());

    orbis::LogCapture log;
    Bus().Notify(ApplicationCMD::BOMB_ANIMATION_KILL, {1});
    Tick();
    EXPECT_EQ(after.Payloads.size(), 1u);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].Level, orbis::LogLevel::Error);
    EXPECT_EQ(log.Messages()[0].Text, "CallbackError:ApplicationCMD_BOMB_ANIMATION_KILL : std::runtime_error: boom");
    // An int has no what(), so just the prefix with the message name is checked.
    EXPECT_TRUE(log.Messages()[1].Text.starts_with("CallbackError:ApplicationCMD_BOMB_ANIMATION_KILL : "));

    // The pass ended cleanly: later posts are delivered normally.
    Bus().Notify(ApplicationCMD::BOMB_ANIMATION_KILL, {2});
    Tick();
    EXPECT_EQ(after.Payloads.size(), 2u);
}

TEST_F(NotificationManagerTest, FailingVoidCallbackIsLoggedToo)
{
    Recorder after("after");
    int target = 0;
    Bus().Add("V", MsgCallbackForVoid::Of(&target, "throws", [] { throw std::logic_error("bad"); }));
    Bus().Add("V", after.VoidCallback());
    orbis::LogCapture log;
    Bus().NotifyImmediate("V");
    EXPECT_EQ(after.VoidCalls, 1);
    EXPECT_TRUE(log.Contains("CallbackError:V : std::logic_error: bad"));
}

// The inner delivery happens inside the running pass, so one Tick is enough; a Notify from there
// would take two more frames.
TEST_F(NotificationManagerTest, CallbacksMayDeliverImmediatelyDuringAPass)
{
    Recorder inner("inner");
    Bus().Add("Inner", inner.Callback());
    int target = 0;
    Bus().Add("Outer", MsgCallbackForVoid::Of(&target, "outer", [this] { Bus().NotifyImmediate("Inner", {5}); }));
    Bus().Notify("Outer");
    Tick();
    ASSERT_EQ(inner.Payloads.size(), 1u);
    EXPECT_EQ(std::any_cast<int>(inner.Payloads[0]), 5);
}

TEST_F(NotificationManagerTest, EmptyCallbackEntriesAreSkipped)
{
    Recorder r("r");
    int target = 0;
    Bus().Add("A", MsgCallback::Of(&target, "empty", nullptr));
    Bus().Add("A", r.Callback());
    Bus().NotifyImmediate("A", {1});
    EXPECT_EQ(r.Payloads.size(), 1u);
}

TEST_F(NotificationManagerTest, BusAndItsRegistrationsDieWithTheScene)
{
    Recorder r("r");
    Bus().Add("A", r.Callback());
    Bus().Notify("A", {1});

    ASSERT_TRUE(Scenes().LoadScene(SCENE_PLAIN));
    // Has to be fetched again: the old bus went with its scene, and its queued message and
    // registrations with it.
    NotificationManager* fresh = NotificationManager::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->PendingCount(), 0u);
    fresh->Notify("A", {2});
    Tick(2);
    EXPECT_TRUE(r.Payloads.empty());
}

} // namespace
} // namespace vorta::apptest
