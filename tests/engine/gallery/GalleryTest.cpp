// The gallery scene booted headless: its golden screenshot, and clicks, presses, typing and scrolling on it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Screen.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/testing/Gallery.h"
#include "engine/testing/GalleryButton.h"
#include "engine/testing/GalleryReel.h"
#include "engine/testing/GoldenImage.h"
#include "engine/testing/Harness.h"
#include "engine/testing/Screenshot.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiModule.h"

using namespace orbis;

namespace
{

const std::string GOLDEN = std::string(VORTA_TEST_FIXTURES) + "/../golden/gallery.png";
const std::string DIFFS = std::string(VORTA_BINARY_DIR) + "/golden-diff";

// Object names from the scene root down, separated by slashes. A rename in the gallery scene has
// to be repeated here, or the lookups no longer find the object.
constexpr const char* PLAY_BUTTON = "Canvas/ButtonRow/PlayButton";
constexpr const char* STARS_BUTTON = "Canvas/ButtonRow/StarsButton";
constexpr const char* BADGE = "Canvas/Header/Badge";
constexpr const char* STATUS = "Canvas/Status";
constexpr const char* NAME_FIELD = "Canvas/NameField";
constexpr const char* SCROLL_LIST = "Canvas/ListCard/ScrollList";

// The gallery on the engine's modules as the game boots them, drawing offscreen at 720 x 1280.
orbis::testing::HarnessOptions GalleryOptions()
{
    orbis::testing::HarnessOptions options;
    // The harness runs this to build the engine. Returning false marks the card as not booted,
    // which each test asserts on before it touches the scene.
    options.Boot = [](Engine& engine)
    {
        // Input state is static and outlives an engine, so the boot clears it before the new
        // modules see it.
        Input::Reset();
        RenderSettings settings;
        settings.Window.Width = Screen::DEFAULT_WIDTH;
        settings.Window.Height = Screen::DEFAULT_HEIGHT;
        settings.Window.Headless = true;
        auto render = RenderModule::Create(settings);
        if (!render)
        {
            return false;
        }
        // All four modules are in place before Gallery::Load builds the scene, whose sprites,
        // buttons and sounds rely on them.
        engine.AddModule(std::move(render));
        engine.AddModule(std::make_unique<InputModule>());
        engine.AddModule(std::make_unique<UiModule>());
        engine.AddModule(std::make_unique<AudioModule>());
        return Gallery::Load(engine);
    };
    return options;
}

// The card boots in a member initializer, before the test body runs. gtest makes a new fixture for
// each test, so clicks, typed text and scroll positions do not carry over from one test to the
// next.
class GalleryCard : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Both hold static state that would reach the next test. This runs while the card is still
        // alive, as members are destroyed after TearDown.
        Input::Reset();
        SortingLayers::Reset();
    }

    // The screen point (pixels, origin lower-left) at the centre of a UI object.
    Vec2 ScreenCentreOf(std::string_view path) const
    {
        auto* rect = Card.Find<RectTransform>(path);
        // An ASSERT cannot be used in a function that returns a value, so a missing object is
        // recorded here and the function then returns the zero point by hand.
        EXPECT_NE(rect, nullptr) << path;
        if (rect == nullptr)
        {
            return {};
        }
        Vec3 corners[4];
        rect->GetWorldCorners(corners);
        // Corners 0 and 2 lie diagonally opposite, so their mean is the centre wherever the pivot
        // of the rectangle is.
        const Vec3 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f,
                          corners[0].z};
        auto* canvas = Card.Find<Canvas>("Canvas");
        return canvas != nullptr ? canvas->WorldToScreenPoint(centre) : Vec2{};
    }

    orbis::testing::Harness Card{GalleryOptions()};
};

// No log line above info while the card runs: a missing sprite, font or reference shows up here. A
// machine without a sound card gets the audio device's warning about its silent fallback.
void ExpectCleanLog(orbis::testing::Harness& card)
{
    for (const LogMessage& message : card.Log().Messages())
    {
        // Both the level and the prefix must match, so an audio error, or a warning from anywhere
        // else, still fails the test.
        const bool audioFallback = message.Level == LogLevel::Warning && message.Text.starts_with("Audio: ");
        EXPECT_TRUE(message.Level == LogLevel::Info || audioFallback) << message.Text;
    }
}

TEST_F(GalleryCard, golden_Screenshot)
{
    ASSERT_TRUE(Card.Booted());
    // One second in: the reel has moved two whole symbols, so the cherry sits in the window.
    Card.RunFor(1.0);
    auto frame = orbis::testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    EXPECT_EQ(frame->Width(), Screen::DEFAULT_WIDTH);
    EXPECT_EQ(frame->Height(), Screen::DEFAULT_HEIGHT);
    // Saved before the comparison, so the picture is there to look at even when the check fails.
    frame->SavePng(std::string(VORTA_BINARY_DIR) + "/gallery.png");

    // Antialiased edges and glyphs may differ a little between GL drivers; layout changes do not.
    orbis::testing::GoldenTolerance tolerance;
    tolerance.ChannelThreshold = 24;
    // Of the 720 × 1280 = 921,600 pixels, this fraction allows about 3,686 to differ.
    tolerance.MaxDifferingFraction = 0.004;
    const orbis::testing::GoldenResult result =
        orbis::testing::GoldenImage::Compare(*frame, GOLDEN, tolerance, DIFFS);
    EXPECT_TRUE(result.Passed) << result.Message;
    ExpectCleanLog(Card);
}

TEST_F(GalleryCard, AClickLogsChimesBurstsAndPlaysTheBadgeSequence)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    auto* handler = Card.Find<GalleryButton>(PLAY_BUTTON);
    auto* sound = Card.Find<AudioSource>("Sound");
    auto* sparks = Card.Find<ParticleSystem>("Sparks");
    auto* badge = Card.FindObject(BADGE);
    auto* status = Card.Find<Text>(STATUS);
    ASSERT_TRUE(handler && sound && sparks && badge && status);
    EXPECT_EQ(sparks->GetParticleCount(), 0);
    EXPECT_FALSE(sound->IsPlaying());
    // Kept to show that the click changes the text, whatever the resting text says.
    const std::string restingStatus = status->GetText();

    // The tap is only injected here; the next tick handles it. Press, release and all the effects
    // of the click must fit into that one frame.
    Input::InjectTap(ScreenCentreOf(PLAY_BUTTON));
    Card.Tick();

    EXPECT_EQ(Card.Log().Count(Gallery::ClickLogLine("Play")), 1);
    EXPECT_EQ(handler->ClickCount(), 1);
    EXPECT_GE(sound->PlayingVoiceCount(), 1) << "the chime plays";
    EXPECT_GT(sparks->GetParticleCount(), 0) << "the sparks burst";
    // The sparks start on the button.
    const Vec3 button = handler->GetTransform().GetPosition();
    const Vec3 emitter = sparks->GetTransform().GetPosition();
    EXPECT_NEAR(emitter.x, button.x, 1e-3f);
    EXPECT_NEAR(emitter.y, button.y, 1e-3f);
    // The sequence is counted by its id, so tweens for the button's own press animation do not
    // disturb the number.
    EXPECT_EQ(TweenManager::Instance().CountPlayingById(GalleryButton::BADGE_SEQUENCE_ID), 1);
    EXPECT_NE(status->GetText(), restingStatus);
    EXPECT_NE(status->GetText().find("'Play'"), std::string::npos) << status->GetText();

    // Mid-sequence the badge is bigger and turned; at the end it rests as before. The frame is saved
    // beside the build for a look at the sparks.
    Card.RunFor(0.15);
    orbis::testing::Screenshot::SaveToFile(std::string(VORTA_BINARY_DIR) + "/gallery_click.png");
    EXPECT_GT(badge->GetTransform().GetLocalScale().x, 1.1f);
    // Negative angles turn clockwise, so the badge leans to the right by more than 10 degrees at
    // this moment.
    EXPECT_LT(badge->GetTransform().GetLocalRotation(), -10.0f);
    // Long enough for both the badge sequence and the last sparks to end, 1.65 s after the click.
    Card.RunFor(1.5);
    EXPECT_EQ(TweenManager::Instance().CountPlayingById(GalleryButton::BADGE_SEQUENCE_ID), 0);
    EXPECT_NEAR(badge->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(badge->GetTransform().GetLocalRotation(), 0.0f, 1e-4f);
    EXPECT_EQ(sparks->GetParticleCount(), 0) << "the sparks die out";

    // A second click restarts everything and counts on.
    Input::InjectTap(ScreenCentreOf(PLAY_BUTTON));
    Card.Tick();
    // The log keeps the line of the first click, so the count is a running total.
    EXPECT_EQ(Card.Log().Count(Gallery::ClickLogLine("Play")), 2);
    EXPECT_GT(sparks->GetParticleCount(), 0);
    EXPECT_NE(status->GetText().find("2 clicks"), std::string::npos) << status->GetText();
    ExpectCleanLog(Card);
}

TEST_F(GalleryCard, AClickDuringTheBadgeSequenceFinishesItFirst)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    auto* badge = Card.FindObject(BADGE);
    ASSERT_NE(badge, nullptr);
    Input::InjectTap(ScreenCentreOf(PLAY_BUTTON));
    // The sequence is still under way after 0.1 s, so the tap on the other button interrupts it.
    Card.RunFor(0.1);
    Input::InjectTap(ScreenCentreOf(STARS_BUTTON));
    Card.Tick();
    // One sequence, started from rest again.
    EXPECT_EQ(TweenManager::Instance().CountPlayingById(GalleryButton::BADGE_SEQUENCE_ID), 1);
    EXPECT_EQ(Card.Log().Count(Gallery::ClickLogLine("Stars")), 1);
    Card.RunFor(1.5);
    // A sequence started from a half-turned, enlarged badge could come to rest in that pose.
    // Ending at scale 1 and angle 0 shows that the first one was brought to its end before the
    // second began.
    EXPECT_NEAR(badge->GetTransform().GetLocalScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(badge->GetTransform().GetLocalRotation(), 0.0f, 1e-4f);
}

TEST_F(GalleryCard, APressShrinksAndTintsTheButtonUntilReleased)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    auto* button = Card.Find<Button>(STARS_BUTTON);
    auto* image = Card.Find<UIImage>(STARS_BUTTON);
    ASSERT_TRUE(button && image);
    const Vec2 centre = ScreenCentreOf(STARS_BUTTON);

    Input::InjectPointerDown(centre);
    // Down and up are injected apart so that the press can be held. The 0.2 s give the shrinking
    // time to reach its full depth before it is measured.
    Card.RunFor(0.2);
    EXPECT_TRUE(button->IsPressed());
    EXPECT_NEAR(button->GetTransform().GetLocalScale().x, GalleryButton::DEFAULT_PRESS_SCALE, 1e-3f);
    EXPECT_LT(image->GetTintMultiplier().r, 0.9f) << "the pressed tint darkens the button";
    EXPECT_FALSE(Card.Log().Contains(Gallery::ClickLogLine("Stars"))) << "no click before the release";

    Input::InjectPointerUp(centre);
    Card.RunFor(0.5);
    EXPECT_FALSE(button->IsPressed());
    EXPECT_NEAR(button->GetTransform().GetLocalScale().x, 1.0f, 1e-3f);
    EXPECT_EQ(Card.Log().Count(Gallery::ClickLogLine("Stars")), 1);
}

TEST_F(GalleryCard, APressDraggedOffTheButtonDoesNotClick)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    const Vec2 centre = ScreenCentreOf("Canvas/ButtonRow/GiftButton");
    Input::InjectPointerDown(centre);
    Card.Tick();
    // The pointer leaves the button while still pressed, and each event gets its own tick, so the
    // button sees the press, the departure and the release in separate frames.
    Input::InjectPointerMove({centre.x, centre.y + 200.0f});
    Card.Tick();
    Input::InjectPointerUp({centre.x, centre.y + 200.0f});
    // The wait serves both checks: a late click would be in the log by now, and the button has had
    // time to grow back.
    Card.RunFor(0.5);
    EXPECT_FALSE(Card.Log().Contains(Gallery::ClickLogLine("Gift")));
    auto* button = Card.Find<Button>("Canvas/ButtonRow/GiftButton");
    ASSERT_NE(button, nullptr);
    EXPECT_NEAR(button->GetTransform().GetLocalScale().x, 1.0f, 1e-3f) << "the button springs back";
}

TEST_F(GalleryCard, TheNameFieldTakesTypedText)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    auto* field = Card.Find<InputField>(NAME_FIELD);
    auto* placeholder = Card.Find<Text>(std::string(NAME_FIELD) + "/Placeholder");
    auto* shown = Card.Find<Text>(std::string(NAME_FIELD) + "/Text");
    ASSERT_TRUE(field && placeholder && shown);
    EXPECT_TRUE(placeholder->IsEnabled());

    Input::InjectTap(ScreenCentreOf(NAME_FIELD));
    Card.Tick();
    EXPECT_TRUE(field->IsFocused());
    // Mixes characters of one, three and four bytes in UTF-8: 8 characters in 15 bytes. Handling
    // the text byte by byte would break the later ones.
    Input::InjectText("Ada 小明 🍒");
    Card.Tick(2);
    EXPECT_EQ(field->GetText(), "Ada 小明 🍒");
    EXPECT_EQ(shown->GetText(), "Ada 小明 🍒");
    // The placeholder is hidden by disabling its component, so the object can still be found and
    // checked.
    EXPECT_FALSE(placeholder->IsEnabled());
    ExpectCleanLog(Card);
}

TEST_F(GalleryCard, TheScrollListShowsTheLaterRowsWhenDragged)
{
    ASSERT_TRUE(Card.Booted());
    Card.Tick(2);
    auto* list = Card.Find<ScrollRect>(SCROLL_LIST);
    ASSERT_NE(list, nullptr);
    EXPECT_NEAR(list->GetVerticalNormalizedPosition(), 1.0f, 1e-3f) << "the list starts at its top";

    // Drag the list up by more than its hidden part, in steps, and let it settle.
    const Vec2 start = ScreenCentreOf(SCROLL_LIST);
    Input::InjectPointerDown(start);
    Card.Tick();
    // Twenty moves of 20 pixels, one per frame, make a drag of 400 pixels. The release comes at
    // the last point, so it adds no jump of its own.
    for (int step = 1; step <= 20; ++step)
    {
        Input::InjectPointerMove({start.x, start.y + 20.0f * static_cast<float>(step)});
        Card.Tick();
    }
    Input::InjectPointerUp({start.x, start.y + 400.0f});
    // Gives the list time to come to rest after the release. The normalized position counts from 1
    // at the top to 0 at the bottom.
    Card.RunFor(2.0);
    EXPECT_NEAR(list->GetVerticalNormalizedPosition(), 0.0f, 1e-2f) << "the list rests at its bottom";
    // The last row is now inside the viewport.
    auto* viewport = Card.Find<RectTransform>(std::string(SCROLL_LIST) + "/Viewport");
    auto* last = Card.Find<RectTransform>(std::string(SCROLL_LIST) + "/Viewport/Content/Row8");
    ASSERT_TRUE(viewport && last);
    Vec3 view[4];
    Vec3 row[4];
    viewport->GetWorldCorners(view);
    last->GetWorldCorners(row);
    // Corner 0 is at the bottom left and corner 1 at the top left, so these two checks keep the
    // row's lower and upper edges inside the viewport.
    EXPECT_GE(row[0].y, view[0].y - 1e-3f);
    EXPECT_LE(row[1].y, view[1].y + 1e-3f);
    EXPECT_FALSE(Card.Log().Contains("Gallery: button")) << "a drag over the list clicks nothing";
}

TEST_F(GalleryCard, TheReelWrapsItsSymbolsOnWholePixels)
{
    ASSERT_TRUE(Card.Booted());
    auto* reel = Card.Find<GalleryReel>("Machine/Reel");
    ASSERT_NE(reel, nullptr);
    Transform& column = reel->GetTransform();
    const int count = column.GetChildCount();
    // The spacing check below compares children 0 and 1, so a reel with a single symbol would not
    // do.
    ASSERT_GE(count, 2);
    // The length of the whole loop. Symbols live in a band of this length centred on the column,
    // and one that leaves at one end comes back at the other.
    const float length = reel->Step * static_cast<float>(count);
    for (int frame = 0; frame < 90; ++frame)
    {
        Card.Tick();
        for (int i = 0; i < count; ++i)
        {
            const float y = column.GetChild(i)->GetLocalPosition().y;
            EXPECT_GE(y, -length * 0.5f - 0.01f);
            EXPECT_LT(y, length * 0.5f + 0.01f);
            const float pixels = y * reel->PixelsPerUnit;
            EXPECT_NEAR(pixels, std::round(pixels), 1e-3f) << "symbol " << i << " off the pixel grid";
        }
        // Neighbours stay one step apart (modulo the wrap).
        const float gap = column.GetChild(0)->GetLocalPosition().y - column.GetChild(1)->GetLocalPosition().y;
        // Brings the gap into the range from minus half a loop to half a loop. With a Step of 1
        // and five symbols, a gap of -4 across the wrap becomes -4 + 5 = 1, one step again.
        const float wrapped = gap - length * std::floor(gap / length + 0.5f);
        // The slack allows for the symbols being placed on whole pixels and not exactly at their
        // computed heights.
        EXPECT_NEAR(std::fabs(wrapped), reel->Step, 0.011f);
    }
    // 1.5 seconds at two steps a second: three steps.
    EXPECT_NEAR(reel->GetOffset(), std::fmod(reel->Speed * 1.5f, length), 0.05f);
}

TEST_F(GalleryCard, ATapOnTheReelStopsItOnAWholeSymbolAndAnotherStartsIt)
{
    ASSERT_TRUE(Card.Booted());
    auto* reel = Card.Find<GalleryReel>("Machine/Reel");
    auto* camera = Camera::GetMain();
    ASSERT_TRUE(reel && camera);
    // Part of the way between two symbols.
    Card.RunFor(0.3);
    const Vec3 centre = reel->GetTransform().GetPosition();
    // The reel stands in the world and not on the canvas, so its screen point comes from the
    // camera and not from ScreenCentreOf.
    const Vec2 tap = camera->WorldToScreenPoint(centre).XY();

    Input::InjectTap(tap);
    Card.Tick();
    EXPECT_TRUE(Card.Log().Contains("Gallery: reel stopped"));
    EXPECT_FALSE(reel->IsSpinning());
    const float stopped = reel->GetOffset();
    const float steps = stopped / reel->Step;
    // After 0.3 s at two steps a second the reel was about 0.6 of a step along, so a whole number
    // here shows that stopping moved it onto a symbol.
    EXPECT_NEAR(steps, std::round(steps), 1e-3f) << "a symbol rests in the middle of the window";
    Card.RunFor(0.5);
    // Half a second would carry a turning reel a full step, so an unchanged offset proves that it
    // rests.
    EXPECT_FLOAT_EQ(reel->GetOffset(), stopped);

    Input::InjectTap(tap);
    Card.Tick();
    EXPECT_TRUE(Card.Log().Contains("Gallery: reel spinning"));
    Card.RunFor(0.25);
    EXPECT_GT(std::fabs(reel->GetOffset() - stopped), 0.1f);
    EXPECT_FALSE(Card.Log().Contains("Gallery: button")) << "the tap went to the reel, not to the UI";
}

TEST_F(GalleryCard, TheTilesSortByTheirGroupsNotTheHierarchy)
{
    ASSERT_TRUE(Card.Booted());
    Card.RunFor(1.0);
    auto frame = orbis::testing::Screenshot::Capture();
    ASSERT_TRUE(frame.has_value());
    auto* camera = Camera::GetMain();
    auto* left = Card.FindObject("Tiles/TileLeft");
    auto* right = Card.FindObject("Tiles/TileRight");
    ASSERT_TRUE(camera && left && right);
    // Reads the pixel at an offset in world units from a tile's centre. Screen y counts from the
    // bottom and image rows from the top, so y = 0 becomes row 1279 of 1280.
    auto pixelAt = [&](const SceneObject& tile, Vec2 offset)
    {
        const Vec3 centre = tile.GetTransform().GetPosition();
        const Vec3 screen = camera->WorldToScreenPoint({centre.x + offset.x, centre.y + offset.y, 0.0f});
        return frame->At(static_cast<int>(screen.x), frame->Height() - 1 - static_cast<int>(screen.y));
    };
    // The middle tile (group order 2) covers the left edge of the right tile's gem, although the right
    // tile comes later in the hierarchy: the pixel is the middle tile's cream face, not blue.
    const Rgba8 overGem = pixelAt(*right, {-0.32f, 0.17f});
    // Red tells the two apart, being high in cream and low in the blue gem. The channels are cast
    // to int because a byte would be printed as a character.
    EXPECT_GT(overGem.r, 200) << int(overGem.r) << " " << int(overGem.g) << " " << int(overGem.b);
    // The left tile's lemon (order 1 inside its group) stays under the middle tile's face (order 0 inside
    // a group that sorts higher): cream again, not yellow.
    const Rgba8 overLemon = pixelAt(*left, {0.33f, 0.11f});
    // Here blue decides, since cream and yellow are both high in red but yellow has little blue.
    EXPECT_GT(overLemon.b, 180) << int(overLemon.r) << " " << int(overLemon.g) << " " << int(overLemon.b);
}

} // namespace
