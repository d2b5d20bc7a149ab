// Every quest name on the quest card and every story choice on the choice button, in both languages on a
// tall phone: the text, shrunk as far as its label allows, stays inside its box.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/json/Json.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/SceneFSMManager.h"
#include "game/config/LocalizationManager.h"
#include "game/story/DramaTaskItem.h"
#include "game/story/DramaTaskPanel.h"
#include "game/story/RoleChatPanel.h"
#include "game/ui/ReactiveButton.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"
#include "tests/e2e/PanelScreen.h"

using namespace vorta;

namespace
{

// Rounding room for a line that exactly fills its box.
constexpr float FIT_SLACK = 0.5f;

// Polled while the game starts up, when there may be no state machine yet. The null test therefore
// comes first and stops the later calls from going through a null pointer.
bool Ready(const std::string& state)
{
    const SceneFSMManager* fsm = SceneFSMManager::Instance();
    return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetTransitionStage() &&
           fsm->GetCurrentFSMName() == state && UIManager::IsUIClickable;
}

// Every text key one field of a shipped story table names ("A|B" names two).
std::vector<std::string> KeysOf(const std::string& table, const std::string& field)
{
    std::vector<std::string> keys;
    const std::optional<std::string> text = orbis::Resources::LoadText("Config/" + table);
    EXPECT_TRUE(text.has_value()) << table;
    // EXPECT_TRUE records the failure but carries on, and ASSERT_TRUE cannot be used in a function
    // that returns a value. This return keeps the empty optional from being read below.
    if (!text)
    {
        return keys;
    }
    const orbis::JsonTree rows = orbis::Json::Parse(*text);
    for (const auto& row : rows)
    {
        // A row may leave the field out. If no row has it, the list comes back empty and the
        // caller's ASSERT_FALSE reports that.
        if (!row.contains(field) || !row[field].is_string())
        {
            continue;
        }
        std::string value = row[field].get<std::string>();
        std::size_t start = 0;
        // For "A|B" the first pass finds the bar at 1, takes "A" and moves start to 2; the second
        // finds no bar, takes "B" and stops. For "A|" start becomes 2, equal to the size, which
        // find and substr both accept; the empty key is then dropped.
        while (start <= value.size() && !value.empty())
        {
            const std::size_t bar = value.find('|', start);
            const std::string key = value.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
            if (!key.empty())
            {
                keys.push_back(key);
            }
            if (bar == std::string::npos)
            {
                break;
            }
            start = bar + 1;
        }
    }
    return keys;
}

// Lays each key's text out in the label and expects every line inside the box.
void ExpectAllFit(orbis::Text& label, const std::vector<std::string>& keys, const std::string& what)
{
    const std::string kept = label.GetText();
    const orbis::Vec2 box = label.GetRectTransform()->GetSize();
    // Leaves before any text has been changed, so the label needs no restoring on this path. It
    // ends this helper but not the test that called it.
    ASSERT_GT(box.x, 0.0f) << what;
    for (const std::string& key : keys)
    {
        label.SetText(LocalizationManager::Instance()->GetText(key));
        const orbis::TextLayoutResult& layout = label.GetLayout();
        // The height is that of the whole laid-out text. A box 40 high accepts 40.5 and fails 41.
        EXPECT_LE(layout.PreferredHeight, box.y + FIT_SLACK)
            << what << " " << key << " '" << label.GetText() << "' runs below its box at size " << label.GetFontSizeUsed();
        // Width is checked line by line because a word that cannot be broken may stick out
        // sideways while the total height still fits.
        for (const orbis::TextLine& line : layout.Lines)
        {
            EXPECT_LE(line.Width, box.x + FIT_SLACK) << what << " " << key << " '" << label.GetText() << "' is too wide";
        }
    }
    label.SetText(kept);
}

class TextFit : public ::testing::TestWithParam<e2e::PanelScreen>
{
protected:
    void SetUp() override
    {
        game = std::make_unique<orbis::testing::Harness>(e2e::OnPanelScreen(GetParam(), e2e::ReturningPlayerOptions()));
        // A fatal failure in SetUp makes gtest skip the test body, so the body can use the game
        // without checking it again.
        ASSERT_TRUE(game->Booted());
        ASSERT_TRUE(game->RunUntil([] { return Ready("FSM_Dress"); }, 10.0)) << "no story screen";
    }
    void TearDown() override
    {
        game.reset();
        // This flag is static and outlives the game. Left true, it would meet part of Ready's
        // condition before the next game had enabled clicks.
        UIManager::IsUIClickable = false;
    }

    std::unique_ptr<orbis::testing::Harness> game;
};

TEST_P(TextFit, EveryQuestNameFitsItsCardAndEveryChoiceItsButton)
{
    UIManager& ui = *UIManager::Instance();
    ui.SetAndShowDramaQuestPanel(true);
    ASSERT_TRUE(game->RunUntil([] { return UIManager::IsUIClickable; }, 5.0));
    auto* list = orbis::SceneManager::Instance().FindFirstComponent<DramaTaskPanel>(true);
    ASSERT_NE(list, nullptr);
    // The template card is measured, so every name is tried in one label, whichever quests the
    // player currently has.
    DramaTaskItem* card = list->ItemTempelate.Get();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->TaskName.Get(), nullptr);
    const std::vector<std::string> names = KeysOf("QuestConfig", "QuestName");
    ASSERT_FALSE(names.empty());
    ExpectAllFit(*card->TaskName, names, "quest name");

    // The role chat panel, loaded but not played: its choice button template.
    ui.GetPanel(
        "RoleChatPanel", [](PanelBase&, const PanelParams&) -> orbis::Routine { co_return; }, false, {});
    RoleChatPanel* chat = nullptr;
    ASSERT_TRUE(game->RunUntil(
        [&chat] {
            // Looked up again on each poll because loading may take several frames. The result
            // goes into chat through the reference, so once the wait succeeds chat and its button
            // template are both non-null.
            chat = orbis::SceneManager::Instance().FindFirstComponent<RoleChatPanel>(true);
            return chat != nullptr && chat->ChooseButtonTemplete.Get() != nullptr;
        },
        5.0));
    orbis::SceneObject* label = chat->ChooseButtonTemplete->GetSceneObject().Find("Label");
    ASSERT_NE(label, nullptr);
    auto* text = label->GetComponent<orbis::Text>();
    ASSERT_NE(text, nullptr);
    const std::vector<std::string> options = KeysOf("TalkConfig", "Options");
    ASSERT_FALSE(options.empty());
    ExpectAllFit(*text, options, "choice");
}

// Both cases use the same screen size and differ in language alone. Each boots its own game
// through SetUp.
INSTANTIATE_TEST_SUITE_P(Screens, TextFit,
                         ::testing::Values(e2e::PanelScreen{500, 1280, "English"},
                                           e2e::PanelScreen{500, 1280, "Chinese"}),
                         e2e::PanelScreenName);

} // namespace
