// A test engine over the app fixture scenes, with singleton and application state reset around each test.
#pragma once

#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/Application.h"
#include "engine/platform/Platform.h"
#include "game/app/SingletonRegistry.h"
#include "tests/engine/EngineFixture.h"

namespace vorta::apptest
{

// Build indices of the fixture scenes (tests/fixtures/game/app/Scenes/BuildList.json).
inline constexpr int SCENE_START = 0;
inline constexpr int SCENE_PLAIN = 1;
inline constexpr int SCENE_WITH_SCENE_SERVICE = 2;

// Each test gets a fresh engine on a virtual clock, fresh singletons and a fresh application state.
class AppEngineTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // One data folder per test: ctest runs the cases in parallel processes.
        orbis::Platform::SetDataPath(std::string(VORTA_BINARY_DIR) + "/test_data/game_app/" +
                                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
        m_Engine = std::make_unique<orbis::testing_support::TestEngine>(std::string(VORTA_TEST_FIXTURES) +
                                                                         "/game/app");
    }
    void TearDown() override
    {
        m_Engine.reset();
        orbis::Application::Reset();
        SingletonRegistry::ResetAllForTests();
    }

    orbis::SceneManager& Scenes() { return orbis::SceneManager::Instance(); }
    void Load(int buildIndex) { ASSERT_TRUE(Scenes().LoadScene(buildIndex)); }
    void Tick(int frames = 1) { m_Engine->Tick(frames); }

    // Every component of type T in all loaded scenes, inactive objects included.
    template <class T>
    int CountInLoadedScenes()
    {
        int count = 0;
        for (orbis::Scene* scene : Scenes().GetLoadedScenes())
        {
            for (const auto& root : scene->GetRootObjects())
            {
                count += static_cast<int>(root->template GetComponentsInChildren<T>(true).size());
            }
        }
        return count;
    }

    bool IsKeptAcrossScenes(const orbis::SceneObject& object)
    {
        return object.GetScene() == &Scenes().GetDontDestroyScene();
    }

    std::unique_ptr<orbis::testing_support::TestEngine> m_Engine;
};

} // namespace vorta::apptest
