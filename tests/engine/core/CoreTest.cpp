/*
 * Checks the scene object core: lifecycle order, delayed destruction, references, transforms,
 * scene loading, prefab cloning and the reading of whole-number fields. Most tests build objects
 * in a local TestEngine, advance frames with Tick and then read the state. Recorder components
 * append their lifecycle calls to one process-wide event list, which the fixture empties before
 * each test and which tests empty again to look at a single phase. Calls that act at once are
 * therefore checked before a Tick, and calls that wait for the frame are checked after it.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FieldReader.h"
#include "engine/core/Prefab.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "tests/engine/EngineFixture.h"

using namespace orbis;
using orbis::testing_support::TestEngine;

namespace
{

// A local static gives the components and the tests the same list and builds it on first use. It
// outlives each test, so what one test leaves behind must be cleared before the next.
std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

// Logs each lifecycle call as "<label>:<call>".
class Recorder final : public Component
{
public:
    // Keeps this default when the component is added from code, since no fields are read then;
    // those tests look for "recorder:Awake" and the like.
    std::string Label = "recorder";
    Ref<SceneObject> Target;
    Ref<SceneObject> Self;
    // Scene and prefab files reach the component here. The two references are given in the file as
    // paths to objects and are bound by the reader, so a test can compare them with objects it
    // finds itself.
    void ReadFields(FieldReader& f) override
    {
        f.Read("label", Label);
        f.ReadRef("target", Target);
        f.ReadRef("self", Self);
    }

protected:
    void Awake() override { Events().push_back(Label + ":Awake"); }
    void OnEnable() override { Events().push_back(Label + ":OnEnable"); }
    void Start() override { Events().push_back(Label + ":Start"); }
    void Update() override { Events().push_back(Label + ":Update"); }
    void LateUpdate() override { Events().push_back(Label + ":LateUpdate"); }
    void OnDisable() override { Events().push_back(Label + ":OnDisable"); }
    void OnDestroy() override { Events().push_back(Label + ":OnDestroy"); }
};

// When destroyed, takes references to its object's first child, whose own destruction has run by then
// (children go first), and records what they read as "child:alive" or "child:dead".
class LateWatcher final : public Component
{
protected:
    // Needs at least one child, as front() on an empty list is undefined. The child's memory must
    // still exist at this point, because the new references are built from the object itself.
    void OnDestroy() override
    {
        SceneObject& child = *GetSceneObject().GetChildren().front();
        Events().push_back(Ref<SceneObject>(child) ? "child:alive" : "child:dead");
        Events().push_back(Ref<Transform>(child.GetTransform()) ? "child transform:alive" : "child transform:dead");
    }
};

std::string FixtureScenes() { return std::string(VORTA_TEST_FIXTURES) + "/engine/scenes"; }

// The scene and prefab files name "Recorder" by text, so the type must be registered before they
// load. Registration runs again for each test, while LateWatcher is added only by its C++ type and
// needs none.
struct CoreTest : ::testing::Test
{
    void SetUp() override
    {
        ComponentRegistry::Instance().Register<Recorder>("Recorder");
        Events().clear();
    }
};

// Counts exact matches, label included, so "root:Awake" does not count "hidden:Awake".
int CountOf(const std::string& e)
{
    int n = 0;
    for (const auto& x : Events())
        n += x == e;
    return n;
}

} // namespace

// Awake and OnEnable run inside AddComponent, before any frame. Start waits for the first frame
// and runs once, so two frames give one Start and two pairs of Update and LateUpdate. Later, the
// frames run while the component is disabled or its object inactive add no events, and enabling
// again does not repeat Awake or Start.
TEST_F(CoreTest, LifecycleCallsComeInFrameOrder)
{
    TestEngine engine;
    auto& object = SceneObject::Create("a");
    auto& r = object.AddComponent<Recorder>();
    EXPECT_EQ(Events(), (std::vector<std::string>{"recorder:Awake", "recorder:OnEnable"}));
    Events().clear();
    engine.Tick(2);
    EXPECT_EQ(Events(), (std::vector<std::string>{"recorder:Start", "recorder:Update", "recorder:LateUpdate",
                                                  "recorder:Update", "recorder:LateUpdate"}));
    Events().clear();
    r.SetEnabled(false);
    engine.Tick();
    r.SetEnabled(true);
    object.SetActive(false);
    engine.Tick();
    EXPECT_EQ(Events(), (std::vector<std::string>{"recorder:OnDisable", "recorder:OnEnable", "recorder:OnDisable"}));
}

// The child is active itself, but its parent is not, and that alone holds back even Awake.
// Activating the parent wakes the child at once, without a Tick.
TEST_F(CoreTest, ComponentsOnInactiveObjectsWakeWhenActivated)
{
    TestEngine engine;
    auto& parent = SceneObject::Create("p");
    parent.SetActive(false);
    auto& child = SceneObject::Create("c", &parent.GetTransform());
    child.AddComponent<Recorder>();
    EXPECT_TRUE(Events().empty());
    parent.SetActive(true);
    EXPECT_EQ(Events(), (std::vector<std::string>{"recorder:Awake", "recorder:OnEnable"}));
}

// Destroying the parent must take the child and its component along. Events are cleared after
// Destroy and before Tick, so the single OnDestroy counted at the end has to come from the frame;
// had it run inside Destroy, the count would be 0.
TEST_F(CoreTest, DestructionWaitsForTheEndOfTheFrameAndClearsRefs)
{
    TestEngine engine;
    auto& object = SceneObject::Create("doomed");
    auto& child = SceneObject::Create("child", &object.GetTransform());
    auto& r = child.AddComponent<Recorder>();
    Ref<SceneObject> ref(object);
    Ref<Recorder> componentRef(r);
    Destroy(object);
    EXPECT_TRUE(ref) << "still there until the frame ends";
    Events().clear();
    engine.Tick();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(componentRef);
    EXPECT_EQ(CountOf("recorder:OnDestroy"), 1);
    EXPECT_EQ(SceneManager::Instance().GetActiveScene()->GetRootObjects().size(), 0u);
}

// No reference watched the child before it was destroyed; one taken afterwards, while the object still
// exists in memory, must read none as well.
TEST_F(CoreTest, ARefTakenAfterAnObjectsDestructionRanReadsNone)
{
    TestEngine engine;
    auto& object = SceneObject::Create("doomed");
    SceneObject::Create("child", &object.GetTransform());
    // The watcher sits on the parent and runs after the child's destruction, which is the moment
    // this test needs. Recorder could not show it, as it looks at no other object.
    object.AddComponent<LateWatcher>();
    Destroy(object);
    Events().clear();
    engine.Tick();
    EXPECT_EQ(Events(), (std::vector<std::string>{"child:dead", "child transform:dead"}));
}

TEST_F(CoreTest, DestroyingAComponentKeepsItsObject)
{
    TestEngine engine;
    auto& object = SceneObject::Create("keep");
    auto& r = object.AddComponent<Recorder>();
    // Only the component is marked. Its reference is dead after the Tick, so the object is asked
    // whether it still has one.
    Destroy(r);
    engine.Tick();
    EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(CountOf("recorder:OnDestroy"), 1);
}

TEST_F(CoreTest, WorldPositionsComposeAndSetParentKeepsTheWorldPlacement)
{
    TestEngine engine;
    auto& parent = SceneObject::Create("parent");
    // The parent's scale, rotation and position apply in that order: the child's (1, 0) doubles to
    // (2, 0), turns 90 degrees to (0, 2) and shifts to (10, 2). Another order would give another
    // point.
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    parent.GetTransform().SetLocalScale(2.0f);
    parent.GetTransform().SetLocalRotation(90.0f);
    auto& child = SceneObject::Create("child", &parent.GetTransform());
    child.GetTransform().SetLocalPosition({1, 0, 0});
    Vec3 world = child.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 10.0f, 1e-4f);
    EXPECT_NEAR(world.y, 2.0f, 1e-4f);

    auto& other = SceneObject::Create("other");
    other.GetTransform().SetLocalPosition({-5, 5, 0});
    // With true, the world position stays and the local one is worked out again. The new parent
    // sits at (-5, 5) without turn or scale, so the local x becomes 10 - (-5) = 15.
    child.GetTransform().SetParent(&other.GetTransform(), true);
    Vec3 after = child.GetTransform().GetPosition();
    EXPECT_NEAR(after.x, 10.0f, 1e-4f);
    EXPECT_NEAR(after.y, 2.0f, 1e-4f);
    EXPECT_NEAR(child.GetTransform().GetLocalPosition().x, 15.0f, 1e-4f);
    EXPECT_EQ(child.GetParent(), &other);
    EXPECT_EQ(parent.GetChildren().size(), 0u);

    // With false, the local values stay and the world position changes: without a parent, the
    // local x of 15 is now the world x.
    child.GetTransform().SetParent(nullptr, false);
    EXPECT_EQ(child.GetParent(), nullptr);
    EXPECT_NEAR(child.GetTransform().GetPosition().x, 15.0f, 1e-4f);
}

namespace
{
// A transform subclass, as the UI's rectangles are: attaching one replaces the object's transform.
class WideTransform final : public Transform
{
};

// The world matrix composed afresh from the locals up the chain, to compare with the kept one.
Transform::Affine ComposedWorld(const Transform& t)
{
    Transform::Affine m = t.GetLocalMatrix();
    for (const Transform* p = t.GetParent(); p != nullptr; p = p->GetParent())
    {
        // The parent's matrix goes on the left, so a point passes through the nearest local first
        // and the root last. Matrix products depend on order, and swapping the sides would turn
        // and scale the offsets wrongly.
        m = p->GetLocalMatrix() * m;
    }
    return m;
}

// Compares element by element with a small tolerance, because the two matrices may be reached by
// different float operations. In a failure message, elements 0 to 3 are the linear part and 4 to 6
// the translation.
void ExpectSameMatrix(const Transform::Affine& kept, const Transform::Affine& fresh, const std::string& step)
{
    const float got[] = {kept.a, kept.b, kept.c, kept.d, kept.tx, kept.ty, kept.tz};
    const float want[] = {fresh.a, fresh.b, fresh.c, fresh.d, fresh.tx, fresh.ty, fresh.tz};
    for (int i = 0; i < 7; ++i)
    {
        EXPECT_NEAR(got[i], want[i], 1e-3f) << "after: " << step << ", element " << i;
    }
}
} // namespace

// World matrices are kept between frames: every kind of change above a transform must reach it.
TEST_F(CoreTest, AKeptWorldMatrixFollowsEveryChangeAboveIt)
{
    TestEngine engine;
    auto& root = SceneObject::Create("root");
    auto& mid = SceneObject::Create("mid", &root.GetTransform());
    auto& leaf = SceneObject::Create("leaf", &mid.GetTransform());
    // No step below changes this object directly, so its matrix stays right only if changes reach
    // it through its ancestors.
    auto& under = SceneObject::Create("under", &leaf.GetTransform());
    auto& other = SceneObject::Create("other");
    other.GetTransform().SetLocalPosition({-30, 12, 2});
    other.GetTransform().SetLocalRotation(30.0f);
    leaf.GetTransform().SetLocalPosition({3, 4, 1});
    under.GetTransform().SetLocalPosition({1, -2, 0});

    // One change to the tree, with the words a failure prints for it. Steps run in order on the
    // same objects, so each starts from what the earlier ones left.
    struct Step
    {
        const char* Name;
        std::function<void()> Change;
    };
    // The lambdas ask for GetTransform() when they run. One step replaces the middle object's
    // transform, and a reference taken beforehand would still mean the old one. The list covers
    // moves, turns, scales, world-space setting, both kinds of reparenting and a repeat of an
    // unchanged value.
    const std::vector<Step> steps = {
        {"the root moves", [&] { root.GetTransform().SetLocalPosition({10, 20, 5}); }},
        {"the middle turns", [&] { mid.GetTransform().SetLocalRotation(45.0f); }},
        {"the root grows", [&] { root.GetTransform().SetLocalScale(Vec3{2.0f, 0.5f, 1.0f}); }},
        {"the same position again", [&] { root.GetTransform().SetLocalPosition({10, 20, 5}); }},
        {"the world position is set", [&] { leaf.GetTransform().SetPosition({7, 7, 0}); }},
        {"the leaf moves under another root, keeping its place",
         [&] { leaf.GetTransform().SetParent(&other.GetTransform(), true); }},
        {"the new root turns", [&] { other.GetTransform().SetLocalRotation(-60.0f); }},
        {"the leaf moves back, keeping its locals", [&] { leaf.GetTransform().SetParent(&mid.GetTransform(), false); }},
        {"the middle becomes a root", [&] { mid.GetTransform().SetParent(nullptr, false); }},
        {"the middle's transform is replaced", [&] { mid.AddComponent<WideTransform>(); }},
        {"the replaced transform moves", [&] { mid.GetTransform().SetLocalPosition({-4, 9, 0}); }},
        {"the middle goes back under the root", [&] { mid.GetTransform().SetParent(&root.GetTransform(), true); }},
        {"the root turns again", [&] { root.GetTransform().SetLocalRotation(10.0f); }},
        {"the other root goes under the leaf, keeping its locals",
         [&] { other.GetTransform().SetParent(&leaf.GetTransform(), false); }},
        {"the middle turns with everything below it", [&] { mid.GetTransform().SetLocalRotation(-20.0f); }},
    };
    // Read once first, so every matrix below is kept before the changes start.
    (void)under.GetTransform().GetWorldMatrix();
    // All five objects are checked after every step, including those outside the changed branch.
    // Reading them also brings their matrices up to date, so the next step again has kept values
    // to invalidate. Only agreement with a fresh composition is tested; whether a reparented
    // object stays in place is the business of the SetParent test above.
    for (const Step& step : steps)
    {
        step.Change();
        for (SceneObject* o : {&root, &mid, &leaf, &under, &other})
        {
            ExpectSameMatrix(o->GetTransform().GetWorldMatrix(), ComposedWorld(o->GetTransform()),
                             std::string(step.Name) + " (" + o->GetName() + ")");
        }
    }
}

TEST_F(CoreTest, SceneFilesBuildObjectsBindReferencesAndSkipWhatIsBroken)
{
    TestEngine engine(std::string(VORTA_TEST_FIXTURES) + "/engine");
    SceneManager::Instance().SetScenesFolder(FixtureScenes());
    // Capturing must begin before the load, because the messages checked below are logged while
    // the scene is built.
    LogCapture log;
    ASSERT_TRUE(SceneManager::Instance().LoadScene(0));
    Scene* scene = SceneManager::Instance().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->GetName(), "First");
    SceneObject* root = scene->Find("Root");
    SceneObject* child = scene->Find("Root/Child");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(child, nullptr);
    auto* rec = root->GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    // Both references must lead to the very object that Find returns. In this scene the field
    // called "self" also leads to the child, not to the component's own object.
    EXPECT_EQ(rec->Target.Get(), child);
    EXPECT_EQ(rec->Self.Get(), child);
    EXPECT_NEAR(child->GetTransform().GetPosition().x, 4.0f, 1e-4f);
    // Awake only for active objects; the hidden one waits.
    EXPECT_EQ(CountOf("root:Awake"), 1);
    EXPECT_EQ(CountOf("hidden:Awake"), 0);
    EXPECT_TRUE(log.Contains("unknown component type 'NoSuchComponent'"));
    EXPECT_TRUE(log.Contains("Nowhere/At/All"));
    EXPECT_TRUE(log.Contains("field 'label' is not a text"));
    // Trouble elsewhere in the scene must not cost this object its component.
    EXPECT_NE(scene->Find("Odd")->GetComponent<Recorder>(), nullptr);
}

TEST_F(CoreTest, AsyncLoadReportsProgressReplacesScenesAndKeepsDontDestroyObjects)
{
    TestEngine engine;
    SceneManager& scenes = SceneManager::Instance();
    scenes.SetScenesFolder(FixtureScenes());
    ASSERT_TRUE(scenes.LoadScene(0));
    auto& kept = SceneObject::Create("Kept");
    // The label is set after AddComponent has returned, so this component's Awake was already
    // logged as "recorder:Awake"; only later events carry "kept".
    kept.AddComponent<Recorder>().Label = "kept";
    scenes.DontDestroyOnLoad(kept);
    int loadedEvents = 0;
    std::string loadedName;
    // Added after the first scene has loaded, so the count of 1 below belongs to the asynchronous
    // load alone.
    scenes.AddSceneLoadedListener([&](Scene& s, LoadSceneMode) {
        ++loadedEvents;
        loadedName = s.GetName();
    });

    auto op = scenes.LoadSceneAsync(1);
    std::vector<float> progress{op->Progress()};
    // The load moves forward with the engine's frames, so the loop has to tick or it would never
    // end. The progress is noted after each frame: 0 before the first, above 0 after it and
    // exactly 1 when done.
    while (!op->IsDone())
    {
        engine.Tick();
        progress.push_back(op->Progress());
    }
    EXPECT_EQ(progress.front(), 0.0f);
    EXPECT_GT(progress[1], 0.0f);
    EXPECT_EQ(progress.back(), 1.0f);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(loadedName, "Second");
    EXPECT_EQ(scenes.FindObject("Root"), nullptr);
    EXPECT_EQ(CountOf("root:OnDestroy"), 1);
    EXPECT_NE(scenes.FindObject("Kept"), nullptr);
    EXPECT_NE(scenes.FindObject("Other"), nullptr);
    // Found across all loaded scenes, the kept objects included.
    auto* first = scenes.FindFirstComponent<Recorder>();
    ASSERT_NE(first, nullptr);
    // The new scene's component is found ahead of the kept one, though the kept object is older.
    EXPECT_EQ(first->Label, "other");
}

TEST_F(CoreTest, BadScenesFailWithALogLine)
{
    TestEngine engine;
    SceneManager& scenes = SceneManager::Instance();
    scenes.SetScenesFolder(FixtureScenes());
    // The build index to load, a piece of the message expected for it, and whether the load still
    // counts as a success. A file with invalid JSON does count as loaded, whereas an unreadable
    // file and an unknown index do not.
    struct Case
    {
        int Index;
        const char* Log;
        bool Loads;
    };
    for (const Case& c : {Case{2, "is not valid JSON", true}, Case{3, "cannot be read", false},
                          Case{9, "No scene with build index 9", false}})
    {
        LogCapture log;
        EXPECT_EQ(scenes.LoadScene(c.Index), c.Loads) << c.Index;
        EXPECT_TRUE(log.Contains(c.Log)) << c.Index;
        // The same index is loaded again asynchronously and must come to the same result. A failed
        // operation still has to be done within three frames, or a caller waiting for IsDone would
        // hang.
        auto op = scenes.LoadSceneAsync(c.Index);
        engine.Tick(3);
        EXPECT_TRUE(op->IsDone());
        EXPECT_EQ(op->Failed(), !c.Loads) << c.Index;
    }
}

// The template is inactive, so its Recorder has not woken, and the copy starts out inactive as
// well. The path "./Face" must be resolved again inside the copy: pointing at the template's own
// child would tie the two together. Activating the copy gives exactly one Awake, which also shows
// the template stayed asleep.
TEST_F(CoreTest, CloneCopiesATemplateWithItsComponentsAndLocalReferences)
{
    TestEngine engine;
    auto tree = nlohmann::ordered_json::parse(R"({
        "name": "Template", "active": false,
        "components": [ { "type": "Recorder", "fields": { "label": "tile", "self": "./Face" } } ],
        "children": [ { "name": "Face" } ] })");
    SceneObject* original = Prefab::Instantiate(tree, nullptr, "test");
    ASSERT_NE(original, nullptr);
    auto& holder = SceneObject::Create("Holder");
    SceneObject* copy = Prefab::Clone(*original, &holder.GetTransform());
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->IsActiveSelf());
    copy->SetActive(true);
    auto* rec = copy->GetComponent<Recorder>();
    ASSERT_NE(rec, nullptr);
    EXPECT_EQ(rec->Self.Get(), copy->Find("Face"));
    EXPECT_NE(rec->Self.Get(), original->Find("Face"));
    EXPECT_EQ(CountOf("tile:Awake"), 1);
}

// Whole-number fields of prefab and scene files: a number an int cannot hold is refused with a log line that
// names the field and the value, and the field keeps what it had (a fuzzed scene found 3.2e126 cast to int).
TEST_F(CoreTest, AWholeNumberFieldRefusesWhatAnIntCannotHold)
{
    // The value is kept as text and pasted into the JSON, so the parser decides how to store it:
    // as a signed integer, an unsigned one or a double. For a refused value, Expected is 5, the
    // number the field starts with.
    struct Case
    {
        const char* Value;
        bool Taken;
        int Expected;
    };
    // Fractions are cut toward zero, so -7.5 gives -7 where rounding down would give -8. The
    // limits of a 32-bit int are taken and one step past either is refused. The lowest int is
    // written as a subtraction because 2147483648 alone does not fit an int. The last value is the
    // largest unsigned 64-bit number, which a plain cast would typically turn into -1.
    const Case cases[] = {
        {"12", true, 12},
        {"12.9", true, 12},
        {"-7.5", true, -7},
        {"2147483647", true, 2147483647},
        {"-2147483648", true, -2147483647 - 1},
        {"2147483648", false, 5},
        {"-2147483649", false, 5},
        {"3.22222e126", false, 5},
        {"-1e308", false, 5},
        {"18446744073709551615", false, 5},
    };
    for (const Case& c : cases)
    {
        const FieldReader::Json fields = FieldReader::Json::parse(std::string(R"({"count": )") + c.Value + "}");
        const FieldReader reader(fields, "test prefab 'board'", {}, nullptr);
        LogCapture log;
        // Starts at a value that no case would produce, so an untouched field can be told from a
        // written one.
        int count = 5;
        reader.Read("count", count);
        EXPECT_EQ(count, c.Expected) << c.Value;
        // The message must appear exactly when the value is refused; an accepted one, even with
        // its fraction cut, logs no such line.
        EXPECT_EQ(log.Contains("test prefab 'board': field 'count' = "), !c.Taken) << c.Value;

        // In a list, one such number keeps the whole list as it was.
        const FieldReader::Json list =
            FieldReader::Json::parse(std::string(R"({"counts": [1, )") + c.Value + "]}");
        const FieldReader listReader(list, "test prefab 'board'", {}, nullptr);
        std::vector<int> counts{9};
        listReader.Read("counts", counts);
        // With 12.9 the list becomes {1, 12}. With 2147483648 it stays {9}, although the leading 1
        // was good, so the reader must not store elements in the caller's list before all have
        // passed.
        EXPECT_EQ(counts, c.Taken ? std::vector<int>({1, c.Expected}) : std::vector<int>({9})) << c.Value;
    }
}
