// Choosing clothes through the game: the change panel in a quest and from the story screen's wardrobe
// button, the option cells, cancel and confirm, and the unlock panel for gems or a video.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "engine/ads/TestAdSettings.h"
#include "engine/ads/TestAdsModule.h"
#include "engine/assets/Resources.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/json/Json.h"
#include "engine/platform/StoredSettings.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/config/LocalizationManager.h"
#include "game/dress/ChangeOrnamentPanel.h"
#include "game/dress/OrnamentItem.h"
#include "game/dress/OrnamentManager.h"
#include "game/dress/UnlockOrnamentPanel.h"
#include "game/player/CurrencyCount.h"
#include "game/services/AdsManager.h"
#include "game/services/Analysis.h"
#include "game/ui/CheerMainUI.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/ReactiveButton.h"
#include "tests/e2e/PanelScreen.h"
#include "tests/game/story/StoryTestSupport.h"

namespace vorta::storytest
{
namespace
{

// These are scene paths for Game().Tap and the lookups. SLOTS and CELLS end with a slash because a
// slot id or a cell name is appended to them, as in SLOTS + "Hair".
constexpr const char* PANEL = "UIRoot/Canvas/ChangeOrnamentPanel";
constexpr const char* UNLOCK = "UIRoot/Canvas/UnlockOrnamentPanel";
constexpr const char* WARDROBE_BUTTON = "UIRoot/Canvas/CheerMainUI/LeftSide/OrnamentsButton";
constexpr const char* SLOTS = "UIRoot/Canvas/ChangeOrnamentPanel/TypeSelectRoot/TypeSelectRightSide/";
constexpr const char* CELLS = "UIRoot/Canvas/ChangeOrnamentPanel/ItemSelectRoot/ItemScrollRect/Viewport/ItemContentRoot/";
constexpr const char* CLOTHING_BUTTON =
    "UIRoot/Canvas/ChangeOrnamentPanel/TypeSelectRoot/TypeSelectBottomSide/ClothingTypeSelectButton";
constexpr const char* MAKEUP_BUTTON =
    "UIRoot/Canvas/ChangeOrnamentPanel/TypeSelectRoot/TypeSelectBottomSide/MakeupTypeSelectButton";
constexpr const char* CANCEL = "UIRoot/Canvas/ChangeOrnamentPanel/ItemSelectRoot/ItemScrollRect/Buttons/CancelButton";
constexpr const char* GET = "UIRoot/Canvas/ChangeOrnamentPanel/ItemSelectRoot/ItemScrollRect/Buttons/GetButton";
constexpr const char* CLOSE = "UIRoot/Canvas/ChangeOrnamentPanel/TypeSelectRoot/CloseButton";
constexpr const char* UNLOCK_BUY = "UIRoot/Canvas/UnlockOrnamentPanel/ScaleRoot/BuyButton";
constexpr const char* UNLOCK_AD = "UIRoot/Canvas/UnlockOrnamentPanel/ScaleRoot/AdGetButton";
constexpr const char* UNLOCK_CLOSE = "UIRoot/Canvas/UnlockOrnamentPanel/ScaleRoot/CloseButton";
// The character root's scale in the clothing and make-up framings of the first dress-up chapter.
constexpr float CLOTHING_SCALE = 0.72f;
constexpr float MAKEUP_SCALE = 2.2f;

// Boots the game with a one-quest story for each test. The tests reach the change panel in two
// ways: through the wardrobe button, which needs slots recorded as chosen in quests
// (ChosenInEarlierQuests), or by starting the quest "Q", whose first action opens the panel for
// the Top slot.
class OrnamentPanels : public StoryTest
{
protected:
    // Goes through BootWith so that the parameterized fixture below can boot the same story with
    // other screen options.
    void SetUp() override { BootWith(e2e::GameOptions()); }

    // A failed ASSERT in here counts as a fatal failure of SetUp, so GoogleTest skips the test
    // body and no test runs on a game that did not load.
    void BootWith(orbis::testing::HarnessOptions options)
    {
        // The story is a single chain: quest Q costs nothing and starts with "Choose", which leads
        // to "Say", and the quest ends after that line because its NextAction is empty. The orders
        // in "3$1$2" are unsorted on purpose of the quest test, which expects the cells as 1, 2,
        // 3.
        StoryTables t;
        t.Chapters = "[" + Chapter(1, "", "") + "]";
        t.Quests = R"([{"QuestID": "Q", "ChapterID": 1, "Cost": 0, "StartAction": "Choose"}])";
        t.Actions = R"([{"ActionID": "Choose", "ActionType": "OrnamentChoose", "Params": "Top|3$1$2", "NextAction": "Say"},
                        {"ActionID": "Say", "ActionType": "Talk_RoleSay", "Params": "L1", "NextAction": ""}])";
        t.Talks = R"([{"TalkID": "L1", "Content": "Story_C1Q1_Arrive_10"}])";
        // The overrides must be in place before the harness is built, because building it boots
        // the game that reads these tables.
        orbis::Resources::SetOverride("Config/ChapterConfig", t.Chapters);
        orbis::Resources::SetOverride("Config/QuestConfig", t.Quests);
        orbis::Resources::SetOverride("Config/DramaActionConfig", t.Actions);
        orbis::Resources::SetOverride("Config/TalkConfig", t.Talks);
        m_Game = std::make_unique<orbis::testing::Harness>(options);
        ASSERT_TRUE(m_Game->Booted());
        ASSERT_TRUE(m_Game->RunUntil([] { return Loaded(); }, 10.0)) << "the story scene did not load";
        ASSERT_TRUE(Settle());
    }

    // This and the accessors below look their object up on each call instead of keeping a pointer,
    // since ChosenInEarlierQuests builds the story screen again in the middle of a test.
    OrnamentManager& Ornaments() { return *OrnamentManager::Instance(); }
    // The gems Hair 3 (a sleek bob) costs in the first chapter.
    int Hair3Price() { return Slot("Hair").UnlockCosts.at(3); }
    // The result is dereferenced unchecked, so the id has to be a slot of the loaded chapter.
    SlotData& Slot(const char* id) { return *Ornaments().GetSlotData(id); }
    ChangeOrnamentPanel* Panel() { return Game().Find<ChangeOrnamentPanel>(PANEL); }
    UnlockOrnamentPanel* Unlock() { return Game().Find<UnlockOrnamentPanel>(UNLOCK); }
    // A path that finds no object counts as not shown, so a panel that was never built and one
    // that is hidden give the same answer. An object that is active itself but sits under a hidden
    // parent is not shown either.
    bool Shown(const std::string& path)
    {
        orbis::SceneObject* object = Game().FindObject(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Nothing moves: the gate is open, no change runs and the slides have ended.
    bool Settle(double seconds = 8.0)
    {
        // Waits for the tap gate and any running change first, then runs a fixed time that covers
        // three slides and a change of framing. The gate is read again at the end because it may
        // have closed during that time.
        const bool idle = Game().RunUntil(
            [this] { return UIManager::IsUIClickable && !Ornaments().IsOrnamentChanging(); }, seconds);
        Game().RunFor(3 * ChangeOrnamentPanel::SLIDE_SECONDS + ChangeOrnamentPanel::FRAMING_SECONDS);
        return idle && UIManager::IsUIClickable;
    }
    // Use this when the state after the animations matters. Steps that check something right after
    // the press, such as a preview or a note, call Game().Tap directly. A failed ASSERT leaves
    // this helper but not the calling test, which goes on.
    void TapAndSettle(const std::string& path)
    {
        ASSERT_TRUE(Game().Tap(path)) << path;
        ASSERT_TRUE(Settle()) << "after tapping " << path;
    }
    // The picture the slot's own node shows ("" for none).
    std::string Worn(const char* slot)
    {
        // A slot may have several renderers, looked up by name; the one looked up here has the
        // slot's own id as its key. The entry itself must exist, while an empty renderer or one
        // without a sprite gives "".
        orbis::SpriteRenderer* renderer = Slot(slot).Renderers.Find(slot)->Get();
        return renderer != nullptr && renderer->GetSprite() ? renderer->GetSprite()->GetName() : std::string();
    }
    // Reads the x scale alone, to be compared with CLOTHING_SCALE or MAKEUP_SCALE.
    float Framing() { return Ornaments().PersonRoot->GetLocalScale().x; }
    // Slots a finished quest chose, worn as the save says; the story screen is built again from it.
    void ChosenInEarlierQuests(std::vector<std::string> slots = {"Makeup", "Top", "Hair", "Bottom"})
    {
        // All four slots are worn with option 1 whatever the argument says. The argument decides
        // which of them count as chosen by a quest, so a test can have a slot that is worn but not
        // yet offered in the wardrobe.
        OrnamentSaveData& save = Player().GetOrnamentSavaData();
        save.EquippedSlots.Set("Hair", 1);
        save.EquippedSlots.Set("Top", 1);
        save.EquippedSlots.Set("Makeup", 1);
        save.EquippedSlots.Set("Bottom", 1);
        save.SlotEquippedInTask = std::move(slots);
        SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
        // The wait for the old screen to go has to come first. Loaded() is still true right after
        // the change is requested, so waiting for true alone would end at once on the old screen.
        ASSERT_TRUE(Game().RunUntil([] { return !Loaded(); }, 5.0));
        ASSERT_TRUE(Game().RunUntil([] { return Loaded(); }, 15.0));
        ASSERT_TRUE(Settle());
    }
    // Leaves the panel open on the clothing slots with no slot tapped yet, and with option 1 worn
    // in each of the four slots.
    void OpenWardrobe()
    {
        ChosenInEarlierQuests();
        ASSERT_TRUE(Shown(WARDROBE_BUTTON));
        TapAndSettle(WARDROBE_BUTTON);
        ASSERT_NE(Panel(), nullptr);
        ASSERT_TRUE(Shown(PANEL));
    }
    // The slot buttons shown in the column, top first.
    std::vector<std::string> SlotButtons()
    {
        // Entries of the button list can be empty or switched off, and both are skipped. The test
        // is on the button's own flag, so a hidden parent does not empty the result.
        std::vector<std::string> names;
        for (const auto& button : Panel()->GetSlotButtons())
        {
            if (button && button->GetSceneObject().IsActiveSelf())
            {
                names.push_back(button->GetSceneObject().GetName());
            }
        }
        return names;
    }
    // The orders of the shown option cells, with "L" for a locked one, "C" for a crown and "*" for the mark.
    std::vector<std::string> Cells()
    {
        // The marks are added in the fixed order L, C, *, and the tests compare whole strings. A
        // locked and crowned option 3 reads "3LC", and a free option 2 that is selected reads
        // "2*".
        std::vector<std::string> cells;
        for (OrnamentItem* item : Panel()->GetShownItems())
        {
            std::string cell = std::to_string(item->OrnamentOrder);
            cell += item->IsLock() ? "L" : "";
            cell += item->SpecialCrown->IsActiveSelf() ? "C" : "";
            cell += item->IsSelected() ? "*" : "";
            cells.push_back(cell);
        }
        return cells;
    }
    // The index counts cells from 0 while options count from 1, so with the options listed from 1
    // without a gap Cell(2) is option 3.
    std::string Cell(int index) { return std::string(CELLS) + "OrnamentItem" + std::to_string(index); }
    void SetGems(int amount)
    {
        // UpdateCurrency takes a change and not a total, so the gems already held are subtracted.
        // To get 50 while holding 20 it passes 30, and to get 0 it passes -20.
        Player().UpdateCurrency(CurrencyType::Gem, amount - Player().GetCurrency(CurrencyType::Gem), "test");
    }
    // Gives "" once the bubble is hidden, even if its text object still holds the last message. A
    // test therefore has to read the note soon after the tap that causes it.
    std::string NoteShown()
    {
        UIManager* ui = UIManager::Instance();
        return ui->PopMessageBubble->GetSceneObject().IsActiveInHierarchy() ? ui->PopMessageText->GetText() : std::string();
    }
    std::string Localized(const char* key) { return LocalizationManager::Instance()->GetText(key); }
    // Hair 3 previewed and the unlock panel opened for it from the wardrobe.
    void OpenUnlockForHair3()
    {
        // The order of the taps matters: the slot opens its option row, the third cell previews
        // option 3, and the get button opens the unlock panel because that option is locked. Tests
        // that buy set their gems before calling this.
        OpenWardrobe();
        TapAndSettle(std::string(SLOTS) + "Hair");
        TapAndSettle(Cell(2));
        TapAndSettle(GET);
        ASSERT_NE(Unlock(), nullptr);
        ASSERT_TRUE(Shown(UNLOCK));
    }
    std::vector<int> UnlockedHair()
    {
        // A slot without an entry in the save has nothing unlocked, which reads here as an empty
        // list.
        const std::vector<int>* hair = Player().GetOrnamentSavaData().UnlockedOrnaments.Find("Hair");
        return hair != nullptr ? *hair : std::vector<int>{};
    }
    // Reads the choice held in the player's save data, which can differ from the previewed picture
    // (Worn) and from the confirmed option (CurrentSelect). A slot without an entry gives
    // NULL_SELECT_ORDER.
    int SavedOrder(const char* slot)
    {
        const int* order = Player().GetOrnamentSavaData().EquippedSlots.Find(slot);
        return order != nullptr ? *order : SlotData::NULL_SELECT_ORDER;
    }
};

TEST_F(OrnamentPanels, TheWardrobeButtonWaitsForSlotsChosenInQuestsAndOpensOnTheClothingSlots)
{
    EXPECT_FALSE(Shown(WARDROBE_BUTTON)) << "a new player has chosen nothing yet";
    ChosenInEarlierQuests();
    ASSERT_TRUE(Shown(WARDROBE_BUTTON));
    // The settings list is unfolded beforehand, so that the minimum height checked after the tap
    // proves that opening the wardrobe folded it.
    Game().Find<CheerMainUI>("UIRoot/Canvas/CheerMainUI")->SetSettingBoardFold(false);
    TapAndSettle(WARDROBE_BUTTON);
    EXPECT_EQ(Game().Find<CheerMainUI>("UIRoot/Canvas/CheerMainUI")->SettingFoldBoard->GetSizeDelta().y,
              CheerMainUI::SettingFoldBoardHeight_Min)
        << "the settings list folds first";
    ASSERT_TRUE(Shown(PANEL));
    EXPECT_TRUE(Panel()->IsClothingType());
    // The worn clothing slots chosen in quests, in the order she first wore them.
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Hair", "Top", "Bottom"}));
    // The button's icon is compared by name with the slot's own table row, so the test follows the
    // table when the art is renamed.
    const auto& hairIcon = Game().Find<orbis::UIImage>(std::string(SLOTS) + "Hair/Icon")->GetSprite();
    ASSERT_NE(hairIcon, nullptr);
    EXPECT_EQ(hairIcon->GetName(), Slot("Hair").Config.SlotMarkIcon);
    EXPECT_FLOAT_EQ(Framing(), CLOTHING_SCALE);
    // The option row stays hidden until a slot is tapped.
    EXPECT_FALSE(Shown(std::string(PANEL) + "/ItemSelectRoot"));

    TapAndSettle(MAKEUP_BUTTON);
    EXPECT_FALSE(Panel()->IsClothingType());
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Makeup"}));
    EXPECT_FLOAT_EQ(Framing(), MAKEUP_SCALE);
    // The two tab buttons swap pictures as a pair: the current tab shows its "On" sprite while the
    // other shows its "Off" sprite.
    EXPECT_EQ(Game().Find<orbis::UIImage>(MAKEUP_BUTTON)->GetSprite(), Panel()->MakeupButton_On);
    EXPECT_EQ(Game().Find<orbis::UIImage>(CLOTHING_BUTTON)->GetSprite(), Panel()->ClothingButton_Off);
    TapAndSettle(CLOTHING_BUTTON);
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Hair", "Top", "Bottom"}));
    EXPECT_FLOAT_EQ(Framing(), CLOTHING_SCALE);

    TapAndSettle(CLOSE);
    EXPECT_FALSE(Shown(PANEL));
    EXPECT_TRUE(Shown(WARDROBE_BUTTON)) << "the story screen's edges come back";
}

TEST_F(OrnamentPanels, AKindWithoutSlotsChosenInQuestsHasNoTabUntilAQuestChoosesOne)
{
    // All four slots are worn here but Hair alone was chosen by a quest, so the single button
    // shows that wearing a slot is not enough to list it.
    ChosenInEarlierQuests({"Hair"});
    TapAndSettle(WARDROBE_BUTTON);
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Hair"}));
    EXPECT_TRUE(Shown(CLOTHING_BUTTON));
    EXPECT_FALSE(Shown(MAKEUP_BUTTON)) << "no make-up slot chosen yet: an empty tab would show a face and nothing else";
    TapAndSettle(CLOSE);

    // The new list replaces the old one in the save, and the rebuilt screen then offers the second
    // tab.
    ChosenInEarlierQuests({"Hair", "Makeup"});
    TapAndSettle(WARDROBE_BUTTON);
    ASSERT_TRUE(Shown(MAKEUP_BUTTON));
    TapAndSettle(MAKEUP_BUTTON);
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Makeup"}));
    TapAndSettle(CLOTHING_BUTTON);
    // Coming back from the make-up tab must bring the slot column back as well as its buttons.
    EXPECT_TRUE(Shown(std::string(PANEL) + "/TypeSelectRoot/TypeSelectRightSide"));
    EXPECT_EQ(SlotButtons(), (std::vector<std::string>{"Hair"}));
}

TEST_F(OrnamentPanels, ASlotShowsItsSixLowestOptionsInARowThatScrolls)
{
    OpenWardrobe();
    // The cell lists below depend on this count: with exactly six options the whole slot fits into
    // the row and nothing is cut.
    ASSERT_EQ(Slot("Hair").Ornaments.size(), 6u);
    TapAndSettle(std::string(SLOTS) + "Hair");
    EXPECT_FALSE(Shown(std::string(PANEL) + "/TypeSelectRoot"));
    // The worn option carries the mark; the paid ones are locked and crowned; the story's ponytail (4) and
    // blow-dried curls (6) can be chosen again.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1*", "2", "3LC", "4LC", "5", "6"}));
    const auto* row = Game().Find<orbis::RectTransform>(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect/Viewport/ItemContentRoot");
    const auto* view = Game().Find<orbis::RectTransform>(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect/Viewport");
    ASSERT_TRUE(row != nullptr && view != nullptr);
    EXPECT_GT(row->GetSizeDelta().x, view->GetSizeDelta().x) << "the row is wider than its window, so it scrolls";
    const auto* scroll = Game().Find<orbis::ScrollRect>(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect");
    ASSERT_NE(scroll, nullptr);
    // A normalized position of 0 is the left end of the row and 1 the right end.
    EXPECT_NEAR(scroll->GetHorizontalNormalizedPosition(), 0.0f, 1e-3f) << "the worn first option at the left end";

    // The story's blow-dried curls worn: the row opens scrolled to them, marked.
    TapAndSettle(CANCEL);
    TapAndSettle(CLOSE);
    // The save is changed and the screen rebuilt by hand here, because ChosenInEarlierQuests would
    // set Hair back to 1. The slots it recorded as chosen earlier in this test are still in the
    // save, so the wardrobe button remains available.
    Player().GetOrnamentSavaData().EquippedSlots.Set("Hair", 6);
    SceneFSMManager::Instance()->ChangeFSM("FSM_Dress", true);
    ASSERT_TRUE(Game().RunUntil([] { return !Loaded(); }, 5.0));
    ASSERT_TRUE(Game().RunUntil([] { return Loaded(); }, 15.0));
    ASSERT_TRUE(Settle());
    TapAndSettle(WARDROBE_BUTTON);
    TapAndSettle(std::string(SLOTS) + "Hair");
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1", "2", "3LC", "4LC", "5", "6*"}));
    // Option 6 is the last cell, so showing it puts the row at its right end.
    EXPECT_NEAR(Game().Find<orbis::ScrollRect>(std::string(PANEL) + "/ItemSelectRoot/ItemScrollRect")->GetHorizontalNormalizedPosition(),
                1.0f, 1e-3f);
    EXPECT_TRUE(Shown(CANCEL));
    // The get button belongs to a picked option; opening the row with the worn option marked does
    // not count as a pick.
    EXPECT_FALSE(Shown(GET)) << "nothing picked yet";
}

TEST_F(OrnamentPanels, ATapPreviewsAtOnceAndCancelPutsTheWornOptionBack)
{
    OpenWardrobe();
    TapAndSettle(std::string(SLOTS) + "Hair");
    // A plain tap without settling, because the picture has to change with the press itself and
    // not after an animation.
    ASSERT_TRUE(Game().Tap(Cell(1)));
    // The last number in the sprite's name is the option's order, so "Hair_1_2" is option 2.
    EXPECT_EQ(Worn("Hair"), "Hair_1_2") << "the press previews the option";
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1", "2*", "3LC", "4LC", "5", "6"}));
    EXPECT_TRUE(Shown(GET));
    EXPECT_FALSE(Shown(std::string(GET) + "/Lock"));
    ASSERT_TRUE(Game().Tap(Cell(2)));
    EXPECT_TRUE(Shown(std::string(GET) + "/Lock")) << "a locked option marks the get button";
    ASSERT_TRUE(Settle());

    // The preview at this point is the locked option 3, so cancel has nothing it may wear and
    // returns to option 1. With an unlocked preview the same button would wear it, as the next
    // test shows.
    TapAndSettle(CANCEL);
    EXPECT_EQ(Worn("Hair"), "Hair_1_1");
    EXPECT_EQ(Slot("Hair").CurrentSelect, 1);
    EXPECT_FALSE(Slot("Hair").GetEffect->GetSceneObject().IsActiveSelf()) << "cancel plays no effect";
    EXPECT_TRUE(Shown(std::string(PANEL) + "/TypeSelectRoot"));
    EXPECT_TRUE(Panel()->IsClothingType()) << "back to the slots of the slot's type";
    EXPECT_EQ(SavedOrder("Hair"), 1);
}

TEST_F(OrnamentPanels, BackWithAPreviewOfHersWearsItAndWithALockedOneSaysWhy)
{
    OpenWardrobe();
    TapAndSettle(std::string(SLOTS) + "Top");
    // Cell(1) is option 2, which is free. That makes the cancel button confirm the preview instead
    // of dropping it.
    TapAndSettle(Cell(1));
    TapAndSettle(CANCEL);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Worn("Top"), "Top_1_2");
    EXPECT_EQ(Slot("Top").CurrentSelect, 2) << "Back wears the previewed option, as Wear it would";
    EXPECT_EQ(SavedOrder("Top"), 2);
    EXPECT_TRUE(Shown(std::string(PANEL) + "/TypeSelectRoot"));

    TapAndSettle(std::string(SLOTS) + "Hair");
    TapAndSettle(Cell(2));
    ASSERT_TRUE(Game().Tap(CANCEL));
    // Runs just one slide before reading the note, since the bubble has to be still on screen. The
    // full wait for the panel follows after the check.
    Game().RunFor(ChangeOrnamentPanel::SLIDE_SECONDS);
    EXPECT_EQ(NoteShown(), Localized(ChangeOrnamentPanel::PREVIEW_LOCKED_KEY)) << "a locked preview goes with a word";
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Worn("Hair"), "Hair_1_1");
    EXPECT_EQ(Slot("Hair").CurrentSelect, 1);
    EXPECT_EQ(SavedOrder("Hair"), 1);
}

TEST_F(OrnamentPanels, AChoiceInTheWardrobeIsSavedAtOnce)
{
    OpenWardrobe();
    TapAndSettle(std::string(SLOTS) + "Top");
    TapAndSettle(Cell(1));
    // An option that is not locked is confirmed by the get button directly, with no unlock panel
    // in between.
    TapAndSettle(GET);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Worn("Top"), "Top_1_2");
    EXPECT_EQ(Slot("Top").CurrentSelect, 2);
    EXPECT_EQ(SavedOrder("Top"), 2);
    // SavedOrder reads the data in memory, so the saved text is searched as well to show that the
    // choice was really written.
    EXPECT_NE(SaveText().find("\"Top\":2"), std::string::npos) << "written to the file";
    EXPECT_TRUE(Shown(std::string(PANEL) + "/TypeSelectRoot")) << "the slots again, for the next choice";
    EXPECT_FALSE(Shown(std::string(PANEL) + "/ItemSelectRoot"));
}

TEST_F(OrnamentPanels, ALockedOptionOpensTheUnlockPanelAndClosingItLeavesThePreview)
{
    OpenUnlockForHair3();
    // The shown price is compared with the slot's own cost table, so a change of price in the
    // table needs no change here.
    EXPECT_EQ(Unlock()->BuyCost->GetNumber(), Hair3Price());
    EXPECT_TRUE(Unlock()->CurrencyCount->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Unlock()->Info->GetText(), Localized("Unlock_Ornament_Info"));
    TapAndSettle(UNLOCK_CLOSE);
    EXPECT_FALSE(Shown(UNLOCK));
    // The three states are checked apart: the picture shows the preview, CurrentSelect keeps the
    // last confirmed option, and the lock is untouched.
    EXPECT_EQ(Worn("Hair"), "Hair_1_3") << "still previewed";
    EXPECT_EQ(Slot("Hair").CurrentSelect, 1) << "not confirmed";
    EXPECT_TRUE(Ornaments().IsOrnamentLocked(Slot("Hair"), 3));
    EXPECT_TRUE(Shown(std::string(PANEL) + "/ItemSelectRoot"));
}

TEST_F(OrnamentPanels, BuyingWithExactlyThePriceUnlocksConfirmsAndLeavesNoGems)
{
    // The lower bound for a purchase: the gems equal the price, so the purchase must go through
    // and leave 0. The case of one gem less is tested further down.
    SetGems(Hair3Price());
    OpenUnlockForHair3();
    // The number of events before the purchase is kept, so the loop below looks at events recorded
    // from here on and an earlier charge cannot satisfy it.
    const std::size_t events = Analysis::Instance()->GetRecordedEvents().size();
    TapAndSettle(UNLOCK_BUY);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 0);
    EXPECT_FALSE(Shown(UNLOCK));
    EXPECT_EQ(UnlockedHair(), (std::vector<int>{3}));
    EXPECT_EQ(Slot("Hair").CurrentSelect, 3) << "a successful unlock confirms the option";
    EXPECT_EQ(SavedOrder("Hair"), 3);
    bool charged = false;
    const auto& recorded = Analysis::Instance()->GetRecordedEvents();
    for (std::size_t i = events; i < recorded.size(); ++i)
    {
        const auto& p = recorded[i].Params;
        // The size is checked before the parameters are read by index. The last parameter is the
        // change as text, so it is negative for a cost: a price of 30 would be recorded as "-30".
        charged = charged || (recorded[i].EventType == "consumableCost" && p.size() == 7 && p[3] == "Currency_003" &&
                              p[4] == "ornament" && p[6] == std::to_string(-Hair3Price()));
    }
    EXPECT_TRUE(charged) << "the gems are charged with the reason \"ornament\"";
}

TEST_F(OrnamentPanels, ThePriceAndTheUnlockReachTheSaveTogetherBeforeTheGemFlies)
{
    SetGems(Hair3Price());
    OpenUnlockForHair3();
    // Settling here would run past the moment of interest. The test instead watches the save file
    // while the purchase is still playing out.
    ASSERT_TRUE(Game().Tap(UNLOCK_BUY));
    // Reads and parses the file anew on each call, so each poll sees what is on disk at that
    // moment. A file that does not exist yet counts as an empty object.
    const auto saved = [this] { return orbis::Json::Parse(Game().ReadDataFile("ps").value_or("{}")); };
    // Stops at the first poll that finds the gems spent. The game is not run any further before
    // the unlock is checked, so a save that held the price without the option would be caught.
    ASSERT_TRUE(Game().RunUntil([&saved] { return saved()["CurrencyData"][2] == 0; }, 5.0));
    EXPECT_EQ(saved()["OrnamentSave"]["UnlockedOrnaments"]["Hair"], orbis::JsonTree::parse("[3]"))
        << "the gems were saved as spent without the option they paid for";
}

// The player holds twice the price, so a second charge could be paid and would show as 0 gems
// instead of one price left.
TEST_F(OrnamentPanels, ABuyTappedWhileThePanelGrowsInAndAgainAfterChargesOnce)
{
    // The panel reopens the tap gate when it has grown in, while the first purchase may still be paying.
    SetGems(2 * Hair3Price());
    OpenWardrobe();
    TapAndSettle(std::string(SLOTS) + "Hair");
    TapAndSettle(Cell(2));
    // The steps of OpenUnlockForHair3 are repeated here because that helper settles at the end,
    // and the first buy has to land while the panel is still growing in.
    ASSERT_TRUE(Game().Tap(GET));
    ASSERT_TRUE(Game().RunUntil([this] { return Shown(UNLOCK); }, 5.0));
    ASSERT_TRUE(Game().Tap(UNLOCK_BUY));
    ASSERT_TRUE(Game().RunUntil([] { return UIManager::IsUIClickable; }, 5.0));
    // The first purchase may have closed the panel by the time the gate opens. In that case there
    // is no button left to tap, and the checks below still apply.
    if (Shown(UNLOCK))
    {
        ASSERT_TRUE(Game().Tap(UNLOCK_BUY));
    }
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), Hair3Price()) << "charged once";
    EXPECT_EQ(UnlockedHair(), (std::vector<int>{3}));
    EXPECT_FALSE(Shown(UNLOCK));
    // Closing is checked as well as paying: at most one panel may remain on the stack, and the log
    // must not hold the message about closing a wrong panel.
    EXPECT_TRUE(UIManager::Instance()->GetActivedUIStack().size() <= 1u);
    EXPECT_FALSE(Game().Log().Contains("try to close error ui"));
}

TEST_F(OrnamentPanels, TooFewGemsSaysSoAndKeepsThePanelOpen)
{
    // One gem below the price, the closest amount that must be refused.
    SetGems(Hair3Price() - 1);
    OpenUnlockForHair3();
    // A plain tap, so that the note can be read before it goes away.
    ASSERT_TRUE(Game().Tap(UNLOCK_BUY));
    EXPECT_EQ(NoteShown(), Localized("Not_Enough_Gem"));
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Shown(UNLOCK));
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), Hair3Price() - 1);
    EXPECT_TRUE(UnlockedHair().empty());
    EXPECT_EQ(Slot("Hair").CurrentSelect, 1);
}

TEST_F(OrnamentPanels, AWatchedVideoUnlocksForFreeAndOnlyItsOwnStageCounts)
{
    // With no gems the buy button could not pay, so the unlock below can come from the video
    // alone.
    SetGems(0);
    // The video has to be ready before the panel opens, because the button is expected in colour
    // from the start.
    ASSERT_TRUE(Game().RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    OpenUnlockForHair3();
    EXPECT_FALSE(Game().Find<orbis::UIImage>(UNLOCK_AD)->IsGrey());
    // Another screen's video is not this panel's business.
    AdsManager::Instance()->OnRewardAdsRewarded.Invoke("Resume");
    // One tick gives the panel the chance to react to the foreign reward; it must stay open.
    Game().Tick();
    EXPECT_TRUE(Shown(UNLOCK));

    ASSERT_TRUE(Game().Tap(UNLOCK_AD));
    auto& provider = orbis::TestAdsModule::Instance()->Provider();
    ASSERT_TRUE(provider.Showing().has_value());
    // Runs half a second past the length of the rewarded video, so it has been watched in full
    // when it is closed.
    Game().RunFor(provider.Settings().RewardedSeconds + 0.5);
    ASSERT_TRUE(provider.PressClose());
    ASSERT_TRUE(Settle());
    EXPECT_FALSE(Shown(UNLOCK));
    EXPECT_EQ(UnlockedHair(), (std::vector<int>{3}));
    EXPECT_EQ(Slot("Hair").CurrentSelect, 3);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 0);
    // Hidden, the panel no longer listens.
    EXPECT_EQ(AdsManager::Instance()->OnRewardAdsRewarded.Count(), 0);
}

TEST_F(OrnamentPanels, WithoutAVideoTheButtonIsGreySaysSoAndTakesItsColourWhenOneLoads)
{
    auto& provider = orbis::TestAdsModule::Instance()->Provider();
    orbis::TestAdSettings settings = provider.Settings();
    // A fill rate of 0 stops further videos from loading. The settings are a copy, so they take
    // effect once they are handed back to the provider.
    settings.FillRate = 0.0;
    provider.SetSettings(settings);
    // Use up the video that may have loaded already.
    Game().RunFor(settings.LoadSeconds + 0.5);
    // A video loaded before the change would still be ready. It is shown and closed after the skip
    // time, and with the fill rate at 0 no other takes its place.
    if (AdsManager::Instance()->IsReawardAdsReady())
    {
        AdsManager::Instance()->ShowRewardAds("test");
        Game().RunFor(settings.RewardedSkipSeconds + 0.5);
        provider.PressClose();
        Game().RunFor(0.5);
    }
    ASSERT_FALSE(AdsManager::Instance()->IsReawardAdsReady());
    OpenUnlockForHair3();
    EXPECT_TRUE(Game().Find<orbis::UIImage>(UNLOCK_AD)->IsGrey());
    // The grey button still takes taps: it answers with a note and starts no video.
    ASSERT_TRUE(Game().Tap(UNLOCK_AD));
    EXPECT_EQ(NoteShown(), Localized("No_ADS_TEMP"));
    EXPECT_FALSE(provider.Showing().has_value());

    // The panel stays open while a video becomes available, so this shows that the button follows
    // the state of the ads and is not set just once on opening.
    settings.FillRate = 1.0;
    provider.SetSettings(settings);
    ASSERT_TRUE(Game().RunUntil([] { return AdsManager::Instance()->IsReawardAdsReady(); }, 30.0));
    Game().Tick();
    EXPECT_FALSE(Game().Find<orbis::UIImage>(UNLOCK_AD)->IsGrey());
    EXPECT_TRUE(Shown(UNLOCK));
}

TEST_F(OrnamentPanels, AQuestChoiceGoesIntoTheQuestAndIsSavedOnlyWhenTheQuestFinishes)
{
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown(PANEL));
    EXPECT_FALSE(Shown(std::string(PANEL) + "/TypeSelectRoot")) << "a quest offers one slot only";
    EXPECT_FALSE(Shown(CANCEL));
    // The action's orders, lowest first; Top 3 is paid; she wears no top yet in this chapter.
    EXPECT_EQ(Cells(), (std::vector<std::string>{"1", "2", "3LC"}));
    // Cell(1) is option 2, which is free, so the get button confirms it and the quest moves on to
    // its next action.
    TapAndSettle(Cell(1));
    EXPECT_EQ(Worn("Top"), "Top_1_2");
    TapAndSettle(GET);
    ASSERT_TRUE(WaitForLine(ROLE_SAY)) << "the story goes on";
    EXPECT_FALSE(Shown(PANEL));
    EXPECT_EQ(Slot("Top").CurrentSelect, 2);
    // While the quest runs, the choice lives in the executing quest's own record and the save
    // keeps its old value. Finishing the quest is what carries it over.
    const int* recorded = Current().ExecutingQuest.EquippedSlots.Find("Top");
    ASSERT_NE(recorded, nullptr) << "recorded in the executing quest";
    EXPECT_EQ(*recorded, 2);
    EXPECT_EQ(SavedOrder("Top"), SlotData::NULL_SELECT_ORDER) << "not saved while the quest runs";

    // The line is the quest's last action, so tapping it away finishes the quest.
    TapToGoOn(ROLE_SAY);
    ASSERT_TRUE(WaitForMainScreen());
    EXPECT_EQ(SavedOrder("Top"), 2);
    const auto& inTask = Player().GetOrnamentSavaData().SlotEquippedInTask;
    EXPECT_NE(std::find(inTask.begin(), inTask.end(), "Top"), inTask.end());
    EXPECT_TRUE(Shown(WARDROBE_BUTTON)) << "the wardrobe opens once a quest has chosen";
}

TEST_F(OrnamentPanels, APaidQuestChoiceIsUnlockedThenWornAndTheStoryGoesOn)
{
    const int price = Slot("Top").UnlockCosts.at(3);
    // The five extra gems make the charge exact to check: 5 must be left, no more and no less.
    SetGems(price + 5);
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(Settle());
    TapAndSettle(Cell(2));
    TapAndSettle(GET);
    ASSERT_TRUE(Shown(UNLOCK));
    TapAndSettle(UNLOCK_BUY);
    ASSERT_TRUE(WaitForLine(ROLE_SAY)) << "unlocked, worn, and the story goes on";
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 5);
    EXPECT_EQ(Slot("Top").CurrentSelect, 3);
    const std::vector<int>* unlocked = Player().GetOrnamentSavaData().UnlockedOrnaments.Find("Top");
    ASSERT_NE(unlocked, nullptr) << "the unlock is saved at once, unlike the choice";
    EXPECT_EQ(*unlocked, (std::vector<int>{3}));
    // The quest is still at its line here, so the choice is not in the save although the unlock
    // already is.
    EXPECT_EQ(SavedOrder("Top"), SlotData::NULL_SELECT_ORDER);
}

TEST_F(OrnamentPanels, ABoosterIsBoughtForItsCostAndTheCallerGrantsIt)
{
    SetGems(50);
    // The booster is made up in the test, so its price of 30 does not depend on the game's tables:
    // 50 gems less 30 leave 20.
    ConsumableConfig hint;
    hint.ID = "Item_0001_01";
    hint.NameKey = "Item_Hint_Name";
    hint.Cost = 30;
    int granted = 0;
    // The panel takes the payment and then calls back; the counter shows that the callback ran
    // exactly once.
    UIManager::Instance()->SetAndShowUnlockOrnamentPanelForBuyingItem(false, hint, [&granted] { ++granted; });
    ASSERT_TRUE(Settle());
    ASSERT_TRUE(Shown(UNLOCK));
    EXPECT_FALSE(Unlock()->CurrencyCount->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(Unlock()->BuyCost->GetNumber(), 30);
    TapAndSettle(UNLOCK_BUY);
    EXPECT_EQ(granted, 1);
    EXPECT_EQ(Player().GetCurrency(CurrencyType::Gem), 20);
    EXPECT_FALSE(Shown(UNLOCK));

    // Opened with something that is neither an option nor a booster: nothing is paid or granted.
    UIManager::Instance()->SetAndShowUnlockOrnamentPanel(false, std::string("a ribbon"), [&granted] { ++granted; });
    ASSERT_TRUE(Settle());
    EXPECT_TRUE(Game().Log().Contains(" param is unknow data class ! "));
    // Buying with an unknown item still closes the panel and logs an error, but the callback does
    // not run and the counter stays at 1.
    TapAndSettle(UNLOCK_BUY);
    EXPECT_TRUE(Game().Log().Contains("wrong unlock ornamentItem !"));
    EXPECT_EQ(granted, 1);
    EXPECT_FALSE(Shown(UNLOCK));
}

// The panels on screens of other shapes and in Chinese; VORTA_SCREENSHOTS names a folder for their pictures.
using e2e::PanelScreen;

// Runs with the same story and helpers as the fixture above, once for each screen of the suite at
// the end.
class OrnamentPanelsOnScreen : public OrnamentPanels, public ::testing::WithParamInterface<PanelScreen>
{
protected:
    // Replaces the base SetUp instead of calling it, since the game must be booted once and with
    // the screen of the parameter.
    void SetUp() override { BootWith(e2e::OnPanelScreen(GetParam(), e2e::GameOptions())); }
    // The rectangle lies wholly on the screen.
    void ExpectOnScreen(const std::string& path) { e2e::ExpectOnScreen(Game(), path); }
    void Picture(const std::string& what) { e2e::TakePanelPicture(Game(), GetParam(), what); }
};

TEST_P(OrnamentPanelsOnScreen, TheWardrobeTheOptionsAndTheUnlockPanelFitTheScreen)
{
    ChosenInEarlierQuests();
    ExpectOnScreen(WARDROBE_BUTTON);
    Picture("story_wardrobe_button");
    TapAndSettle(WARDROBE_BUTTON);
    ExpectOnScreen(std::string(PANEL) + "/TypeSelectRoot/TypeSelectRightSide");
    ExpectOnScreen(CLOTHING_BUTTON);
    ExpectOnScreen(MAKEUP_BUTTON);
    ExpectOnScreen(CLOSE);
    Picture("wardrobe_slots");
    TapAndSettle(std::string(SLOTS) + "Hair");
    TapAndSettle(Cell(1));
    // The row scrolls and is wider than its window, so just the first three cells are expected to
    // lie on the screen.
    for (int i = 0; i < 3; ++i)
    {
        ExpectOnScreen(Cell(i));
    }
    ExpectOnScreen(CANCEL);
    ExpectOnScreen(GET);
    ExpectOnScreen(std::string(PANEL) + "/ItemSelectRoot/CurrencyCount");
    Picture("wardrobe_options");
    // Option 3 is locked, which is what makes the get button open the unlock panel for the next
    // picture.
    TapAndSettle(Cell(2));
    TapAndSettle(GET);
    ExpectOnScreen(std::string(UNLOCK) + "/ScaleRoot");
    Picture("unlock");
    TapAndSettle(UNLOCK_CLOSE);
    // Closing the unlock panel leaves the option row open with its preview. Cancel is needed to
    // get back to the slots, where the make-up tab can be tapped.
    TapAndSettle(CANCEL);
    TapAndSettle(MAKEUP_BUTTON);
    Picture("wardrobe_makeup_slots");
    TapAndSettle(CLOSE);
    // A quest's choice: the option view only.
    ASSERT_TRUE(Start("Q"));
    ASSERT_TRUE(Settle());
    // Option 1 is picked first because the get button appears only after a pick.
    TapAndSettle(Cell(0));
    ExpectOnScreen(GET);
    Picture("quest_choice");
}

// Three widths are tried against the same height, from narrow (500) to wide (960), and the middle
// one again in Chinese, where the texts have other lengths.
INSTANTIATE_TEST_SUITE_P(Screens, OrnamentPanelsOnScreen,
                         ::testing::Values(PanelScreen{720, 1280, "English"}, PanelScreen{500, 1280, "English"},
                                           PanelScreen{960, 1280, "English"}, PanelScreen{720, 1280, "Chinese"}),
                         e2e::PanelScreenName);

} // namespace
} // namespace vorta::storytest
