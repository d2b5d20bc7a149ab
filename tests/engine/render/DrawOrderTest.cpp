// Draw order: sorting layers, orders, groups, camera distance and hierarchy, without a window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/DrawQueue.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

// A drawable that only has a name.
struct Named final : Renderable
{
    // Takes the name by value and moves it, so a temporary string is not copied a second time.
    explicit Named(std::string name) : Name(std::move(name)) {}
    // Does nothing because these tests look at the order of the items and never paint them, so no
    // device or window is needed.
    void Draw(RenderContext&) override {}
    std::string Name;
};

// Lists the target names in the queue's current order, which is draw order only once Sort has run.
// The cast is unchecked: every Target has to be a Named, which holds for queues filled through the
// fixture's Add.
std::vector<std::string> NamesOf(const DrawQueue& queue)
{
    std::vector<std::string> names;
    for (const DrawItem& item : queue.Items())
    {
        names.push_back(static_cast<Named*>(item.Target)->Name);
    }
    return names;
}

// Fixture for the queue without a scene: tests fill m_Queue by hand through Add, sort it and
// compare names.
class DrawQueueTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Sorting layers are static state shared by the whole test program, so each test starts
        // from a reset list. Registration order is draw order: Default, then Board, then Front.
        SortingLayers::Reset();
        SortingLayers::Add("Board");
        SortingLayers::Add("Front");
    }
    // Resets again so that layers registered here do not leak into tests that run later in the
    // same process.
    void TearDown() override { SortingLayers::Reset(); }

    // Creates a drawable owned by m_Items. The object sits behind a unique_ptr, so the returned
    // reference stays valid when the vector grows and moves its pointers.
    Named& Make(const std::string& name)
    {
        m_Items.push_back(std::make_unique<Named>(name));
        return *m_Items.back();
    }
    // Queues one named item with its full set of sort keys. Between BeginGroup and EndGroup the
    // item becomes a member of the open group, so the order of these calls matters.
    void Add(const std::string& name, const char* layer, int order, float depth = 0.0f)
    {
        DrawItem item;
        item.Target = &Make(name);
        // A name that was never registered resolves to the Default layer; the NoSuchLayer case
        // relies on this.
        item.SortingLayerId = SortingLayers::IdOf(layer);
        item.SortingOrder = order;
        item.Depth = depth;
        m_Queue.Add(item);
    }

    DrawQueue m_Queue;
    // Keeps the drawables alive while the queue refers to them by raw pointer. It grows through a
    // test and is not emptied together with the queue.
    std::vector<std::unique_ptr<Named>> m_Items;
};

// One row of a case, with the same four values that Add takes.
struct Entry
{
    const char* Name;
    const char* Layer;
    int Order;
    float Depth;
};

// What is printed when the case fails. Expected lists names from the first drawn, at the back, to
// the last drawn, on top.
struct OrderCase
{
    const char* What;
    std::vector<Entry> Added;
    std::vector<std::string> Expected;
};

// Each case isolates one key by setting it against a weaker one. In the first, "front" has order
// -100 and "default" has 1000, yet "front" still comes last because its layer is later.
TEST_F(DrawQueueTest, SortsByLayerThenOrderThenDistanceThenInsertion)
{
    const std::vector<OrderCase> cases = {
        {"a later layer draws over any order of an earlier one",
         {{"front", "Front", -100, 0}, {"board", "Board", 100, 0}, {"default", "Default", 1000, 0}},
         {"default", "board", "front"}},
        {"a higher order draws over a lower one in the same layer",
         {{"high", "Board", 5, 0}, {"low", "Board", -5, 0}, {"mid", "Board", 0, 0}},
         {"low", "mid", "high"}},
        {"order beats distance",
         {{"near-low", "Board", 0, 0.0f}, {"far-high", "Board", 1, 9.0f}},
         {"near-low", "far-high"}},
        {"on equal order the farther (larger z) draws first",
         {{"z0", "Board", 3, 0.0f}, {"z2", "Board", 3, 2.0f}, {"z1", "Board", 3, 1.0f}, {"z-1", "Board", 3, -1.0f}},
         {"z2", "z1", "z0", "z-1"}},
        {"all keys equal: insertion (hierarchy) order",
         {{"first", "Board", 0, 1.0f}, {"second", "Board", 0, 1.0f}, {"third", "Board", 0, 1.0f}},
         {"first", "second", "third"}},
        {"an unknown layer name draws on Default",
         {{"board", "Board", 0, 0}, {"lost", "NoSuchLayer", 50, 0}},
         {"lost", "board"}},
    };
    for (const OrderCase& c : cases)
    {
        // Empties the queue so that items of the previous case do not mix into this one.
        m_Queue.Clear();
        for (const Entry& e : c.Added)
        {
            Add(e.Name, e.Layer, e.Order, e.Depth);
        }
        m_Queue.Sort();
        EXPECT_EQ(NamesOf(m_Queue), c.Expected) << c.What;
    }
}

// Outside the group only its own keys count: 4, then the group at 5, then 6. Inside, members sort
// among themselves by layer and order.
TEST_F(DrawQueueTest, SortingGroupSortsAsOneUnitWithItsOwnInnerOrder)
{
    Add("before", "Board", 4);
    // The group sits at order 5; inside it orders far outside 4..6 only sort its members.
    m_Queue.BeginGroup(SortingLayers::IdOf("Board"), 5, 0.0f);
    // Order 100 would land after "after" at 6 if it were compared outside the group, and the -100
    // below would land ahead of "before" at 4.
    Add("inner-high", "Board", 100);
    Add("inner-low", "Board", -100);
    // Front is a later layer than Board, so this member is last within the group despite order
    // -1000, yet it does not leave the group to draw over "after".
    Add("inner-front-layer", "Front", -1000);
    m_Queue.EndGroup();
    Add("after", "Board", 6);
    // Ties with the group on layer, order 5 and depth 0, so insertion decides: it was added after
    // the group and draws after all its members.
    Add("same-order-later", "Board", 5);
    m_Queue.Sort();
    EXPECT_EQ(NamesOf(m_Queue), (std::vector<std::string>{"before", "inner-low", "inner-high", "inner-front-layer",
                                                          "same-order-later", "after"}));
}

// The far group has depth 3 against 0, so it draws first although it was added second. Its members
// then go 9 before 10.
TEST_F(DrawQueueTest, NestedGroupsAndGroupDistance)
{
    // Two groups with equal keys but different depth: the farther group draws first, whole.
    m_Queue.BeginGroup(SortingLayers::IdOf("Board"), 0, 0.0f);
    Add("near-a", "Board", 0);
    // The nested group competes with "near-a" by its own order, -1 against 0, and so draws first.
    // The 50 of its member is compared only inside the nested group.
    m_Queue.BeginGroup(SortingLayers::IdOf("Board"), -1, 0.0f);
    Add("near-nested", "Board", 50);
    // Groups close innermost first: this call ends the nested group and the next one ends the
    // outer group. Both must be closed before the second top-level group begins, or it would
    // become a member.
    m_Queue.EndGroup();
    m_Queue.EndGroup();
    m_Queue.BeginGroup(SortingLayers::IdOf("Board"), 0, 3.0f);
    Add("far-a", "Board", 10);
    Add("far-b", "Board", 9);
    m_Queue.EndGroup();
    m_Queue.Sort();
    EXPECT_EQ(NamesOf(m_Queue), (std::vector<std::string>{"far-b", "far-a", "near-nested", "near-a"}));
}

TEST_F(DrawQueueTest, LayerOrderCanBeChangedAfterRegistration)
{
    // Front moves from last to first. The items below are added in an order that matches neither
    // the old nor the new layer order, so insertion order cannot produce the expected result.
    SortingLayers::SetOrder({"Front", "Default", "Board"});
    Add("default", "Default", 0);
    Add("front", "Front", 0);
    Add("board", "Board", 0);
    m_Queue.Sort();
    EXPECT_EQ(NamesOf(m_Queue), (std::vector<std::string>{"front", "default", "board"}));
    EXPECT_EQ(SortingLayers::Names(), (std::vector<std::string>{"Front", "Default", "Board"}));
}

// The scene walk: which renderers a camera queues, with groups and clips from the hierarchy.
class DrawCollectorTest : public ::testing::Test
{
protected:
    // Builds the smallest scene that can be collected: one white sprite to share and one camera.
    // The layers must exist before the Sprite helper assigns "Board" by name.
    void SetUp() override
    {
        SortingLayers::Reset();
        SortingLayers::Add("Board");
        m_Texture = Texture::FromImage(Image(100, 100, {255, 255, 255, 255}), "white");
        // The fixture also has a method called Sprite, but a name in front of :: is looked up only
        // among types and namespaces, so this still reaches the class.
        m_Sprite = Sprite::FromTexture(m_Texture);
        SceneObject& cameraObject = SceneObject::Create("Camera");
        // Placed at z -10 so that the sprites at z 0 and beyond lie in front of the camera, and a
        // larger z means farther away.
        cameraObject.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        m_Camera = &cameraObject.AddComponent<Camera>();
        // This is half the visible height in units. At 720 x 1280 the half width is 6.4 * 720 /
        // 1280 = 3.6, the edge the culling test counts on.
        m_Camera->SetOrthographicSize(6.4f);
    }
    void TearDown() override { SortingLayers::Reset(); }

    // Makes an object with one renderer on the Board layer. A null parent makes it a root, and
    // position is local to the parent. The returned reference belongs to the scene, not to the
    // fixture.
    SpriteRenderer& Sprite(const std::string& name, Transform* parent, Vec3 position, int order = 0)
    {
        SceneObject& object = SceneObject::Create(name, parent);
        object.GetTransform().SetLocalPosition(position);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(m_Sprite);
        renderer.SetSortingLayerName("Board");
        renderer.SetSortingOrder(order);
        return renderer;
    }
    // Runs the camera's scene walk, sorts, and returns object names in draw order. It does not
    // clear m_Queue itself; tests that call it twice rely on Collect starting the queue afresh.
    std::vector<std::string> Collected()
    {
        DrawCollector::Collect(*m_Camera, m_Queue);
        m_Queue.Sort();
        std::vector<std::string> names;
        for (const DrawItem& item : m_Queue.Items())
        {
            names.push_back(item.Object->GetName());
        }
        return names;
    }

    // As a member it is constructed before SetUp creates scene objects, and it outlives the
    // members declared below it.
    testing_support::TestEngine m_Engine;
    std::shared_ptr<Texture> m_Texture;
    // Needs the qualified name because plain Sprite means the helper method inside this class.
    std::shared_ptr<orbis::Sprite> m_Sprite;
    Camera* m_Camera = nullptr;
    DrawQueue m_Queue;
};

TEST_F(DrawCollectorTest, TileLikeGroupsKeepFaceIconAndCoverTogether)
{
    // Two tiles as the board builds them: face at 10k, picture group at 10k+1, cover at 10k+2; the
    // tile with the higher base order draws completely over the other, whatever their inner orders.
    auto makeTile = [this](const std::string& name, float x, int base) {
        // The tile root has no renderer and no group of its own. Only the picture is grouped, so
        // the tile holds together through its base order alone.
        SceneObject& tile = SceneObject::Create(name);
        tile.GetTransform().SetLocalPosition({x, 0.0f, 0.0f});
        Sprite(name + "/face", &tile.GetTransform(), {}, base);
        SceneObject& iconGroup = SceneObject::Create(name + "/group", &tile.GetTransform());
        auto& group = iconGroup.AddComponent<SortingGroup>();
        group.SetSortingLayerName("Board");
        group.SetSortingOrder(base + 1);
        // Icon and reel share order 0, so hierarchy order puts the icon first. Both stay between
        // face and cover because their group sits at base + 1.
        Sprite(name + "/icon", &iconGroup.GetTransform(), {}, 0);
        Sprite(name + "/reel", &iconGroup.GetTransform(), {0.0f, -1.0f, 0.0f}, 0);
        Sprite(name + "/cover", &tile.GetTransform(), {}, base + 2);
    };
    // The tile that must end on top is created first, so hierarchy order alone would give the
    // wrong result. Its keys are 20, 21 and 22 against 10, 11 and 12.
    makeTile("upper", 0.3f, 20);
    makeTile("lower", 0.0f, 10);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"lower/face", "lower/icon", "lower/reel", "lower/cover",
                                                     "upper/face", "upper/icon", "upper/reel", "upper/cover"}));
}

// All four share layer and order. The z values 5, 2, 2 and 0 give far, the two children, then
// near; the children tie and keep their sibling order.
TEST_F(DrawCollectorTest, DepthOrdersEqualKeysAndHierarchyBreaksTheRest)
{
    Sprite("near", nullptr, {0, 0, 0.0f});
    Sprite("far", nullptr, {0, 0, 5.0f});
    SceneObject& parent = SceneObject::Create("parent");
    Sprite("child-1", &parent.GetTransform(), {0, 0, 2.0f});
    Sprite("child-2", &parent.GetTransform(), {0, 0, 2.0f});
    EXPECT_EQ(Collected(), (std::vector<std::string>{"far", "child-1", "child-2", "near"}));
}

TEST_F(DrawCollectorTest, SkipsWhatTheCameraMustNotDraw)
{
    Sprite("visible", nullptr, {});
    Sprite("disabled", nullptr, {}).SetEnabled(false);
    SceneObject& hidden = SceneObject::Create("hidden-parent");
    // The child made below is itself active and enabled; it is skipped only because its parent is
    // inactive.
    hidden.SetActive(false);
    Sprite("under-inactive", &hidden.GetTransform(), {});
    Sprite("on-layer-5", nullptr, {}).GetSceneObject().SetLayer(5);
    // The camera shows x in [-3.6, 3.6] at 720 x 1280.
    Sprite("off-screen", nullptr, {10.0f, 0.0f, 0.0f});
    // Its centre at 4.0 is past the edge at 3.6, but its left part reaches back into view. Culling
    // must test the sprite's bounds and not just its position.
    Sprite("half-on-screen", nullptr, {4.0f, 0.0f, 0.0f});
    // All bits set except bit 5, so only the sprite on layer 5 is masked out.
    m_Camera->SetCullingMask(~(1u << 5));
    EXPECT_EQ(Collected(), (std::vector<std::string>{"visible", "half-on-screen"}));

    // The opposite mask: the sprite left out before is now the only one drawn, which shows that it
    // was the mask that held it back.
    m_Camera->SetCullingMask(1u << 5);
    EXPECT_EQ(Collected(), (std::vector<std::string>{"on-layer-5"}));
}

// Clips are compared in world units. The outer one is 2 x 2 centred on (1, 1), so it covers 0 to 2
// on both axes.
TEST_F(DrawCollectorTest, RectClipAppliesToTheSubtreeAndNestedClipsIntersect)
{
    SceneObject& frame = SceneObject::Create("frame");
    frame.GetTransform().SetLocalPosition({1.0f, 1.0f, 0.0f});
    auto& clip = frame.AddComponent<RectClip2D>();
    clip.SetSize({2.0f, 2.0f});
    Sprite("inside", &frame.GetTransform(), {});
    SceneObject& inner = SceneObject::Create("inner", &frame.GetTransform());
    inner.GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    // The centre is at world (2, 1), so this clip alone covers x 1 to 3 and y 0.5 to 1.5. Cut by
    // the outer clip, x ends at 2, which leaves the expected rectangle at (1, 0.5), 1 x 1.
    inner.AddComponent<RectClip2D>().SetSize({2.0f, 1.0f});
    Sprite("nested", &inner.GetTransform(), {});
    Sprite("outside", nullptr, {});
    // Wholly outside its clip: not drawn at all.
    Sprite("clipped-away", &frame.GetTransform(), {0.0f, -3.0f, 0.0f});

    // Called for its effect on m_Queue; the names it returns are not needed.
    Collected();
    // Stops the test on a wrong count, since the loop below checks only the items it finds and
    // would not notice a missing one.
    ASSERT_EQ(m_Queue.Size(), 3u);
    for (const DrawItem& item : m_Queue.Items())
    {
        const std::string& name = item.Object->GetName();
        if (name == "inside")
        {
            // Must be an ASSERT, because the next line dereferences the optional.
            ASSERT_TRUE(item.Clip.has_value());
            EXPECT_EQ(*item.Clip, (Rect{0.0f, 0.0f, 2.0f, 2.0f}));
        }
        else if (name == "nested")
        {
            ASSERT_TRUE(item.Clip.has_value());
            EXPECT_EQ(*item.Clip, (Rect{1.0f, 0.5f, 1.0f, 1.0f}));
        }
        else
        {
            EXPECT_FALSE(item.Clip.has_value()) << name;
        }
    }
}

// The collector keeps each camera's walk between frames. After every kind of change the kept walk must
// give what a walk from scratch gives, and each change below does change what is drawn (so a kept walk
// that missed it shows the old picture).
TEST_F(DrawCollectorTest, AKeptWalkFollowsEveryChangeOfTheTree)
{
    SceneObject& board = SceneObject::Create("board");
    SceneObject& frame = SceneObject::Create("frame");
    auto& frameClip = frame.AddComponent<RectClip2D>();
    frameClip.SetSize({4.0f, 4.0f});
    SpriteRenderer& framed = Sprite("framed", &frame.GetTransform(), {}, 1);
    SceneObject& tile = SceneObject::Create("tile", &board.GetTransform());
    auto& tileGroup = tile.AddComponent<SortingGroup>();
    tileGroup.SetSortingLayerName("Board");
    tileGroup.SetSortingOrder(5);
    SpriteRenderer& face = Sprite("face", &tile.GetTransform(), {}, 0);
    Sprite("cover", &tile.GetTransform(), {}, 1);
    SpriteRenderer& first = Sprite("first", &board.GetTransform(), {0.5f, 0.0f, 0.0f}, 2);
    // Same parent, position and order as "first", so only sibling order separates the two. That
    // makes the later sibling swap visible.
    Sprite("second", &board.GetTransform(), {0.5f, 0.0f, 0.0f}, 2);
    // Starts without a renderer so that a later change can add one to an object the walk has
    // already passed.
    SceneObject& bare = SceneObject::Create("bare", &board.GetTransform());
    // A root drawn at the same keys as a board sprite made later: hierarchy order breaks the tie.
    Sprite("loose", nullptr, {}, 4);
    // Both pointers are set by changes in the list and used by later ones, so those entries must
    // stay in this order.
    SpriteRenderer* added = nullptr;
    SpriteRenderer* late = nullptr;
    // Hides layer 7 from the start, while nothing is on it. Later an object moves to that layer
    // and disappears, and widening the mask brings it back.
    m_Camera->SetCullingMask(~(1u << 7));

    // Everything a frame draws: names in draw order with their keys and clips.
    auto snapshot = [this] {
        // Collects directly instead of through Collected, because names alone would miss a change
        // that alters only an order, a depth or a clip.
        DrawCollector::Collect(*m_Camera, m_Queue);
        m_Queue.Sort();
        std::ostringstream out;
        for (const DrawItem& item : m_Queue.Items())
        {
            out << item.Object->GetName() << " " << item.SortingOrder << " " << item.Depth;
            if (item.Clip)
            {
                out << " clip " << item.Clip->x << "," << item.Clip->y << "," << item.Clip->width << ","
                    << item.Clip->height;
            }
            out << "; ";
        }
        return out.str();
    };

    // Changes add up: each one acts on the tree the earlier ones left behind. Moving or removing
    // an entry can therefore make a later one have no visible effect or use an object that is
    // gone.
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"an object deactivated", [&] { tile.SetActive(false); }},
        {"an object activated", [&] { tile.SetActive(true); }},
        {"a renderer disabled", [&] { face.SetEnabled(false); }},
        {"a renderer enabled", [&] { face.SetEnabled(true); }},
        {"a renderer added", [&] {
             added = &bare.AddComponent<SpriteRenderer>();
             added->SetSprite(m_Sprite);
         }},
        {"an object made", [&] { late = &Sprite("late", nullptr, {}, 3); }},
        {"siblings swapped", [&] { board.GetTransform().Find("second")->SetAsFirstSibling(); }},
        {"an object moved under a clip", [&] { first.GetTransform().SetParent(&frame.GetTransform()); }},
        {"a layer the camera does not see", [&] { late->GetSceneObject().SetLayer(7); }},
        {"the culling mask widened", [&] { m_Camera->SetCullingMask(~0u); }},
        {"the culling mask narrowed", [&] { m_Camera->SetCullingMask(~(1u << 7)); }},
        {"a sorting group added", [&] {
             auto& g = frame.AddComponent<SortingGroup>();
             g.SetSortingLayerName("Board");
             g.SetSortingOrder(-1);
         }},
        {"a sorting group disabled", [&] { tileGroup.SetEnabled(false); }},
        {"a clip disabled", [&] { frameClip.SetEnabled(false); }},
        {"a clip added", [&] { tile.AddComponent<RectClip2D>().SetSize({0.5f, 0.5f}); }},
        {"a renderer asked to be destroyed", [&] { Destroy(*added); }},
        {"an object asked to be destroyed", [&] { Destroy(tile); }},
        {"the destroyed ones freed, a new one made", [&] {
             // Destroy only asks for removal; this call frees the objects. The references into the
             // tile dangle from here on, so no later change may use them.
             SceneManager::Instance().RunDeferredDestruction();
             Sprite("after", &board.GetTransform(), {}, 4);
         }},
        {"an object kept across loads", [&] { SceneManager::Instance().DontDestroyOnLoad(board); }},
        {"a scene added", [&] { SceneManager::Instance().CreateScene("second"); Sprite("in-second", nullptr, {}, 9); }},
        // Not the tree's shape: read afresh every frame from the kept steps.
        {"a sprite moved off screen", [&] { framed.GetTransform().SetLocalPosition({20.0f, 0.0f, 0.0f}); }},
        {"a sorting order changed", [&] { first.SetSortingOrder(-5); }},
        {"a depth changed", [&] { first.GetTransform().SetLocalPosition({0.5f, 0.0f, 3.0f}); }},
        {"a clip resized", [&] { frameClip.SetEnabled(true); frameClip.SetSize({1.0f, 1.0f}); }},
    };
    // Gives the first comparison its baseline and also makes the collector build the walk that the
    // first change must invalidate.
    std::string before = snapshot();
    for (const auto& [what, change] : changes)
    {
        change();
        // Has to come before ForgetKeptWalks, so that it can reuse the walk from before the
        // change. The snapshot after it rebuilds from nothing and leaves a new kept walk for the
        // next change.
        const std::string kept = snapshot();
        DrawCollector::ForgetKeptWalks();
        const std::string fresh = snapshot();
        EXPECT_EQ(kept, fresh) << what;
        // Guards the check above: if a change left the frame as it was, an outdated walk would
        // match the fresh one and the comparison would prove nothing.
        EXPECT_NE(fresh, before) << what << " should change the frame";
        before = fresh;
    }
}

} // namespace
} // namespace orbis
