// The match scene booted in the harness, with helpers to build boards, tap tiles and wait for rest.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/BundleSpriteSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiModule.h"
#include "game/app/Constants.h"
#include "game/app/GameBoot.h"
#include "game/app/SingletonRegistry.h"
#include "game/match/MatchComponents.h"
#include "game/match/Tile.h"
#include "game/match/TileLevelInfo.h"
#include "game/match/TileManager.h"
#include "game/match/TileMap.h"
#include "game/res/ResourceManager.h"
#include "game/ui/AdaptationCamera2D.h"
#include "game/ui/UIManager.h"

namespace vorta::matchtest
{

// A level in code: cells and picture groups.
struct LevelSpec
{
    int ConfigType = 1;
    int LevelID = 1;
    int Width = 16;
    int Height = 16;
    int BackCardType = 0;
    int BackCardPos = 0;
    std::vector<TileLevelCell> Cells;
    std::vector<TileLevelEle> Eles;

    std::shared_ptr<const TileLevelInfo> Build() const
    {
        auto info = std::make_shared<TileLevelInfo>();
        info->ConfigType = ConfigType;
        info->LevelID = LevelID;
        info->Width = Width;
        info->Height = Height;
        info->BackCardType = BackCardType;
        info->BackCardPos = BackCardPos;
        info->Cells = Cells;
        info->Eles = Eles;
        return info;
    }
    // A tile with fixed picture ID id (1 or more: code 100 is invalid).
    LevelSpec& Fixed(int x, int y, int z, int id)
    {
        EXPECT_GE(id, 1) << "fixed picture IDs start at 1";
        Cells.push_back({x, y, z, TileLevelInfo::ELE_FIXED_BASE + id});
        return *this;
    }
    LevelSpec& Group(int x, int y, int z, int group)
    {
        Cells.push_back({x, y, z, group});
        return *this;
    }
};

// The harness with the match scene loaded directly (build index 3), input and UI modules present.
class MatchHarness
{
public:
    // iconTheme: the resource settings' tile picture set (2 selects the second). draw: frames are drawn
    // offscreen at 720 x 1280 (screenshots).
    explicit MatchHarness(std::uint32_t seed = 12345, int iconTheme = 1, bool draw = false)
    {
        orbis::testing::HarnessOptions options;
        options.Seed = seed;
        options.Boot = [iconTheme, draw](orbis::Engine& engine)
        {
            SingletonRegistry::ResetAllForTests();
            TileLevelInfo::ResetCacheForTests();
            orbis::Input::Reset();
            if (draw)
            {
                orbis::RenderSettings settings;
                settings.Window.Width = orbis::Screen::DEFAULT_WIDTH;
                settings.Window.Height = orbis::Screen::DEFAULT_HEIGHT;
                settings.Window.Headless = true;
                auto render = orbis::RenderModule::Create(settings);
                if (!render)
                {
                    return false;
                }
                engine.AddModule(std::move(render));
            }
            GameBoot::RegisterComponents();
            RegisterMatchComponents();
            orbis::BundleSpriteSource::Install(Constants::AssetsBundlePath());
            engine.AddModule(std::make_unique<orbis::InputModule>());
            engine.AddModule(std::make_unique<orbis::UiModule>());
            ResourceManager::Instance()->TileIconTheme = iconTheme;
            if (!engine.Scenes().LoadScene(3))
            {
                return false;
            }
            // As the scene state machine does once a scene has loaded.
            UIManager::Instance()->InitializeUIRoot();
            return true;
        };
        m_Game = std::make_unique<orbis::testing::Harness>(options);
    }
    ~MatchHarness()
    {
        m_Game.reset();
        orbis::BundleSpriteSource::Uninstall();
        TileLevelInfo::ResetCacheForTests();
        SingletonRegistry::ResetAllForTests();
        UIManager::IsUIClickable = false;
    }

    orbis::testing::Harness& Game() { return *m_Game; }
    orbis::LogCapture& Log() { return m_Game->Log(); }
    TileMap& Map() { return *m_Game->Find<TileMap>("TileMap"); }
    TileManager& Manager() { return *TileManager::Instance(); }

    // Builds the board and leaves the tiles raised for the start animation.
    void Create(const LevelSpec& level) { Map().CreateByLevelInfo(level.Build()); }
    void Create(std::shared_ptr<const TileLevelInfo> level) { Map().CreateByLevelInfo(std::move(level)); }

    // Builds the board, plays the start animation to its end and opens input, as the match controller does.
    void StartLevel(std::shared_ptr<const TileLevelInfo> level)
    {
        TileManager& manager = Manager();
        manager.SetHolderCheckActive(false);
        manager.IsFirstSelectCardClick = true;
        Map().CreateByLevelInfo(std::move(level));
        bool done = false;
        manager.StartRoutine(Launch_Co(&done));
        ASSERT_TRUE(m_Game->RunUntil([&] { return done; }, 10.0)) << "the start animation did not end";
    }
    void StartLevel(const LevelSpec& level) { StartLevel(level.Build()); }

    // The tile at a cell, or nullptr.
    Tile* At(int x, int y, int z)
    {
        for (Tile* tile : Map().GetAllTiles())
        {
            if (tile->CellX == x && tile->CellY == y && tile->CellZ == z)
            {
                return tile;
            }
        }
        return nullptr;
    }

    // Screen pixel of the centre of a tile's collider.
    orbis::Vec2 ScreenOf(const Tile& tile)
    {
        orbis::Vec2 offset;
        if (auto* collider = tile.Collider.Get())
        {
            offset = collider->GetOffset();
        }
        const orbis::Vec3 world = tile.GetTransform().TransformPoint(orbis::Vec3{offset.x, offset.y, 0.0f});
        const orbis::Camera* camera = orbis::Camera::GetMain();
        return camera->WorldToScreenPoint(world).XY();
    }

    // A tap through the input module: down, then up after holdSeconds, at the screen point.
    void TapScreen(orbis::Vec2 at, double holdSeconds = 0.05,
                   std::optional<orbis::Vec2> releaseAt = std::nullopt)
    {
        orbis::Input::InjectPointerDown(at);
        m_Game->Tick();
        if (holdSeconds > 0.0)
        {
            m_Game->RunFor(holdSeconds);
        }
        orbis::Input::InjectPointerUp(releaseAt.value_or(at));
        m_Game->Tick();
    }
    void Tap(const Tile& tile) { TapScreen(ScreenOf(tile)); }

    // Waits until the holder has come to rest after a change (a pass found nothing moving).
    bool Settle(double timeout = 10.0)
    {
        m_Game->Tick(2);
        return m_Game->RunUntil(
            [&]
            {
                TileManager& m = Manager();
                if (m.IsTilesMove)
                {
                    return false;
                }
                return std::none_of(Map().GetTilesOnHolder().begin(), Map().GetTilesOnHolder().end(),
                                    [](const Tile* t) { return t->IsDissapear; });
            },
            timeout);
    }

    // Pictures in the holder, in slot order.
    std::vector<int> HolderPictures()
    {
        std::vector<int> out;
        for (const Tile* tile : Map().GetTilesOnHolder())
        {
            out.push_back(tile->SpriteIndex);
        }
        return out;
    }

private:
    orbis::Routine Launch_Co(bool* done)
    {
        co_await Map().PerfromLevelStartAnimation_Co();
        Manager().LaunchMatchGame();
        *done = true;
    }

    std::unique_ptr<orbis::testing::Harness> m_Game;
};

} // namespace vorta::matchtest
