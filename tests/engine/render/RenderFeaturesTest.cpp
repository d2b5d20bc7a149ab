// Scene-file fields of the render components, sprite settings files, render targets, renderer changes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/input/BoxCollider2D.h"
#include "engine/input/InputComponents.h"
#include "engine/log/Log.h"
#include "engine/platform/Application.h"
#include "engine/render/Camera.h"
#include "engine/render/RectClip2D.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteResolver.h"
#include "engine/testing/Screenshot.h"
#include "tests/engine/EngineFixture.h"

namespace orbis
{
namespace
{

const std::string FIXTURES = std::string(VORTA_TEST_FIXTURES) + "/engine/render";

// Sorting layers and the sprite resolver's folder and hook are static state that outlives a test,
// so SetUp builds them and TearDown clears them again. Tests here need no renderer: they read the
// components' values back after loading.
class RenderFields : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Prefab::Instantiate finds components by their "type" string, so both registrations must
        // come before a prefab is loaded.
        RegisterRenderComponents();
        RegisterInputComponents();
        // Reset comes before Add so that layers left by another test cannot change what "Board" or
        // an unknown name resolves to.
        SortingLayers::Reset();
        SortingLayers::Add("Board");
        SpriteResolver::SetBaseFolder(FIXTURES);
    }
    void TearDown() override
    {
        SpriteResolver::SetBaseFolder({});
        // Drops the hook a test installed, together with the sprite its lambda holds; otherwise
        // later tests would still get answers from it.
        SpriteResolver::SetHook({});
        SortingLayers::Reset();
    }
    testing_support::TestEngine m_Engine;
};

TEST_F(RenderFields, ComponentsReadTheirFieldsFromAPrefab)
{
    const auto tree = nlohmann::ordered_json::parse(R"({
      "name": "Tile", "position": [1, 2, 3],
      "components": [
        { "type": "BoxCollider2D", "fields": { "size": [1.0, 1.2], "offset": [0, 0.1] } },
        { "type": "RectClip2D", "fields": { "size": [0.9, 1.1], "offset": [0.05, 0] } }
      ],
      "children": [
        { "name": "Face", "components": [ { "type": "SpriteRenderer", "fields": {
            "sprite": "tile_face.svg", "color": "#80FF0040", "flipX": true,
            "drawMode": "Sliced", "size": [3, 1], "sortingLayer": "Board", "sortingOrder": 12 } } ] },
        { "name": "IconGroup", "components": [ { "type": "SortingGroup", "fields": {
            "sortingLayer": "Board", "sortingOrder": 13 } } ] },
        { "name": "Eye", "tag": "MainCamera", "components": [ { "type": "Camera", "fields": {
            "orthographicSize": 7.5, "depth": 2, "cullingMask": 5, "clearFlags": "Nothing",
            "backgroundColor": [0.1, 0.2, 0.3, 1], "targetSize": [64, 32], "targetUpdate": "WhenShown" } } ] }
      ] })");
    SceneObject* tile = Prefab::Instantiate(tree, nullptr, "test prefab");
    ASSERT_NE(tile, nullptr);

    auto* collider = tile->GetComponent<BoxCollider2D>();
    ASSERT_NE(collider, nullptr);
    EXPECT_EQ(collider->GetSize(), (Vec2{1.0f, 1.2f}));
    EXPECT_EQ(collider->GetOffset(), (Vec2{0.0f, 0.1f}));
    auto* clip = tile->GetComponent<RectClip2D>();
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->GetSize(), (Vec2{0.9f, 1.1f}));

    auto* face = tile->Find("Face")->GetComponent<SpriteRenderer>();
    ASSERT_NE(face, nullptr);
    ASSERT_NE(face->GetSprite(), nullptr);
    EXPECT_EQ(face->GetSprite()->GetPixelSize(), (Vec2{100.0f, 120.0f}));
    // The settings file beside the picture gives the 9-slice border.
    EXPECT_EQ(face->GetSprite()->GetBorder(), (SpriteBorder{20, 20, 20, 20}));
    // The colour string is in RRGGBBAA order: "#80FF0040" has red 0x80 = 128 and alpha 0x40 = 64,
    // each divided by 255.
    EXPECT_NEAR(face->GetColor().r, 128.0f / 255.0f, 1e-6f);
    EXPECT_NEAR(face->GetColor().a, 64.0f / 255.0f, 1e-6f);
    EXPECT_TRUE(face->GetFlipX());
    EXPECT_EQ(face->GetDrawMode(), SpriteDrawMode::Sliced);
    EXPECT_EQ(face->GetSize(), (Vec2{3.0f, 1.0f}));
    EXPECT_EQ(face->GetSortingLayerName(), "Board");
    // The file names the layer, while the renderer also holds its id; both have to agree with the
    // registry filled in SetUp.
    EXPECT_EQ(face->GetSortingLayerId(), SortingLayers::FindId("Board"));
    EXPECT_EQ(face->GetSortingOrder(), 12);

    auto* group = tile->Find("IconGroup")->GetComponent<SortingGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->GetSortingOrder(), 13);

    auto* camera = tile->Find("Eye")->GetComponent<Camera>();
    ASSERT_NE(camera, nullptr);
    EXPECT_FLOAT_EQ(camera->GetOrthographicSize(), 7.5f);
    EXPECT_FLOAT_EQ(camera->GetDepth(), 2.0f);
    // cullingMask 5 is binary 101, one bit per layer: bits 0 and 2 are set and bit 1 is not.
    EXPECT_TRUE(camera->SeesLayer(0));
    EXPECT_FALSE(camera->SeesLayer(1));
    EXPECT_TRUE(camera->SeesLayer(2));
    EXPECT_EQ(camera->GetClearFlags(), CameraClearFlags::Nothing);
    // No texture is named in the prefab; "targetSize" alone makes the camera create its 64x32
    // render target.
    ASSERT_NE(camera->GetTargetTexture(), nullptr);
    EXPECT_EQ(camera->GetTargetTexture()->Width(), 64);
    EXPECT_EQ(camera->GetTargetUpdate(), CameraTargetUpdate::WhenShown);
    // The "MainCamera" tag on the object "Eye" is what makes GetMain return this camera.
    EXPECT_EQ(Camera::GetMain(), camera);
}

TEST_F(RenderFields, BadFieldsAreLoggedAndLeaveDefaults)
{
    // Capture has to start before Instantiate, since the messages checked below are logged while
    // the fields are read.
    LogCapture log;
    const auto tree = nlohmann::ordered_json::parse(R"({
      "name": "Broken", "components": [
        { "type": "SpriteRenderer", "fields": { "sprite": "no_such.png", "drawMode": "Tiled",
                                                "sortingLayer": "Nowhere" } },
        { "type": "Camera", "fields": { "orthographicSize": -1, "clearFlags": "Skybox", "targetUpdate": "Sometimes" } } ] })");
    SceneObject* object = Prefab::Instantiate(tree, nullptr, "broken prefab");
    // A bad field does not fail the prefab: the object and its components still exist, and each
    // refused field keeps its default.
    ASSERT_NE(object, nullptr);
    auto* renderer = object->GetComponent<SpriteRenderer>();
    EXPECT_EQ(renderer->GetSprite(), nullptr);
    EXPECT_EQ(renderer->GetDrawMode(), SpriteDrawMode::Simple);
    EXPECT_EQ(renderer->GetSortingLayerId(), SortingLayers::DEFAULT_ID);
    EXPECT_FLOAT_EQ(object->GetComponent<Camera>()->GetOrthographicSize(), Camera::DEFAULT_ORTHOGRAPHIC_SIZE);
    EXPECT_TRUE(log.Contains("sprite 'no_such.png' not found"));
    EXPECT_TRUE(log.Contains("drawMode 'Tiled' is not Simple or Sliced"));
    EXPECT_TRUE(log.Contains("unknown sorting layer 'Nowhere'"));
    EXPECT_TRUE(log.Contains("orthographic size must be positive"));
    EXPECT_TRUE(log.Contains("clearFlags 'Skybox'"));
    EXPECT_EQ(object->GetComponent<Camera>()->GetTargetUpdate(), CameraTargetUpdate::Always);
    EXPECT_TRUE(log.Contains("targetUpdate 'Sometimes' is not Always or WhenShown"));
}

TEST_F(RenderFields, SpriteNamesStayInsideTheDataFolderAndTheHookComesFirst)
{
    LogCapture log;
    // From the base folder this path leads back to the existing tile_face.svg, so the null result
    // comes from the form of the name and not from a missing file.
    EXPECT_EQ(SpriteResolver::Resolve("../render/tile_face.svg"), nullptr);
    EXPECT_EQ(SpriteResolver::Resolve("/etc/passwd"), nullptr);
    EXPECT_TRUE(log.Contains("refused the sprite name '../render/tile_face.svg'"));
    // Files are shared while in use.
    auto a = SpriteResolver::Resolve("gem.svg");
    auto b = SpriteResolver::Resolve("gem.svg");
    ASSERT_NE(a, nullptr);
    // Comparing shared pointers checks identity: the second call returned the same Sprite object,
    // not an equal copy.
    EXPECT_EQ(a, b);
    // A hook (the bundles) answers first; names it does not know still come from files.
    auto fromBundle = Sprite::FromTexture(Texture::FromImage(Image(8, 8, {1, 2, 3, 255}), "bundle"));
    // The lambda captures the shared pointer by value, so the hook itself keeps the sprite alive
    // until it is replaced. Returning null means "not mine" and lets the resolver go on to the
    // files.
    SpriteResolver::SetHook([fromBundle](std::string_view name) {
        return name == "atlas/sundry/coin" ? fromBundle : nullptr;
    });
    EXPECT_EQ(SpriteResolver::Resolve("atlas/sundry/coin"), fromBundle);
    // Still the same object as before the hook was set, because a and b have kept it in use.
    EXPECT_EQ(SpriteResolver::Resolve("gem.svg"), a);
}

// Loads by full path through Sprite::LoadFile, so neither the resolver nor the RenderFields
// fixture is involved.
TEST(SpriteSettings, BrokenSettingsFileIsLoggedAndDefaultsKept)
{
    const auto folder = std::filesystem::path(VORTA_BINARY_DIR) / "sprite_settings_test";
    std::filesystem::create_directories(folder);
    // The picture is copied so that the broken settings file can lie beside it without touching
    // the shared fixtures. Overwriting lets the test run again in the same build folder.
    std::filesystem::copy_file(FIXTURES + "/gem.svg", folder / "gem.svg", std::filesystem::copy_options::overwrite_existing);
    {
        // The stream is a temporary, closed at the end of the statement, so the text is on disk
        // before LoadFile reads it. The pivot is valid, the border has two numbers instead of
        // four, and the region ends at 60 + 20 = 80 in a picture 70 wide.
        std::ofstream(folder / "gem.sprite.json") << R"({ "pivot": [0, 0], "border": [1, 2], "region": [60, 0, 20, 20] })";
    }
    LogCapture log;
    auto sprite = Sprite::LoadFile((folder / "gem.svg").string());
    ASSERT_NE(sprite, nullptr);
    // The valid pivot is kept although the other two fields are refused: each field is checked on
    // its own.
    EXPECT_EQ(sprite->GetPivot(), (Vec2{0.0f, 0.0f}));
    EXPECT_TRUE(sprite->GetBorder().IsZero());
    // A refused region falls back to the whole 70x70 picture.
    EXPECT_EQ(sprite->GetRegion(), (Rect{0, 0, 70, 70}));
    EXPECT_TRUE(log.Contains("'border' is not a list of 4 numbers"));
    EXPECT_TRUE(log.Contains("'region' is not a list of 4 numbers inside the picture"));
    {
        // Opening the file again truncates it, so nothing of the first settings remains.
        std::ofstream(folder / "gem.sprite.json") << "{ not json";
    }
    EXPECT_NE(Sprite::LoadFile((folder / "gem.svg").string()), nullptr);
    EXPECT_TRUE(log.Contains("is not a JSON object; the sprite uses default settings"));
}

// Frames with a real (headless) renderer.
class RenderFrames : public ::testing::Test
{
protected:
    // The 200x200 window gives round numbers: with orthographic size 1 the view is 2 units high,
    // so one unit is 100 pixels and the world origin falls on pixel (100, 100). The caller owns
    // the module and either moves it into the engine, where Tick renders it, or keeps it and calls
    // Render itself.
    static std::unique_ptr<RenderModule> Make(bool software = false)
    {
        RenderSettings settings;
        settings.Window.Width = 200;
        settings.Window.Height = 200;
        settings.Window.Headless = true;
        settings.PreferSoftware = software;
        return RenderModule::Create(settings);
    }
    // The size is half the view's height in units. The camera stands at z = -10, in front of the
    // sprites, which these tests place at z = 0.
    Camera& MakeCamera(const std::string& name, float orthographicSize)
    {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetLocalPosition({0.0f, 0.0f, -10.0f});
        auto& camera = object.AddComponent<Camera>();
        camera.SetOrthographicSize(orthographicSize);
        return camera;
    }
    // Sorting stays at the defaults; tests set the layer mask, alpha and the like through the
    // returned renderer.
    SpriteRenderer& AddSprite(std::shared_ptr<Sprite> sprite, Vec3 at)
    {
        SceneObject& object = SceneObject::Create("sprite");
        object.GetTransform().SetLocalPosition(at);
        auto& renderer = object.AddComponent<SpriteRenderer>();
        renderer.SetSprite(std::move(sprite));
        return renderer;
    }
    testing_support::TestEngine m_Engine;
};

TEST_F(RenderFrames, ACameraDrawsIntoATextureThatAnotherSpriteShows)
{
    auto module = Make();
    ASSERT_NE(module, nullptr);
    // The engine takes ownership here and the local pointer is empty afterwards, so from now on
    // frames come from Tick and are read back through Screenshot::Capture.
    m_Engine.Get().AddModule(std::move(module));
    // The texture camera sees layer 3 only; the screen camera everything else.
    auto target = Texture::CreateRenderTarget(100, 100, "portrait");
    // Size 0.5 shows one unit over the 100-pixel target, the same 100 pixels per unit as the
    // screen camera, so target pixels map one to one onto the screen.
    Camera& portrait = MakeCamera("portrait", 0.5f);
    portrait.SetTargetTexture(target);
    portrait.SetCullingMask(1u << 3);
    portrait.SetBackgroundColor(Color(0, 0, 1));
    Camera& screen = MakeCamera("screen", 1.0f);
    // The complement of the portrait mask: without it the red and green sprites would also be
    // drawn straight onto the screen, and the last check would find red.
    screen.SetCullingMask(~(1u << 3));
    auto red = Sprite::FromTexture(Texture::FromImage(Image(50, 50, {255, 0, 0, 255}), "red"));
    AddSprite(red, {0.0f, 0.0f, 0.0f}).GetSceneObject().SetLayer(3);
    // A marker in the upper-left corner of the target's view shows which way up the texture is shown.
    auto green = Sprite::FromTexture(Texture::FromImage(Image(20, 20, {0, 255, 0, 255}), "green"));
    // On the target this is centred at pixel (50 - 35, 50 - 35) = (15, 15). The target covers x
    // 100 to 200 and y 50 to 150 on screen, which puts the marker at (115, 65); shown upside down
    // it would be at (115, 135).
    AddSprite(green, {-0.35f, 0.35f, 0.0f}).GetSceneObject().SetLayer(3);
    // The target shown at 100 pixels per unit over the right half of the screen.
    AddSprite(Sprite::FromTexture(target), {0.5f, 0.0f, 0.0f});
    m_Engine.Tick();
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // The red square (half the target) in the middle of the shown texture, blue around it.
    EXPECT_EQ(frame->At(150, 100), (Rgba8{255, 0, 0, 255}));
    // Column 5 of the target, outside the red square's columns 25 to 75, so the portrait camera's
    // background shows.
    EXPECT_EQ(frame->At(105, 100), (Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(frame->At(115, 65), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(frame->At(185, 135), (Rgba8{0, 0, 255, 255}));
    // The layer-3 sprite is not on the screen itself, left of the texture.
    EXPECT_EQ(frame->At(90, 100), (Rgba8{0, 0, 0, 255}));
}

TEST_F(RenderFrames, SoftEdgesOfATransparentTargetBlendWithoutDarkening)
{
    auto module = Make();
    ASSERT_NE(module, nullptr);
    m_Engine.Get().AddModule(std::move(module));
    auto target = Texture::CreateRenderTarget(100, 100, "layer");
    Camera& layer = MakeCamera("layer", 0.5f);
    layer.SetTargetTexture(target);
    layer.SetCullingMask(1u << 3);
    // Transparent clear colour: pixels no sprite touches keep alpha 0, and the half-red ones carry
    // their own alpha into the second blend.
    layer.SetBackgroundColor(Color::Clear());
    Camera& screen = MakeCamera("screen", 1.0f);
    screen.SetCullingMask(~(1u << 3));
    screen.SetBackgroundColor(Color::White());
    auto red = Sprite::FromTexture(Texture::FromImage(Image(50, 50, {255, 0, 0, 255}), "red"));
    auto& half = AddSprite(red, {0.0f, 0.0f, 0.0f});
    half.GetSceneObject().SetLayer(3);
    half.SetAlpha(0.5f);
    // Centred on the origin, the target covers screen pixels 50 to 150 both ways, with the red
    // square at 75 to 125. Pixel (100, 100) is therefore red and (60, 100) is the empty part.
    auto& shown = AddSprite(Sprite::FromTexture(target), {0.0f, 0.0f, 0.0f});
    m_Engine.Tick();
    auto frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    // Half red over white is (255, 128, 128); blending the target's colour a second time would give
    // about (255, 64, 64). The target's empty part lets the white through.
    Rgba8 middle = frame->At(100, 100);
    EXPECT_EQ(middle.r, 255);
    EXPECT_NEAR(middle.g, 128, 3);
    EXPECT_NEAR(middle.b, 128, 3);
    EXPECT_EQ(frame->At(60, 100), (Rgba8{255, 255, 255, 255}));
    // Fading the shown target fades its colour with it: a quarter red over white.
    shown.SetAlpha(0.5f);
    // A new Tick is needed because the change of alpha shows only in a newly drawn frame.
    m_Engine.Tick();
    frame = testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    middle = frame->At(100, 100);
    // Red coverage is now 0.5 * 0.5 = 0.25, so green is 255 * 0.75, about 191; the margin of 3
    // allows for rounding in the two blends.
    EXPECT_NEAR(middle.g, 191, 3);
    EXPECT_EQ(frame->At(60, 100), (Rgba8{255, 255, 255, 255}));
}

TEST_F(RenderFrames, TexturesSurviveANewRendererAndTheSoftwareFallbackDraws)
{
    // The sprites are made before any renderer exists, so a texture must keep what it needs to be
    // uploaded later, and more than once.
    auto green = Sprite::FromTexture(Texture::FromImage(Image(40, 40, {0, 255, 0, 255}), "green"));
    auto gem = Sprite::LoadFile(FIXTURES + "/gem.svg");
    ASSERT_NE(gem, nullptr);
    MakeCamera("camera", 1.0f);
    AddSprite(green, {-0.5f, 0.0f, 0.0f});
    AddSprite(gem, {0.5f, 0.0f, 0.0f});
    Image first;
    {
        // The module lives only in this block, so the first renderer is gone before the second is
        // made. It is not given to the engine, which is why Render is called directly and the
        // frame is copied into an image that outlives it.
        auto module = Make();
        ASSERT_NE(module, nullptr);
        module->Render();
        ASSERT_TRUE(module->CaptureFrame(first));
    }
    // A second renderer (here the software one) uploads the same textures again.
    LogCapture log;
    auto software = Make(true);
    ASSERT_NE(software, nullptr);
    EXPECT_EQ(software->DriverName(), "software");
    software->Render();
    Image second;
    ASSERT_TRUE(software->CaptureFrame(second));
    // The green square is centred 0.5 units left of the middle, at pixel 100 - 50 = 50; the gem is
    // at 150 by the same sum.
    EXPECT_EQ(second.At(50, 100), (Rgba8{0, 255, 0, 255}));
    // The gem's gradient may round one step differently in the two renderers.
    const Rgba8 a = first.At(150, 100);
    const Rgba8 b = second.At(150, 100);
    EXPECT_NEAR(a.r, b.r, 3);
    EXPECT_NEAR(a.g, b.g, 3);
    EXPECT_NEAR(a.b, b.b, 3);
    // Two frames without the gem would also agree with each other, so this makes sure that
    // something bright green was drawn there.
    EXPECT_GT(a.g, 150);
    EXPECT_TRUE(log.Contains("with the 'software' renderer"));
}

TEST_F(RenderFrames, WindowEventsReachTheApplicationAndQuitStopsTheLoop)
{
    // Focus and pause are static state of Application, so they are reset before the test and again
    // at its end for the tests that follow.
    Application::Reset();
    auto module = Make();
    ASSERT_NE(module, nullptr);
    // SDL copies the event into its queue, so the local variable may go out of scope. For SDL_QUIT
    // only the type matters and the second argument is unused.
    auto push = [](Uint32 type, Uint8 windowEvent) {
        SDL_Event e{};
        e.type = type;
        e.window.event = windowEvent;
        SDL_PushEvent(&e);
    };
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_LOST);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_MINIMIZED);
    // One call handles both waiting events: losing focus clears IsFocused and minimizing sets
    // IsPaused. True means the loop goes on.
    EXPECT_TRUE(module->PollEvents());
    EXPECT_FALSE(Application::IsFocused());
    EXPECT_TRUE(Application::IsPaused());
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_RESTORED);
    push(SDL_WINDOWEVENT, SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(module->PollEvents());
    EXPECT_TRUE(Application::IsFocused());
    EXPECT_FALSE(Application::IsPaused());
    push(SDL_QUIT, 0);
    // False is the signal to leave the main loop, and the quit event alone causes it; the window
    // events above did not.
    EXPECT_FALSE(module->PollEvents());
    Application::Reset();
}

} // namespace
} // namespace orbis
