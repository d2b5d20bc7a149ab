// A test engine for the resource, audio and UI services: fresh services, a private data folder and
// bundles built on the fly into a private StreamingAssets folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/AssetWorker.h"
#include "engine/assets/BundleBuilder.h"
#include "engine/assets/Bundles.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/routine/Routine.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/RegisterUiComponents.h"
#include "game/app/Constants.h"
#include "game/app/SingletonRegistry.h"
#include "tests/engine/EngineFixture.h"

namespace vorta::servicetest
{

// Each test gets its own folders, a fresh engine on a virtual clock and fresh singletons.
class ServiceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Root = std::filesystem::path(VORTA_BINARY_DIR) / "test_data" / "game_services" /
                 (std::string(info->test_suite_name()) + "." + info->name());
        std::filesystem::remove_all(m_Root);
        std::filesystem::create_directories(m_Root / "data");
        std::filesystem::create_directories(m_Root / "StreamingAssets" / "Bundle" / "UI");
        orbis::Platform::SetDataPath((m_Root / "data").string());
        orbis::StoredSettings::Unload();
        orbis::Bundles::SetRoot((m_Root / "StreamingAssets").string());
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>(WriteScenes());
        orbis::RegisterUiComponents();
        m_Log = std::make_unique<orbis::LogCapture>();
    }

    void TearDown() override
    {
        m_Log.reset();
        orbis::TweenManager::Instance().KillAll();
        m_Engine.reset();
        orbis::Bundles::SetRoot({});
        orbis::StoredSettings::Unload();
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
    }

    // Runs frames; the asset worker finishes what it was given before each, so loads take a fixed number
    // of frames whatever the machine's speed.
    // Scene files a test wants to load by build index, in build order: name -> file text. The test engine
    // reads them from a private shipped-data folder; none: the engine has no scenes folder.
    virtual std::vector<std::pair<std::string, std::string>> SceneFiles() const { return {}; }

    std::string WriteScenes()
    {
        const auto scenes = SceneFiles();
        if (scenes.empty())
        {
            return {};
        }
        const std::filesystem::path folder = m_Root / "Assets" / "Scenes";
        std::filesystem::create_directories(folder);
        std::string list = "[";
        for (const auto& [name, text] : scenes)
        {
            std::ofstream(folder / (name + ".scene.json")) << text;
            list += (list.size() > 1 ? ", \"" : "\"") + name + "\"";
        }
        std::ofstream(folder / "BuildList.json") << list << "]";
        return (m_Root / "Assets").string();
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            orbis::AssetWorker::Instance().WaitIdle();
            m_Engine->Tick();
        }
    }

    // Ticks until the routine has ended; false when it still runs after maxFrames.
    bool RunToEnd(const orbis::Routine& routine, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !routine.IsDone(); ++i)
        {
            Tick();
        }
        return routine.IsDone();
    }

    // Ticks until the predicate holds; false after maxFrames.
    template <class Predicate>
    bool TickUntil(Predicate predicate, int maxFrames = 600)
    {
        for (int i = 0; i < maxFrames && !predicate(); ++i)
        {
            Tick();
        }
        return predicate();
    }

    // Builds a bundle under the bundle root ("prefab_ui_tile", "atlas/sundry") from file name -> content.
    void BuildBundle(const std::string& bundlePath, const std::map<std::string, std::string>& files)
    {
        const std::filesystem::path source = m_Root / "sources" / bundlePath;
        std::filesystem::create_directories(source);
        for (const auto& [name, content] : files)
        {
            std::ofstream(source / name, std::ios::binary) << content;
        }
        const auto result = orbis::BundleBuilder::Build(source.string(), BundlePath(bundlePath));
        ASSERT_TRUE(result.Ok) << result.Error;
    }

    // The full path of a bundle under the game's bundle root.
    static std::string BundlePath(const std::string& bundlePath)
    {
        return Constants::AssetsBundlePath() + "/" + bundlePath;
    }

    // A small flat-coloured picture of the given size, as SVG source.
    static std::string Svg(int width, int height, const char* fill = "#ff8a5b")
    {
        return "<svg xmlns='http://www.w3.org/2000/svg' width='" + std::to_string(width) + "' height='" +
               std::to_string(height) + "'><rect width='" + std::to_string(width) + "' height='" +
               std::to_string(height) + "' fill='" + fill + "'/></svg>";
    }

    const std::filesystem::path& Root() const { return m_Root; }
    orbis::LogCapture& Log() { return *m_Log; }

    std::filesystem::path m_Root;
    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
    std::unique_ptr<orbis::LogCapture> m_Log;
};

} // namespace vorta::servicetest
