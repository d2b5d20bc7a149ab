// Writes a contact sheet of every option of every slot worn on the body, drawn by the game itself, for the
// artists to look at: VORTA_CONTACT_SHEET=<folder> ctest -R ContactSheet. Without the variable it only
// checks that every option puts a picture on each of its nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Screenshot.h"
#include "game/app/SceneFSMManager.h"
#include "game/dress/OrnamentManager.h"
#include "game/player/PlayerDataManager.h"
#include "game/ui/UIManager.h"
#include "tests/e2e/GameHarness.h"

namespace vorta
{
namespace
{

constexpr int CELL_WIDTH = 240;
constexpr int CELL_HEIGHT = 352;
constexpr int COLUMNS = 8;
// The part of the screen the character stands in (fractions of the width and of the height from the top).
constexpr float CROP_LEFT = 0.2f;
constexpr float CROP_RIGHT = 0.8f;
constexpr float CROP_TOP = 0.18f;
constexpr float CROP_BOTTOM = 0.84f;

// The character's part of a screenshot.
orbis::Image CropToCharacter(const orbis::Image& frame)
{
    const int x0 = static_cast<int>(CROP_LEFT * static_cast<float>(frame.Width()));
    const int y0 = static_cast<int>(CROP_TOP * static_cast<float>(frame.Height()));
    const int width = static_cast<int>((CROP_RIGHT - CROP_LEFT) * static_cast<float>(frame.Width()));
    const int height = static_cast<int>((CROP_BOTTOM - CROP_TOP) * static_cast<float>(frame.Height()));
    orbis::Image cropped(width, height);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            cropped.Set(x, y, frame.At(x0 + x, y0 + y));
        }
    }
    return cropped;
}

bool Ready()
{
    auto* fsm = SceneFSMManager::Instance();
    auto* dress = OrnamentManager::Instance();
    return fsm != nullptr && !fsm->IsChangingFSM() && fsm->GetCurrentFSMName() == "FSM_Dress" && dress != nullptr &&
           dress->GetScenePerson() != nullptr && !dress->IsOrnamentChanging();
}

orbis::Routine Initialize_Co(bool& done)
{
    co_await OrnamentManager::Instance()->Initialize();
    done = true;
}

class ContactSheet : public ::testing::TestWithParam<int>
{
protected:
    void TearDown() override { orbis::Resources::ClearOverrides(); }
};

TEST_P(ContactSheet, EveryOptionOfEverySlotSitsOnTheBody)
{
    const char* folder = std::getenv("VORTA_CONTACT_SHEET");
    // No chapter start scene: the opening's phone would cover her.
    std::string chapters = orbis::Resources::LoadText("Config/ChapterConfig").value_or("[]");
    chapters = std::regex_replace(chapters, std::regex(R"("ActionOnStart":\s*"[^"]*")"), R"("ActionOnStart":"")");
    orbis::Resources::SetOverride("Config/ChapterConfig", chapters);
    auto options = e2e::GameOptions();
    options.Render = folder != nullptr;
    orbis::testing::Harness game(options);
    ASSERT_TRUE(game.RunUntil(Ready, 15.0));
    OrnamentManager& dress = *OrnamentManager::Instance();
    if (GetParam() != 1)
    {
        PlayerDataManager::Instance()->SetOrnamentSaveData_Chapter(GetParam());
        bool done = false;
        UIManager::Instance()->StartRoutine(Initialize_Co(done));
        ASSERT_TRUE(game.RunUntil([&] { return done; }, 10.0));
    }
    // The story screen's buttons would hide her: the sheet shows the character and her room only.
    UIManager::Instance()->SetSceneMainUI(false);
    dress.IsWinkable = false;
    std::vector<orbis::Image> cells;
    for (const auto& [slotID, slot] : dress.GetSlotDatas())
    {
        if (slotID == OrnamentManager::WINK_NODE)
        {
            continue;
        }
        for (const auto& [order, pieces] : slot->Ornaments)
        {
            dress.SetOrnament_Selected(*slot, order, {});
            ASSERT_TRUE(game.RunUntil([&] { return !dress.IsOrnamentChanging(); }, 3.0));
            game.RunFor(1.2);
            for (const OrnamentConfig& piece : pieces)
            {
                const std::string node = piece.SlotChild.empty() ? slotID : piece.SlotChild;
                const auto* renderer = slot->Renderers.Find(node);
                ASSERT_TRUE(renderer != nullptr && renderer->Get() != nullptr) << piece.OrnamentID;
                ASSERT_NE(renderer->Get()->GetSprite(), nullptr) << piece.OrnamentID << " shows nothing";
                EXPECT_EQ(renderer->Get()->GetSprite()->GetName(), piece.ArtResource);
            }
            if (folder != nullptr)
            {
                std::optional<orbis::Image> frame = orbis::testing::Screenshot::Capture();
                ASSERT_TRUE(frame.has_value());
                cells.push_back(CropToCharacter(*frame).Resized(CELL_WIDTH, CELL_HEIGHT));
            }
        }
        // Back to the worn option before the next slot.
        dress.SetOrnament_Cancel(*slot, {});
        ASSERT_TRUE(game.RunUntil([&] { return !dress.IsOrnamentChanging(); }, 3.0));
    }
    if (folder == nullptr || cells.empty())
    {
        return;
    }
    const int rows = (static_cast<int>(cells.size()) + COLUMNS - 1) / COLUMNS;
    orbis::Image sheet(COLUMNS * CELL_WIDTH, rows * CELL_HEIGHT, orbis::Rgba8{40, 36, 48, 255});
    for (std::size_t i = 0; i < cells.size(); ++i)
    {
        sheet.Blit(cells[i], static_cast<int>(i % COLUMNS) * CELL_WIDTH, static_cast<int>(i / COLUMNS) * CELL_HEIGHT);
    }
    std::filesystem::create_directories(folder);
    const std::string path = std::string(folder) + "/dress_chapter" + std::to_string(GetParam()) + ".png";
    EXPECT_TRUE(sheet.SavePng(path)) << path;
    UIManager::IsUIClickable = false;
}

INSTANTIATE_TEST_SUITE_P(Chapters, ContactSheet, ::testing::Values(1, 2, 3, 4),
                         [](const auto& info) { return "Chapter" + std::to_string(info.param); });

} // namespace
} // namespace vorta
