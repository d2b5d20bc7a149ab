/*
 * Checks the two kinds of singleton service: SingletonObject, which stays across scene loads, and
 * SingletonObjectInScene, which dies with its scene. Instance() adopts a component that a scene
 * has placed, or else creates an object named after the type. Once a kept service has been
 * destroyed or the application has quit, its accessor returns null with a warning; the fixture's
 * resets open the types again for the next test.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/log/Log.h"
#include "game/app/DontDestroy.h"
#include "game/app/SingletonObject.h"
#include "game/app/SingletonObjectInScene.h"
#include "tests/game/app/AppTestSupport.h"

namespace vorta::apptest
{

// A kept service no scene places.
class KeptService final : public SingletonObject<KeptService>
{
public:
    int AwakeCount = 0;

protected:
    void OnSingletonAwake() override { ++AwakeCount; }
};

// A kept service the start scene places on "Services".
class PlacedService final : public SingletonObject<PlacedService>
{
};

// A kept service the start scene places on the inactive object "Hidden".
class HiddenService final : public SingletonObject<HiddenService>
{
};

// A kept service that names itself.
class NamedService final : public SingletonObject<NamedService>
{
public:
    static constexpr const char* TYPE_NAME = "vorta.CustomName";
};

// A kept service that reaches its own accessor while it wakes.
class SelfReachingService final : public SingletonObject<SelfReachingService>
{
public:
    SelfReachingService* SeenWhileWaking = nullptr;

protected:
    // The instance has to be on record before this hook runs; otherwise the call would find none
    // and create a second service while the first still wakes.
    void OnSingletonAwake() override { SeenWhileWaking = Instance(); }
};

// A scene-bound service; the scene "WithSceneService" places one on "Board/Manager".
class SceneService final : public SingletonObjectInScene<SceneService>
{
public:
    // Points to a local of the test, which has to live until the service is destroyed. Null by
    // default, so a service that ends in TearDown writes nowhere.
    bool* DestroyedFlag = nullptr;

protected:
    void OnSingletonDestroy() override
    {
        if (DestroyedFlag != nullptr)
        {
            *DestroyedFlag = true;
        }
    }
};

namespace
{

class SingletonTest : public AppEngineTest
{
protected:
    // Scene files name components by string, so the types the fixture scenes place are registered
    // before the first test. The other services are made from code and need no entry.
    static void SetUpTestSuite()
    {
        auto& registry = orbis::ComponentRegistry::Instance();
        registry.Register<PlacedService>("PlacedService");
        registry.Register<HiddenService>("HiddenService");
        registry.Register<SceneService>("SceneService");
        registry.Register<DontDestroy>(DontDestroy::TYPE_NAME);
    }
};

TEST_F(SingletonTest, FirstAccessCreatesNamedObjectThatSurvivesSceneChanges)
{
    Load(SCENE_PLAIN);
    KeptService* service = KeptService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().GetName(), "vorta.apptest.KeptService (Singleton)");
    EXPECT_EQ(service->AwakeCount, 1);
    EXPECT_TRUE(IsKeptAcrossScenes(service->GetSceneObject()));

    orbis::Ref<KeptService> kept(service);
    Load(SCENE_PLAIN);
    Load(SCENE_START);
    // Checked before service is used: the raw pointer would dangle if a load had destroyed the
    // object.
    ASSERT_TRUE(kept);
    EXPECT_EQ(KeptService::Instance(), service);
    EXPECT_EQ(CountInLoadedScenes<KeptService>(), 1);
    EXPECT_EQ(service->AwakeCount, 1);
}

TEST_F(SingletonTest, DeclaredTypeNameNamesTheCreatedObject)
{
    NamedService* service = NamedService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().GetName(), "vorta.CustomName (Singleton)");
}

TEST_F(SingletonTest, PlacedComponentIsAdoptedNotDuplicatedAndSurvives)
{
    Load(SCENE_START);
    PlacedService* service = PlacedService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().GetName(), "Services");
    EXPECT_EQ(CountInLoadedScenes<PlacedService>(), 1);

    Load(SCENE_PLAIN);
    EXPECT_EQ(PlacedService::Instance(), service);
    EXPECT_EQ(CountInLoadedScenes<PlacedService>(), 1);
    // An object with the generated name would mean that the accessor had created a second service
    // beside the placed one.
    EXPECT_EQ(Scenes().FindObject("vorta.apptest.PlacedService (Singleton)"), nullptr);
}

// Instance() is not called while the start scene is loaded, so only the component's own wake-up
// can have saved it from the next load.
TEST_F(SingletonTest, PlacedComponentIsKeptFromItsWakeUpBeforeAnyAccess)
{
    Load(SCENE_START);
    Load(SCENE_PLAIN);
    PlacedService* service = PlacedService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().GetName(), "Services");
    EXPECT_EQ(CountInLoadedScenes<PlacedService>(), 1);
}

// The search has to include inactive objects, or the accessor would create a new service under the
// generated name instead of returning the one on Hidden.
TEST_F(SingletonTest, ComponentOnInactiveObjectIsAdoptedAndKept)
{
    Load(SCENE_START);
    HiddenService* service = HiddenService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->GetSceneObject().GetName(), "Hidden");
    EXPECT_EQ(CountInLoadedScenes<HiddenService>(), 1);

    Load(SCENE_PLAIN);
    EXPECT_EQ(HiddenService::Instance(), service);
}

TEST_F(SingletonTest, ServiceReachingItsAccessorWhileWakingGetsItself)
{
    SelfReachingService* service = SelfReachingService::Instance();
    ASSERT_NE(service, nullptr);
    EXPECT_EQ(service->SeenWhileWaking, service);
    EXPECT_EQ(CountInLoadedScenes<SelfReachingService>(), 1);
}

// A service that exists before the quit is withheld afterwards too, and the warning comes again
// with the second access.
TEST_F(SingletonTest, AfterQuitAccessorYieldsNoneAndWarnsOncePerAccess)
{
    ASSERT_NE(KeptService::Instance(), nullptr);
    orbis::Application::NotifyQuit();

    orbis::LogCapture log;
    EXPECT_EQ(KeptService::Instance(), nullptr);
    EXPECT_EQ(KeptService::Instance(), nullptr);
    const std::string warning = "[Singleton] Instance 'vorta.apptest.KeptService' already destroyed. Returning null.";
    EXPECT_EQ(log.Count(warning), 2);
    ASSERT_EQ(log.Messages().size(), 2u);
    EXPECT_EQ(log.Messages()[0].Level, orbis::LogLevel::Warning);
    EXPECT_EQ(log.Messages()[0].Text, warning);
}

TEST_F(SingletonTest, AfterQuitNoServiceIsCreated)
{
    orbis::Application::NotifyQuit();
    orbis::LogCapture log;
    EXPECT_EQ(NamedService::Instance(), nullptr);
    EXPECT_EQ(CountInLoadedScenes<NamedService>(), 0);
    EXPECT_TRUE(log.Contains("[Singleton] Instance 'vorta.CustomName' already destroyed. Returning null."));
}

TEST_F(SingletonTest, DestroyedInstanceClosesItsType)
{
    KeptService* service = KeptService::Instance();
    ASSERT_NE(service, nullptr);
    orbis::Destroy(service->GetSceneObject());
    Tick();

    orbis::LogCapture log;
    EXPECT_EQ(KeptService::Instance(), nullptr);
    EXPECT_EQ(CountInLoadedScenes<KeptService>(), 0);
    EXPECT_EQ(log.Count("[Singleton] Instance 'vorta.apptest.KeptService' already destroyed"), 1);
}

// AddComponent goes round the accessor and so can make a second one. Its destruction must not
// close the type, since it is not the instance on record.
TEST_F(SingletonTest, DestroyedDuplicateLeavesTheInstanceOpen)
{
    KeptService* service = KeptService::Instance();
    ASSERT_NE(service, nullptr);
    auto& duplicate = orbis::SceneObject::Create("Duplicate").AddComponent<KeptService>();
    orbis::Destroy(duplicate.GetSceneObject());
    Tick();

    EXPECT_EQ(KeptService::Instance(), service);
}

TEST_F(SingletonTest, TestResetOpensClosedTypesAgain)
{
    ASSERT_NE(KeptService::Instance(), nullptr);
    orbis::Destroy(KeptService::Instance()->GetSceneObject());
    Tick();
    ASSERT_EQ(KeptService::Instance(), nullptr);

    SingletonRegistry::ResetAllForTests();
    KeptService* fresh = KeptService::Instance();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->AwakeCount, 1);
}

TEST_F(SingletonTest, InSceneServiceWithoutPlacedOneIsCreatedFreshAndDiesWithItsScene)
{
    Load(SCENE_PLAIN);
    bool destroyed = false;
    SceneService* first = SceneService::Instance();
    ASSERT_NE(first, nullptr);
    first->DestroyedFlag = &destroyed;
    EXPECT_EQ(first->GetSceneObject().GetName(), "vorta.apptest.SceneService (Singleton)");
    EXPECT_EQ(first->GetSceneObject().GetScene(), Scenes().GetActiveScene());
    // Kept by value because first is gone after the load, and a new object could get the same
    // address, which makes a pointer comparison worthless.
    const auto firstId = first->GetInstanceId();

    Load(SCENE_PLAIN);
    EXPECT_TRUE(destroyed);
    SceneService* second = SceneService::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetInstanceId(), firstId);
    EXPECT_EQ(second->GetSceneObject().GetScene(), Scenes().GetActiveScene());
    EXPECT_EQ(CountInLoadedScenes<SceneService>(), 1);
}

// The accessor must not hold on to the service of the scene before, nor create one where the scene
// has its own.
TEST_F(SingletonTest, InSceneServiceIsFoundInTheNextScene)
{
    Load(SCENE_PLAIN);
    ASSERT_NE(SceneService::Instance(), nullptr);

    Load(SCENE_WITH_SCENE_SERVICE);
    SceneService* placed = SceneService::Instance();
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->GetSceneObject().GetPath(), "Board/Manager");
    EXPECT_EQ(CountInLoadedScenes<SceneService>(), 1);
}

// Unlike a kept service, a scene-bound one can still be created after the quit, without the
// warning.
TEST_F(SingletonTest, InSceneServiceIsNotClosedByQuit)
{
    orbis::Application::NotifyQuit();
    orbis::LogCapture log;
    EXPECT_NE(SceneService::Instance(), nullptr);
    EXPECT_FALSE(log.Contains("[Singleton]"));
}

TEST_F(SingletonTest, DontDestroyKeepsItsObjectAcrossSceneLoads)
{
    Load(SCENE_START);
    Load(SCENE_PLAIN);
    EXPECT_NE(Scenes().FindObject("Keeper"), nullptr);
    // The control for the line above: it shows that the load did clear the start scene, so Keeper
    // was not found merely because everything stayed.
    EXPECT_EQ(Scenes().FindObject("Scenery"), nullptr);
}

} // namespace
} // namespace vorta::apptest
