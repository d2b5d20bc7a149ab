// The dressed character on the story screen: the body from the save, equipping, locks, the drama actions'
// parameters, the chapter switch, the wink and the reveal, played through the real game.
#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"
#include "game/app/SceneFSMManager.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/SkeletonAnimController.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta
{
namespace
{

// Polled once per tick by RunUntil, also while the game boots or reloads, so both singletons are
// checked for null before use. It also demands that no ornament change is running, because a
// request made during one is ignored.
bool InStoryScreen()
{
    auto* fsm = SceneFSMManager::Instance();
    auto* ornaments = OrnamentManager::Instance();
    return fsm != nullptr && fsm->GetTransitionStage() && !fsm->IsChangingFSM() &&
           fsm->GetCurrentFSMName() == "FSM_Dress" && ornaments != nullptr && !ornaments->IsOrnamentChanging() &&
           ornaments->GetScenePerson() != nullptr;
}

// Boots the real game for a test and stops on the story screen. GoogleTest builds a new fixture
// object per test, so the counters below start from zero; a failed ASSERT in SetUp skips the test
// body, but TearDown still runs.
class Wardrobe : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_Game = std::make_unique<orbis::testing::Harness>(e2e::GameOptions());
        ASSERT_TRUE(m_Game->Booted());
        ASSERT_TRUE(m_Game->RunUntil(InStoryScreen, 15.0));
        // Installed only after the story screen is reached, so whatever the story does on the way
        // there is not counted. The second hook writes slot and order as one string: confirming
        // order 2 on Top gives "Top$2", and a removed piece gives "WashFace$-1".
        OrnamentManager::SetStoryHooks({[this] { ++m_DramaContinued; },
                                        [this](const SlotData& slot, int order) { m_QuestSlots.push_back(slot.SlotID() + "$" + std::to_string(order)); }});
    }
    void TearDown() override
    {
        // The hooks capture this fixture and are stored through a static call, so they are
        // replaced with empty ones while the fixture still exists and before the game is
        // destroyed.
        OrnamentManager::SetStoryHooks({});
        m_Game.reset();
        // A static flag outlives the game instance, so it is put back by hand for the next test in
        // the same process.
        UIManager::IsUIClickable = false;
    }

    orbis::testing::Harness& Game() { return *m_Game; }
    OrnamentManager& Ornaments() { return *OrnamentManager::Instance(); }
    // Needs an id that the running chapter has. A test that expects a slot to be missing asks
    // GetSlotData itself, as the chapter switch does with Top.
    SlotData& Slot(const char* id)
    {
        SlotData* slot = Ornaments().GetSlotData(id);
        EXPECT_NE(slot, nullptr) << id;
        return *slot;
    }
    // The sprite a body node of the slot shows ("" for none).
    std::string Shown(const char* slot, const char* node = nullptr)
    {
        // The main node of a slot carries the slot's own id, so Shown("Hair") looks up "Hair",
        // while Shown("Hair", "HairBack") looks up the second node of the same slot.
        const auto* renderer = Slot(slot).Renderers.Find(node != nullptr ? node : slot);
        if (renderer == nullptr || renderer->Get() == nullptr)
        {
            // Kept apart from the empty string, so that a missing node cannot pass for a node that
            // shows no picture.
            return "<no renderer>";
        }
        const auto& sprite = renderer->Get()->GetSprite();
        return sprite ? sprite->GetName() : "";
    }
    bool Idle() { return !Ornaments().IsOrnamentChanging(); }
    // Loads the story scene again, so the character is built from the save as it is now.
    void ReenterStoryScreen()
    {
        SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
        // The first wait sees the old screen go. Without it the second wait could succeed at once
        // on the old scene, and the checks would read the character built before the save was
        // changed.
        ASSERT_TRUE(Game().RunUntil([] { return !InStoryScreen(); }, 5.0));
        ASSERT_TRUE(Game().RunUntil(InStoryScreen, 15.0));
    }

    std::unique_ptr<orbis::testing::Harness> m_Game;
    int m_DramaContinued = 0;
    std::vector<std::string> m_QuestSlots;
};

TEST_F(Wardrobe, ANewPlayerWearsTheChaptersFirstLookOnEveryPieceOfTheBody)
{
    // The picture names end in chapter and option: order 3 saved for Hair shows Hair_1_3, and the
    // first look of chapter 2 is Dress_2_1.
    EXPECT_EQ(Shown("Hair"), "Hair_1_1");
    EXPECT_EQ(Shown("Hair", "HairBack"), "HairBack_1_1");
    EXPECT_EQ(Shown("Top"), "Top_1_1");
    EXPECT_EQ(Shown("Bottom"), "Bottom_1_1");
    EXPECT_EQ(Shown("WashFace"), "WashFace_1_1");
    // The closed eyes are worn but only drawn while she blinks.
    ASSERT_NE(Ornaments().GetWinkRenderer(), nullptr);
    EXPECT_EQ(Shown("Wink"), "Wink_1_1");
    // False for a save without choices. Other tests get true after loading equipped slots, and
    // after a valid choose action even though nothing has been equipped.
    EXPECT_FALSE(Ornaments().IsAbleToChangeOrnament());
    // The body and its hidden copy live on the avatar layer.
    EXPECT_EQ(Ornaments().GetScenePerson()->GetLayer(), 21);
    ASSERT_NE(Ornaments().GetOriginalPerson(), nullptr);
    EXPECT_FALSE(Ornaments().GetOriginalPerson()->IsActiveSelf());
    // Effects and skeletal props wait hidden under their slots.
    ASSERT_NE(Slot("Hair").GetEffect.Get(), nullptr);
    EXPECT_FALSE(Slot("Hair").GetEffect->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Slot("Hair").SkeletonAnims.Size(), 3u);
    EXPECT_EQ(Slot("Makeup").SkeletonAnims.Size(), 2u);
}

TEST_F(Wardrobe, TheSavedChoicesDressHerWhenTheStoryScreenLoadsAgain)
{
    OrnamentSaveData& save = PlayerDataManager::Instance()->GetOrnamentSavaData();
    // These edits change only the save in memory. She keeps her current look until the scene is
    // loaded again, which is why ReenterStoryScreen follows.
    save.EquippedSlots.Set("Hair", 3);
    save.EquippedSlots.Set("Top", 2);
    // An id the chapter does not have must be logged and passed over, without stopping the other
    // entries from being applied. Bottom has no entry at all and falls back to its first option.
    save.EquippedSlots.Set("NoSuchSlot", 1);
    ReenterStoryScreen();
    EXPECT_EQ(Shown("Hair"), "Hair_1_3");
    EXPECT_EQ(Shown("Hair", "HairBack"), "HairBack_1_3");
    EXPECT_EQ(Shown("Top"), "Top_1_2");
    EXPECT_EQ(Shown("Bottom"), "Bottom_1_1");
    EXPECT_TRUE(Game().Log().Contains("NoSuchSlot is not found !"));
    EXPECT_TRUE(Ornaments().IsAbleToChangeOrnament());
    // The hidden copy keeps the chapter's first look for the reveal.
    auto* copyHair = Ornaments().GetOriginalPerson()->Find("Hair")->GetComponent<orbis::SpriteRenderer>();
    ASSERT_NE(copyHair->GetSprite(), nullptr);
    EXPECT_EQ(copyHair->GetSprite()->GetName(), "Hair_1_1");
}

struct LockCase
{
    // Becomes part of the test's name, so it must be unique within the suite and use only letters
    // and digits.
    const char* Name;
    const char* Slot;
    int Order;
    // The state expected before the test unlocks the option; afterwards the option must be
    // unlocked in every case.
    bool Locked;
};

// ctest lists the case by its name.
inline void PrintTo(const LockCase& c, std::ostream* os)
{
    *os << c.Name;
}

// Adds the parameter through WithParamInterface because Wardrobe already derives from
// ::testing::Test; TestWithParam would bring in that base a second time.
class WardrobeLocks : public Wardrobe, public ::testing::WithParamInterface<LockCase>
{
};

TEST_P(WardrobeLocks, AFreeOptionIsNeverLockedAndAPaidOneIsUntilUnlocked)
{
    const LockCase& c = GetParam();
    EXPECT_EQ(Ornaments().IsOrnamentLocked(Slot(c.Slot), c.Order), c.Locked);
    Ornaments().SetOrnamentUnlock(Slot(c.Slot), c.Order);
    EXPECT_FALSE(Ornaments().IsOrnamentLocked(Slot(c.Slot), c.Order));
    const auto* saved = PlayerDataManager::Instance()->GetOrnamentSavaData().UnlockedOrnaments.Find(c.Slot);
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(*saved, std::vector<int>{c.Order});
    // No tick lies between the unlock and this read, so the unlock itself must have written the
    // file. For Top and 3 the text looked for is "UnlockedOrnaments":{"Top":[3]}, which also shows
    // that no other slot stands before it in the list.
    EXPECT_NE(Game().ReadDataFile("ps")->find("\"UnlockedOrnaments\":{\"" + std::string(c.Slot) + "\":[" +
                                              std::to_string(c.Order) + "]}"),
              std::string::npos);
    // A repeated unlock must end in the log message, whose text has two spaces between slot and
    // order, as in "Top  3 is unlocked".
    Ornaments().SetOrnamentUnlock(Slot(c.Slot), c.Order);
    EXPECT_TRUE(Game().Log().Contains(std::string(c.Slot) + "  " + std::to_string(c.Order) + " is unlocked"));
}

INSTANTIATE_TEST_SUITE_P(Options, WardrobeLocks,
                         ::testing::Values(LockCase{"FreeTopWithoutAnUnlockedList", "Top", 1, false},
                                           LockCase{"PaidSilkBlouse", "Top", 3, true},
                                           LockCase{"PaidPonytail", "Hair", 4, true}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Wardrobe, APreviewShowsTheOptionAndCancelShowsTheWornOneAgain)
{
    bool toChange = false;
    Ornaments().SetOrnament_Selected(Slot("Top"), 3, [&] { toChange = true; });
    // Checked without a tick in between: the callback of a preview runs inside the call, while the
    // callbacks of cancel and confirm are waited for.
    EXPECT_TRUE(toChange);
    ASSERT_TRUE(Game().RunUntil([&] { return Idle(); }, 3.0));
    // The select effect plays around the new picture; the preview does not wait for it.
    Game().Tick(2);
    EXPECT_EQ(Shown("Top"), "Top_1_3");
    EXPECT_TRUE(Slot("Top").SelectEffect->GetSceneObject().IsActiveSelf());
    Game().RunFor(1.0);
    EXPECT_EQ(Slot("Top").CurrentSelect, 1) << "a preview leaves the worn option alone";
    bool changed = false;
    Ornaments().SetOrnament_Cancel(Slot("Top"), [&] { changed = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return changed && Idle(); }, 3.0));
    // The worn picture goes back on with the change's first step.
    Game().Tick(2);
    EXPECT_EQ(Shown("Top"), "Top_1_1");
    EXPECT_FALSE(Slot("Top").SelectEffect->GetSceneObject().IsActiveSelf());
}

TEST_F(Wardrobe, ConfirmingPutsEveryPieceOnItsNodeAndIgnoresRequestsUntilItEnds)
{
    bool changed = false;
    Ornaments().SetOrnament_Confirm(Slot("Top"), 2, [&] { changed = true; });
    // The flag must be up as soon as the call returns, or a second request in the same frame would
    // slip in beside the first.
    EXPECT_TRUE(Ornaments().IsOrnamentChanging());
    // Emptied so that the message found below can only come from the Bottom request.
    Game().Log().Clear();
    Ornaments().SetOrnament_Selected(Slot("Bottom"), 2, {});
    EXPECT_TRUE(Game().Log().Contains("m_IsOrnamentChanging is true !! "));
    ASSERT_TRUE(Game().RunUntil([&] { return changed && Idle(); }, 5.0));
    EXPECT_EQ(Shown("Top"), "Top_1_2");
    EXPECT_EQ(Shown("Bottom"), "Bottom_1_1") << "the request made during the change was ignored";
    EXPECT_EQ(Slot("Top").CurrentSelect, 2);

    changed = false;
    // Hair option 2 consists of two pieces on two nodes, so this confirm covers a change that must
    // put on more than one picture before it ends.
    Ornaments().SetOrnament_Confirm(Slot("Hair"), 2, [&] { changed = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return changed && Idle(); }, 5.0));
    EXPECT_EQ(Shown("Hair"), "Hair_1_2");
    EXPECT_EQ(Shown("Hair", "HairBack"), "HairBack_1_2");
    // Starts empty and is filled by the manager with the worn order of the slots, so it must show
    // both confirms made above.
    orbis::OrderedMap<int> worn;
    Ornaments().SetEquippedSlotsTo(worn);
    EXPECT_EQ(*worn.Find("Hair"), 2);
    EXPECT_EQ(*worn.Find("Top"), 2);
}

TEST_F(Wardrobe, WashingTheFaceOffRunsTheWashAndContinuesTheDrama)
{
    // A slot id without an order takes the piece off: the slot ends at NULL_SELECT_ORDER with no
    // sprite, and the quest hook still hears of it, with -1 as the order.
    Ornaments().ParseAndSetForOrnamentReplace("WashFace");
    orbis::ParticleSystem* wash = Slot("WashFace").GetEffect.Get();
    ASSERT_NE(wash, nullptr);
    // The make-up pause (1 s) and the powder puff first, then the wash: 1.5 s, the sound, 0.7 s.
    ASSERT_TRUE(Game().RunUntil([&] { return wash->GetSceneObject().IsActiveSelf(); }, 5.0));
    EXPECT_EQ(m_DramaContinued, 0);
    // The wash became active just before, so 2.0 s later it has about 0.2 s left of its 2.2 s. The
    // next wait allows 1 s for that rest.
    Game().RunFor(2.0);
    EXPECT_TRUE(wash->GetSceneObject().IsActiveSelf()) << "the wash lasts 2.2 s";
    ASSERT_TRUE(Game().RunUntil([&] { return m_DramaContinued == 1; }, 1.0));
    EXPECT_FALSE(wash->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Shown("WashFace"), "");
    EXPECT_EQ(Slot("WashFace").CurrentSelect, SlotData::NULL_SELECT_ORDER);
    EXPECT_EQ(m_QuestSlots, std::vector<std::string>{"WashFace$-1"});
}

// Used by both the choose and the replace suite. Params is the action's text, with the slot id
// before the bar. Log is a part of the expected message and is matched exactly, spaces included.
struct ParamsCase
{
    const char* Name;
    const char* Params;
    const char* Log;
};

// ctest lists the case by its name.
inline void PrintTo(const ParamsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ChooseParams : public Wardrobe, public ::testing::WithParamInterface<ParamsCase>
{
};

TEST_P(ChooseParams, ABrokenChooseActionLogsWhyAndOffersNothing)
{
    // Start as null and empty and must stay so, even where the slot itself is known, as in
    // "Top|1$2". A caller never gets a half-filled result along with false.
    SlotData* slot = nullptr;
    std::vector<int> orders;
    EXPECT_FALSE(Ornaments().ParseForOrnamentChoose(GetParam().Params, slot, orders));
    EXPECT_TRUE(Game().Log().Contains(GetParam().Log));
    EXPECT_EQ(slot, nullptr);
    EXPECT_TRUE(orders.empty());
}

// The cases differ in one fault each. "Top|1$2" splits into two orders and fails on the length,
// while "Top|1$two$3" has three parts of which only two are numbers, so it fails on the count.
INSTANTIATE_TEST_SUITE_P(Errors, ChooseParams,
                         ::testing::Values(ParamsCase{"Empty", "", "actionParams is null !"},
                                           ParamsCase{"NoOrders", "Top", "actionParams length is not 2 !"},
                                           ParamsCase{"UnknownSlot", "Cape|1$2$3", "slotID is not found !"},
                                           ParamsCase{"TwoOrders", "Top|1$2", "orders Length is not 3 !"},
                                           ParamsCase{"AWordForAnOrder", "Top|1$two$3", "orders count is not 3 !"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Wardrobe, AGoodChooseActionGivesTheSlotAndItsThreeOrders)
{
    SlotData* slot = nullptr;
    std::vector<int> orders;
    ASSERT_TRUE(Ornaments().ParseForOrnamentChoose("Top|1$2$3", slot, orders));
    // Compares addresses: the caller receives the manager's own slot, so a later change to it is a
    // change to the real one.
    EXPECT_EQ(slot, &Slot("Top"));
    EXPECT_EQ(orders, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(Ornaments().IsAbleToChangeOrnament());
}

class ReplaceParams : public Wardrobe, public ::testing::WithParamInterface<ParamsCase>
{
};

TEST_P(ReplaceParams, ABrokenReplaceActionLogsAndTheDramaGoesOnAtOnce)
{
    Ornaments().ParseAndSetForOrnamentReplace(GetParam().Params);
    EXPECT_TRUE(Game().Log().Contains(GetParam().Log));
    // The story waits for this action to finish, so a faulty one must still continue it, exactly
    // once and before the next tick. The quest hook stays silent because nothing was put on.
    EXPECT_EQ(m_DramaContinued, 1);
    EXPECT_TRUE(m_QuestSlots.empty());
}

// The replace action takes a slot id and at most one order. "Top|1|2" has a part too many and is
// reported as a wrong order, while a slot id alone is valid and removes the piece.
INSTANTIATE_TEST_SUITE_P(Errors, ReplaceParams,
                         ::testing::Values(ParamsCase{"Empty", "", " taskActionConfig.Params is null ! "},
                                           ParamsCase{"UnknownSlot", "Cape|1", " slotData is wrong ! Cape|1"},
                                           ParamsCase{"AWordForAnOrder", "Top|two", " confirmedOrder is wrong ! Top|two"},
                                           ParamsCase{"ThreeParts", "Top|1|2", " confirmedOrder is wrong ! Top|1|2"}),
                         [](const auto& info) { return std::string(info.param.Name); });

TEST_F(Wardrobe, ADressUpChapterSwitchStartsFromAnEmptyWardrobe)
{
    // Fills both the unlocked list and the equipped slots first, so that finding them empty after
    // the switch proves they were cleared.
    Ornaments().SetOrnamentUnlock(Slot("Top"), 3);
    PlayerDataManager::Instance()->GetOrnamentSavaData().EquippedSlots.Set("Top", 3);
    PlayerDataManager::Instance()->SetOrnamentSaveData_Chapter(2);
    bool done = false;
    // The lambda is a coroutine and reaches its captures through the closure object, so it is kept
    // in a named variable that lives until the wait below has ended. A temporary would be gone at
    // the first suspension.
    auto run = [&]() -> orbis::Routine {
        co_await Ornaments().Initialize();
        done = true;
    };
    UIManager::Instance()->StartRoutine(run());
    ASSERT_TRUE(Game().RunUntil([&] { return done; }, 10.0));
    EXPECT_EQ(Ornaments().GetSlotData("Top"), nullptr);
    EXPECT_EQ(Shown("Dress"), "Dress_2_1");
    EXPECT_TRUE(Ornaments().GetUnlockedOrnaments().Empty());
    EXPECT_TRUE(Ornaments().IsOrnamentLocked(Slot("Dress"), 3));
    EXPECT_FALSE(Ornaments().IsAbleToChangeOrnament());
    const OrnamentSaveData& save = PlayerDataManager::Instance()->GetOrnamentSavaData();
    EXPECT_EQ(save.CurrentChapter, 2);
    EXPECT_TRUE(save.EquippedSlots.Empty());
    EXPECT_TRUE(save.UnlockedOrnaments.Empty());
}

TEST_F(Wardrobe, SheBlinksInStepsOfAFifthOfASecondAndNotAtAllWhenWinksAreOff)
{
    orbis::SpriteRenderer* eyes = Ornaments().GetWinkRenderer();
    ASSERT_NE(eyes, nullptr);
    std::vector<int> closedFrames;
    int run = 0;
    const bool eyesClosedAtStart = eyes->IsEnabled();
    // One minute at 60 frames a second. The loop collects the length of every finished stretch of
    // closed eyes; a stretch still open at the last frame is left out, since its full length is
    // unknown.
    for (int frame = 0; frame < 60 * 60; ++frame)
    {
        Game().Tick();
        if (eyes->IsEnabled())
        {
            ++run;
        }
        else if (run > 0)
        {
            closedFrames.push_back(run);
            run = 0;
        }
    }
    ASSERT_FALSE(closedFrames.empty());
    if (eyesClosedAtStart)
    {
        // If the eyes were closed before counting began, the first stretch may have lost its
        // beginning and would look too short.
        closedFrames.erase(closedFrames.begin());
    }
    // Blinks in a row keep the eyes closed: one, two or three blinks show 0.2, 0.4 or 0.6 s.
    ASSERT_FALSE(closedFrames.empty());
    for (int frames : closedFrames)
    {
        // Rounds to the nearest number of 12-frame blinks: 11 and 13 frames give 1, 25 gives 2. A
        // stretch of 18 frames also gives 2 but is 6 frames away from 24, so the check below
        // rejects it.
        const int blinks = (frames + 6) / 12;
        EXPECT_TRUE(blinks >= 1 && blinks <= 3) << frames << " frames";
        EXPECT_NEAR(frames, blinks * 12, 1) << "each blink shows 0.2 s";
    }
    Ornaments().IsWinkable = false;
    // Gives blinks already under way time to end, so the 20 s watched afterwards hold only what
    // starts with winks off.
    Game().RunFor(9.0);
    bool seen = false;
    for (int frame = 0; frame < 60 * 20; ++frame)
    {
        Game().Tick();
        seen = seen || eyes->IsEnabled();
    }
    EXPECT_FALSE(seen);
    EXPECT_GT(Ornaments().GetNextWinkCD(), -1.0f) << "the interval draws go on";
}

TEST_F(Wardrobe, TheRevealSwapsTheLooksOnceAndEndsInTheCloset)
{
    orbis::SceneObject* original = Ornaments().GetOriginalPerson();
    orbis::SceneObject* live = Ornaments().GetScenePerson();
    Ornaments().Reveal();
    EXPECT_FALSE(UIManager::IsUIClickable);
    int swaps = 0;
    bool wasOriginal = false;
    for (int frame = 0; frame < 60 * 12 && m_DramaContinued == 0; ++frame)
    {
        Game().Tick();
        const bool showsOriginal = original->IsActiveSelf();
        // Counts a swap only when the original look was up on the previous frame and the live one
        // has taken its place on this one. A frame with neither look in between would not count,
        // and the first change, from live to original, does not either.
        if (wasOriginal && !showsOriginal && live->IsActiveSelf())
        {
            ++swaps;
        }
        wasOriginal = showsOriginal;
        EXPECT_FALSE(showsOriginal && live->IsActiveSelf()) << "never both looks at once";
    }
    EXPECT_EQ(swaps, 1);
    EXPECT_EQ(m_DramaContinued, 1);
    EXPECT_TRUE(live->IsActiveSelf());
    EXPECT_EQ(Ornaments().PersonRoot->GetLocalRotation(), 0.0f);
}

} // namespace
} // namespace vorta

namespace vorta
{
namespace
{

// An empty SlotChild makes the piece use the slot's own id as its node name, so the fields decide
// together which step of the change fails.
struct BrokenPieceCase
{
    const char* Name;
    const char* SlotChild;
    const char* ArtResource;
    bool ClearSlotID;
    const char* Log;
};

// ctest lists the case by its name.
inline void PrintTo(const BrokenPieceCase& c, std::ostream* os)
{
    *os << c.Name;
}

class BrokenPieces : public Wardrobe, public ::testing::WithParamInterface<BrokenPieceCase>
{
};

TEST_P(BrokenPieces, APieceThatCannotBeShownIsLoggedAndTheChangeStillEnds)
{
    const BrokenPieceCase& c = GetParam();
    SlotData& top = Slot("Top");
    // Changes the loaded piece in place, after the game has built the slot and before the confirm
    // reads it, so the loading of the table plays no part in these cases.
    OrnamentConfig& piece = top.Ornaments.at(2).front();
    piece.SlotChild = c.SlotChild;
    piece.ArtResource = c.ArtResource;
    // With SlotChild empty the slot id is the last source of a node name, so it has to go too. The
    // reference to the slot was taken earlier and stays usable without the id.
    if (c.ClearSlotID)
    {
        top.Config.SlotID.clear();
    }
    bool changed = false;
    Ornaments().SetOrnament_Confirm(top, 2, [&] { changed = true; });
    ASSERT_TRUE(Game().RunUntil([&] { return changed && Idle(); }, 5.0))
        << "the change must end so later requests and a waiting story go on";
    EXPECT_TRUE(Game().Log().Contains(c.Log)) << c.Log;
}

// In UnknownArt the empty child falls back to the node Top, which exists, so only the picture is
// missing. In NoNodeName there is no node to report, so the message names the picture instead.
INSTANTIATE_TEST_SUITE_P(
    Errors, BrokenPieces,
    ::testing::Values(BrokenPieceCase{"NoNodeName", "", "Top_1_2", true, "SetSlot_Co ------> slotTransformName is null Top_1_2"},
                      BrokenPieceCase{"UnknownNode", "Sleeve", "Top_1_2", false, "SetSlot_Co ------> not find renderer Sleeve"},
                      BrokenPieceCase{"UnknownArt", "", "Top_9_9", false, "SetSlot_Co ------> not find ArtResource Top_9_9"}),
    [](const auto& info) { return std::string(info.param.Name); });

// Which of the hair's props show while a hair option is confirmed.
struct HairPropsCase
{
    const char* Name;
    int Order;
    bool WithoutPot;
    // Empty when no prop may show at all.
    const char* ShownProp;
};

// ctest lists the case by its name.
inline void PrintTo(const HairPropsCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HairProps : public Wardrobe, public ::testing::WithParamInterface<HairPropsCase>
{
};

TEST_P(HairProps, TheWashAndTheDryerPlayOnlyForTheirOrders)
{
    const HairPropsCase& c = GetParam();
    SlotData& hair = Slot("Hair");
    if (c.WithoutPot)
    {
        hair.SkeletonAnims.Erase("Kinet_WateringPot");
    }
    std::vector<std::string> seen;
    bool changed = false;
    Ornaments().SetOrnament_Confirm(hair, c.Order, [&] { changed = true; });
    // Looks before it ticks, so a prop switched on by the confirm call itself is seen too. It
    // stops with the change, or after 6 s, which the ASSERT below then reports.
    for (int frame = 0; frame < 60 * 6 && !changed; ++frame)
    {
        for (const auto& [name, anim] : hair.SkeletonAnims)
        {
            if (anim.Get() != nullptr && anim->GetSceneObject().IsActiveSelf() &&
                std::find(seen.begin(), seen.end(), name) == seen.end())
            {
                seen.push_back(name);
            }
        }
        Game().Tick();
    }
    ASSERT_TRUE(changed);
    if (c.ShownProp[0] == '\0')
    {
        // The message is evaluated only when the check fails, that is when the list has an entry,
        // so front() is not called on an empty list.
        EXPECT_TRUE(seen.empty()) << seen.front();
    }
    else
    {
        EXPECT_NE(std::find(seen.begin(), seen.end(), c.ShownProp), seen.end()) << c.ShownProp;
    }
    for (const auto& [name, anim] : hair.SkeletonAnims)
    {
        EXPECT_FALSE(anim->GetSceneObject().IsActiveSelf()) << name << " is hidden again";
    }
}

// Orders 5 and 6 have a prop of their own. With the pot erased, order 5 must skip the wash and
// still finish the change.
INSTANTIATE_TEST_SUITE_P(Orders, HairProps,
                         ::testing::Values(HairPropsCase{"WetHairWashesWithThePot", 5, false, "Kinet_WateringPot"},
                                           HairPropsCase{"WetHairWithoutAPotPlaysNothing", 5, true, ""},
                                           HairPropsCase{"CurlsAreBlownDry", 6, false, "Kinet_HairDryer"},
                                           HairPropsCase{"AnyOtherHairPlaysNothing", 2, false, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Unlock prices the game cannot charge as they stand: the option is not offered, never free, and the other
// options of the slot are.
struct ImpossibleUnlock
{
    const char* Name;
    // JSON text rather than a number, so that a fraction and a value beyond the range of int reach
    // the table as they are written.
    const char* UnlockCost;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// struct.
void PrintTo(const ImpossibleUnlock& c, std::ostream* os)
{
    *os << c.Name;
}

// Does not build on Wardrobe, whose SetUp boots the game at once: here the changed table has to be
// in place before the boot.
class AnUnlockPrice : public ::testing::TestWithParam<ImpossibleUnlock>
{
protected:
    void TearDown() override
    {
        m_Game.reset();
        // Overrides belong to Resources and not to the game, so they would reach the next test.
        // They are dropped after the game that used them is gone.
        orbis::Resources::ClearOverrides();
        UIManager::IsUIClickable = false;
    }
    std::unique_ptr<orbis::testing::Harness> m_Game;
};

TEST_P(AnUnlockPrice, ThatCannotBeChargedKeepsTheOptionOutOfTheWardrobe)
{
    // The shipped table with the price of one piece of the sleek bob (hair option 3) replaced.
    const std::optional<std::string> shipped = orbis::Resources::LoadText("Config/OrnamentConfig");
    ASSERT_TRUE(shipped.has_value());
    orbis::JsonTree table = orbis::JsonTree::parse(*shipped);
    bool replaced = false;
    for (orbis::JsonTree& piece : table)
    {
        // The back piece is chosen on purpose: option 3 also has a Hair piece with its price
        // untouched, so one bad price must remove the option as a whole.
        if (piece["OrnamentID"] == "HairBack_1_3")
        {
            piece["UnlockCost"] = orbis::JsonTree::parse(GetParam().UnlockCost);
            replaced = true;
        }
    }
    // Fails here if the table no longer has this piece, instead of going on with an unchanged
    // table.
    ASSERT_TRUE(replaced);
    orbis::Resources::SetOverride("Config/OrnamentConfig", table.dump());
    m_Game = std::make_unique<orbis::testing::Harness>(e2e::GameOptions());
    ASSERT_TRUE(m_Game->Booted());
    ASSERT_TRUE(m_Game->RunUntil(InStoryScreen, 15.0));
    const SlotData* hair = OrnamentManager::Instance()->GetSlotData("Hair");
    ASSERT_NE(hair, nullptr);
    EXPECT_FALSE(hair->Ornaments.contains(3)) << GetParam().UnlockCost;
    EXPECT_FALSE(hair->UnlockCosts.contains(3));
    EXPECT_TRUE(hair->Ornaments.contains(2)) << "the slot's other options stay";
    EXPECT_TRUE(m_Game->Log().Contains("Ornament HairBack_1_3 (slot Hair, option 3): its unlock price"));
    EXPECT_TRUE(m_Game->Log().Contains("the option is not offered"));
}

// IntMax is positive, whole and fits an int, yet must be refused like the rest, so passing a sign
// and range check is not enough for a price.
INSTANTIATE_TEST_SUITE_P(Prices, AnUnlockPrice,
                         ::testing::Values(ImpossibleUnlock{"Negative", "-1000"},
                                           ImpossibleUnlock{"IntMin", "-2147483648"},
                                           ImpossibleUnlock{"IntMax", "2147483647"},
                                           ImpossibleUnlock{"AFraction", "1.5"},
                                           ImpossibleUnlock{"TooLargeForAnInteger", "1e300"}),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace
} // namespace vorta
