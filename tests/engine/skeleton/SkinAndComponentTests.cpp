// Skins and attachment changes, material overrides, and the world and UI components that draw skeletons.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/time/Time.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonComponents.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawContext.h"
#include "tests/engine/EngineFixture.h"
#include "tests/engine/skeleton/SkeletonTestSupport.h"

namespace orbis::skeleton_test
{

namespace
{

// Checks what a skeleton shows: first which picture a slot takes from skins and attachments, then
// which texture and tint reach the quads, and last how the scene components place and drive it.
// The tests that draw the chain have a TestSprites alive before it is parsed, so that names under
// "test/" have a picture. The component tests tick an engine before they look at bounds, state or
// pose. The helper here reads the sprite name a slot shows right now, which tells apart
// attachments of one name in different skins.
const std::string& PictureOf(const Skeleton& skeleton, const char* slot)
{
    // Static because the function returns a reference: an empty string made on the spot would be
    // gone before the caller compared it.
    static const std::string NONE;
    const Slot& s = skeleton.GetSlots()[static_cast<std::size_t>(skeleton.GetData().FindSlot(slot))];
    return s.Attachment != nullptr ? s.Attachment->SpriteName : NONE;
}

TEST(Skins, ASkinReplacesItsAttachmentsAndFallsBackOnTheDefaultSkin)
{
    TestSprites sprites;
    Skeleton skeleton(ParseChain());
    // 'palm' has no sprite field, so its picture is named after the atlas and the attachment:
    // "test" and "palm" give "test/palm".
    EXPECT_EQ(PictureOf(skeleton, "hand"), "test/palm");
    ASSERT_TRUE(skeleton.SetSkin("gloved"));
    EXPECT_EQ(skeleton.GetSkinName(), "gloved");
    EXPECT_EQ(PictureOf(skeleton, "hand"), "test/glove") << "the slot keeps showing 'palm', now the skin's";
    EXPECT_EQ(PictureOf(skeleton, "body"), "test/torso") << "the gloved skin has no torso: the default's";
    // 'gloved' has no 'fist' either, so the lookup goes on to the default skin, where the sprite
    // field names "fist_art" in place of the attachment's own name.
    ASSERT_TRUE(skeleton.SetAttachment("hand", "fist"));
    EXPECT_EQ(PictureOf(skeleton, "hand"), "test/fist_art");
    ASSERT_TRUE(skeleton.SetSkin(""));
    // The slot was last given 'fist', so 'palm' has to be asked for by name before the default
    // skin's picture can show.
    skeleton.SetAttachment("hand", "palm");
    EXPECT_EQ(PictureOf(skeleton, "hand"), "test/palm");
}

// The two failures differ in what they leave behind: a refused skin changes nothing, while an
// unknown attachment empties the slot it was meant for.
TEST(Skins, UnknownSkinsSlotsAndAttachmentsAreLogged)
{
    TestSprites sprites;
    LogCapture log;
    Skeleton skeleton(ParseChain());
    skeleton.SetSkin("gloved");
    EXPECT_FALSE(skeleton.SetSkin("golden"));
    EXPECT_TRUE(log.Contains("no skin named 'golden'; the skin 'gloved' stays"));
    EXPECT_EQ(skeleton.GetSkinName(), "gloved");
    EXPECT_FALSE(skeleton.SetAttachment("tail", "fluff"));
    EXPECT_TRUE(log.Contains("no slot named 'tail'"));
    EXPECT_FALSE(skeleton.SetAttachment("hand", "hook"));
    EXPECT_TRUE(log.Contains("slot 'hand' has no attachment 'hook'"));
    EXPECT_EQ(PictureOf(skeleton, "hand"), "") << "the slot is cleared";
    EXPECT_TRUE(skeleton.SetAttachment("hand", ""));
}

TEST(MaterialOverrides, ASlotOverrideWinsOverATextureOverride)
{
    TestSprites sprites;
    SkeletonPlayer player;
    player.SetData(ParseChain());
    const Skeleton& skeleton = *player.GetSkeleton();
    const auto& palmTexture = skeleton.GetSlots()[2].Attachment->Picture->GetTexture();
    const auto& sleeveTexture = skeleton.GetSlots()[1].Attachment->Picture->GetTexture();
    auto red = Texture::FromImage(Image(TestSprites::WIDTH, TestSprites::HEIGHT, Rgba8{255, 0, 0, 255}), "red");
    auto blue = Texture::FromImage(Image(TestSprites::WIDTH, TestSprites::HEIGHT, Rgba8{0, 0, 255, 255}), "blue");
    // Pairs are keyed by the texture the picture came with. Each test sprite has a texture of its
    // own, so this one reaches the hand alone.
    player.GetMaterialOverrides().Set(palmTexture, red);
    player.GetMaterialOverrides().Set(sleeveTexture, red);
    player.GetMaterialOverrides().SetForSlot("arm", blue);
    std::vector<SkeletonQuad> quads;
    player.BuildQuads({}, Color::White(), quads);
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_EQ(quads[0].Page, skeleton.GetSlots()[0].Attachment->Picture->GetTexture()) << "untouched";
    EXPECT_EQ(quads[1].Page, blue);
    EXPECT_EQ(quads[2].Page, red);
    player.GetMaterialOverrides().Set(palmTexture, nullptr);
    player.BuildQuads({}, Color::White(), quads);
    EXPECT_EQ(quads[2].Page, palmTexture) << "a null replacement removes the pair";
}

TEST(SkeletonQuads, FollowTheBonesInDrawOrderWithTheSlotColours)
{
    TestSprites sprites;
    SkeletonPlayer player;
    player.SetData(ParseChain());
    player.GetState()->SetAnimation(0, "Rotate", false);
    player.Step(1.0f); // the arm points up: the hand sits at (100, 50)
    std::vector<SkeletonQuad> quads;
    player.BuildQuads({}, Color::White().WithAlpha(0.5f), quads);
    ASSERT_EQ(quads.size(), 3u);
    const SkeletonQuad& hand = quads[2];
    // Opposite corners average to the centre however the quad is turned, so the hand's own 45
    // degrees do not matter. The palm has no offset, which puts its centre on the bone: 50 units
    // up from the arm at (100, 0).
    const float cx = (hand.Corners[0].Position.x + hand.Corners[2].Position.x) / 2.0f;
    const float cy = (hand.Corners[0].Position.y + hand.Corners[2].Position.y) / 2.0f;
    EXPECT_NEAR(cx, 100.0f, 1e-2f);
    EXPECT_NEAR(cy, 50.0f, 1e-2f);
    EXPECT_NEAR(hand.Corners[0].Tint.r, 1.0f, 1e-3f);
    EXPECT_NEAR(hand.Corners[0].Tint.g, 0.0f, 1e-3f);
    // The set-up colour #FF000080 has alpha 128 / 255, about 0.502; halved by the tint it is about
    // 0.251.
    EXPECT_NEAR(hand.Corners[0].Tint.a, 0.5f * 128.0f / 255.0f, 1e-3f) << "slot alpha times the tint";
    player.GetSkeleton()->SetAttachment("arm", "");
    // The same list is passed again and ends with 2 quads, not 5: building replaces what it held.
    player.BuildQuads({}, Color::White(), quads);
    EXPECT_EQ(quads.size(), 2u) << "an empty slot draws nothing";
}

class SkeletonComponentTest : public ::testing::Test
{
protected:
    void SetUp() override { RegisterSkeletonComponents(); }

    // Declared before the engine and so destroyed after it: the sprite hook is still in place
    // while the engine shuts down.
    TestSprites m_Sprites;
    testing_support::TestEngine m_Engine;
};

TEST_F(SkeletonComponentTest, TheUIComponentDrawsInsideItsRectangle)
{
    auto& object = SceneObject::Create("Figure");
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {300.0f, 400.0f}, {200.0f, 100.0f});
    auto& graphic = object.AddComponent<SkeletonGraphic>();
    graphic.SetSkeletonData(ParseChain());
    // The chain reaches from x -20 (the torso) to 160 (the palm): move it left by 60 to fit 200 wide.
    graphic.Offset = {-60.0f, 0.0f};
    m_Engine.Tick();

    std::vector<UiDrawContext::Recorded> recorded;
    const Transform::Affine model = object.GetTransform().GetWorldMatrix();
    UiDrawContext context(recorded, model, Color::White(), false);
    graphic.Draw(context);
    // The rectangle is in the object's own space, while the vertices are recorded through the
    // model matrix, so its corners need the same transform before they are compared.
    const Vec3 low = model.Apply({rect.GetRect().x, rect.GetRect().y, 0.0f});
    const Vec3 high = model.Apply({rect.GetRect().XMax(), rect.GetRect().YMax(), 0.0f});
    std::size_t vertices = 0;
    for (const auto& list : recorded)
    {
        for (const Vertex2D& v : list.Vertices)
        {
            ++vertices;
            EXPECT_GE(v.Position.x, low.x - 1e-3f);
            EXPECT_LE(v.Position.x, high.x + 1e-3f);
            EXPECT_GE(v.Position.y, low.y - 1e-3f);
            EXPECT_LE(v.Position.y, high.y + 1e-3f);
        }
    }
    EXPECT_EQ(vertices, 12u) << "three pictures";
    // The point is the skeleton's origin after the offset, the middle of the 40 x 40 torso. The
    // next one, at y 45, is inside the rectangle, which reaches 50, but past the torso's top at
    // 20: the pictures decide, not the rectangle.
    EXPECT_TRUE(graphic.IsRaycastLocationValid({-60.0f, 0.0f}));
    EXPECT_FALSE(graphic.IsRaycastLocationValid({-60.0f, 45.0f})) << "above the pictures";
}

TEST_F(SkeletonComponentTest, TheWorldComponentPlacesTheSkeletonInWorldUnits)
{
    auto& object = SceneObject::Create("Figure");
    object.GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    auto& animation = object.AddComponent<SkeletonAnimation>();
    animation.SetSkeletonData(ParseChain());
    m_Engine.Tick();
    Rect bounds;
    ASSERT_TRUE(animation.GetWorldBounds(bounds));
    // 100 skeleton units a world unit: x from -0.2 to 1.6, y from -0.2 to 0.2, around (1, 2).
    EXPECT_NEAR(bounds.x, 0.8f, 1e-3f);
    EXPECT_NEAR(bounds.XMax(), 2.6f, 1e-3f);
    EXPECT_NEAR(bounds.y, 1.8f, 1e-3f);
    EXPECT_NEAR(bounds.YMax(), 2.2f, 1e-3f);
}

TEST_F(SkeletonComponentTest, CompletionsArriveInTheFrameThatEndsThePlayAndALateChangeShowsAtOnce)
{
    auto& object = SceneObject::Create("Figure");
    auto& animation = object.AddComponent<SkeletonAnimation>();
    animation.SetSkeletonData(ParseChain());
    m_Engine.Tick();
    animation.GetState()->SetAnimation(0, "Blink", false);
    // No frame has this number, so the check below also fails if the listener is never called.
    int frameOfCompletion = -1;
    animation.GetState()->AddCompleteListener([&](TrackEntry&) {
        frameOfCompletion = static_cast<int>(Time::FrameCount());
        animation.GetState()->SetAnimation(0, "Rotate", false);
        // Jumps to the last key, where the arm stands at 90 degrees. "Blink" has no keys, so that
        // angle can only come from a pose applied after this call.
        animation.GetState()->GetCurrent(0)->SetTrackTime(1.0f);
    });
    // 0.25 s at 60 frames a second: the frame after the fifteenth.
    m_Engine.Tick(16);
    EXPECT_EQ(frameOfCompletion, static_cast<int>(Time::FrameCount()));
    EXPECT_NEAR(animation.GetSkeleton()->FindBone("arm")->Rotation, 90.0f, 1e-2f)
        << "the listener's new pose is drawn in the same frame";
}

TEST_F(SkeletonComponentTest, AMissingFileIsLoggedAndTheComponentDrawsNothing)
{
    LogCapture log;
    SceneObject* object = Prefab::InstantiateText(
        R"({ "name": "Ghost", "components": [ { "type": "SkeletonAnimation",
             "fields": { "skeleton": "atlas/none/Ghost", "animation": "Walk" } } ] })",
        nullptr, "test");
    ASSERT_NE(object, nullptr);
    auto* animation = object->GetComponent<SkeletonAnimation>();
    ASSERT_NE(animation, nullptr);
    m_Engine.Tick(3);
    EXPECT_TRUE(log.Contains("SkeletonData: 'atlas/none/Ghost' not found"));
    EXPECT_TRUE(log.Contains("skeleton 'atlas/none/Ghost' could not be loaded; it draws nothing"));
    EXPECT_EQ(animation->GetSkeleton(), nullptr);
    Rect bounds;
    EXPECT_FALSE(animation->GetWorldBounds(bounds));
}

TEST_F(SkeletonComponentTest, TheFileFieldsSetTheSkinAndStartTheAnimation)
{
    // The chain as a file under the shipped-data folder, loaded by name like a bundle's.
    SkeletonData::ClearCache();
    const std::string folder = std::string(VORTA_BINARY_DIR) + "/skeleton_fields_case";
    ASSERT_TRUE(FileSystem::CreateDirectories(folder + "/test"));
    ASSERT_TRUE(FileSystem::WriteFileAtomic(folder + "/test/Chain.skel.json", CHAIN));
    SpriteResolver::SetBaseFolder(folder);
    SceneObject* object = Prefab::InstantiateText(
        R"({ "name": "Chain", "components": [ { "type": "SkeletonAnimation",
             "fields": { "skeleton": "test/Chain", "skin": "gloved", "animation": "Rotate", "loop": true,
                         "timeScale": 2, "sortingOrder": 7 } } ] })",
        nullptr, "test");
    // Put back before the first assertion, since a failed one leaves the test at once and later
    // tests would keep the folder.
    SpriteResolver::SetBaseFolder("");
    ASSERT_NE(object, nullptr);
    auto* animation = object->GetComponent<SkeletonAnimation>();
    ASSERT_NE(animation->GetSkeleton(), nullptr);
    m_Engine.Tick();
    EXPECT_EQ(animation->GetSkeleton()->GetSkinName(), "gloved");
    EXPECT_EQ(PictureOf(*animation->GetSkeleton(), "hand"), "test/glove");
    ASSERT_NE(animation->GetState()->GetCurrent(0), nullptr);
    EXPECT_TRUE(animation->GetState()->GetCurrent(0)->Loop);
    EXPECT_FLOAT_EQ(animation->GetState()->TimeScale, 2.0f);
    EXPECT_EQ(animation->GetSortingOrder(), 7);
    // The base folder has been put back by now, so the equal pointer comes from the cache and not
    // from a second read.
    EXPECT_EQ(SkeletonData::Load("test/Chain"), animation->GetData()) << "loaded data is shared";
    SkeletonData::ClearCache();
}

} // namespace
} // namespace orbis::skeleton_test
