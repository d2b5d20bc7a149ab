/*
 * Exercises the game's number image, rolling news line, letter spacing, grey material, ease
 * curves, animation routines and Bezier paths against small scenes built in code. Tests that need
 * a scene or a clock use the ServiceTest fixture, and the pure formulas use plain TEST. A typical
 * scene test builds objects, calls the widget, advances frames with Tick, then reads back
 * transforms, text or sprite names. Expected values treat 60 ticks as one second, so a changed
 * frame step would shift the timed checks.
 */
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/time/Time.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "game/ui/AnimEase.h"
#include "game/ui/AnimUtilities.h"
#include "game/ui/ImageNumber.h"
#include "game/ui/MTEaseMath.h"
#include "game/ui/RollText.h"
#include "game/ui/TextSpacing.h"
#include "game/ui/TweenMovePath.h"
#include "game/ui/UIGray.h"
#include "tests/game/res/ServiceTestSupport.h"

namespace vorta::uitest
{

namespace
{
using servicetest::ServiceTest;

// Gives every digit its own width, 10 plus the digit, so that a size check also shows which sprite
// was used: digit 1 is 11 wide and digit 9 is 19. The name "num_<digit>" is what Digits() later
// compares.
std::shared_ptr<orbis::Sprite> DigitSprite(int digit)
{
    const int width = 10 + digit;
    auto texture = orbis::Texture::FromImage(orbis::Image(width, 20, {255, 255, 255, 255}), "num");
    return std::make_shared<orbis::Sprite>(texture, orbis::Rect{0, 0, static_cast<float>(width), 20.0f},
                                           orbis::Vec2{0.5f, 0.5f}, 100.0f, orbis::SpriteBorder{},
                                           "num_" + std::to_string(digit));
}

// A number image: a row with a horizontal layout, the template digit and a unit sign after the digits.
class ImageNumberTest : public ServiceTest
{
protected:
    // The template is created before the sign, so the sign starts as the last child, and the tests
    // expect it to stay behind the digits that are added later. The references on ImageNumber are
    // filled here by hand, and no number is drawn until a test calls SetNumber.
    void SetUp() override
    {
        ServiceTest::SetUp();
        orbis::SceneObject& root = orbis::SceneObject::Create("Price");
        m_Root = &root.AddComponent<orbis::RectTransform>();
        auto& layout = root.AddComponent<orbis::HorizontalLayoutGroup>();
        // The layout must not impose sizes on its children, since the first test expects a digit
        // to keep its sprite's 11 by 20.
        layout.ChildControlWidth = false;
        layout.ChildControlHeight = false;
        layout.ChildForceExpandWidth = false;
        orbis::SceneObject& element = orbis::SceneObject::Create("Digit", &root.GetTransform());
        element.AddComponent<orbis::RectTransform>();
        auto& image = element.AddComponent<orbis::UIImage>();
        orbis::SceneObject& symbol = orbis::SceneObject::Create("Plus", &root.GetTransform());
        symbol.AddComponent<orbis::RectTransform>().SetSizeDelta({16.0f, 16.0f});
        m_Symbol = &symbol;
        m_Number = &root.AddComponent<ImageNumber>();
        // The position in NumberSprites is the digit's value, so the sprites have to be pushed in
        // ascending order from 0 to 9.
        for (int d = 0; d < 10; ++d)
        {
            m_Number->NumberSprites.push_back(DigitSprite(d));
        }
        m_Number->ImageElement = &image;
        m_Number->ImageRoot = m_Root;
        m_Number->Layout = &layout;
        m_Number->LastSymbol = &symbol;
    }

    // Reads the drawn number back as sprite names in the order of GetDigitObjects(), so 120 gives
    // num_1, num_2, num_0. Nothing is checked for null: a digit without an image or a sprite would
    // crash here instead of failing an expectation.
    std::vector<std::string> Digits() const
    {
        std::vector<std::string> names;
        for (const auto& digit : m_Number->GetDigitObjects())
        {
            names.push_back(digit->GetComponent<orbis::UIImage>()->GetSprite()->GetName());
        }
        return names;
    }

    // These pointers refer to objects in the scene that SetUp has just made, and the fixture does
    // not delete them.
    orbis::RectTransform* m_Root = nullptr;
    orbis::SceneObject* m_Symbol = nullptr;
    ImageNumber* m_Number = nullptr;
};
} // namespace

TEST_F(ImageNumberTest, EachDigitGetsItsPictureAtNativeSizeWithTheSignAfterThem)
{
    m_Number->SetNumber(120);
    EXPECT_EQ(Digits(), (std::vector<std::string>{"num_1", "num_2", "num_0"}));
    const auto& digits = m_Number->GetDigitObjects();
    // The template's RectTransform was given no size, so 11 by 20 can only have come from the
    // sprite of digit 1 (10 + 1 wide).
    EXPECT_EQ(digits[0]->GetComponent<orbis::UIImage>()->GetRectTransform()->GetSize(), (orbis::Vec2{11.0f, 20.0f}));
    // Laid out left to right at once, the sign last.
    const float x0 = digits[0]->GetTransform().GetLocalPosition().x;
    const float x1 = digits[1]->GetTransform().GetLocalPosition().x;
    const float x2 = digits[2]->GetTransform().GetLocalPosition().x;
    EXPECT_LT(x0, x1);
    EXPECT_LT(x1, x2);
    EXPECT_GT(m_Symbol->GetTransform().GetLocalPosition().x, x2);
    // Being drawn furthest right is not enough: the sign must also be the last sibling, as the
    // layout order follows from it.
    EXPECT_EQ(m_Symbol->GetTransform().GetSiblingIndex(), m_Root->GetChildCount() - 1);
    EXPECT_FALSE(m_Number->ImageElement->GetSceneObject().IsActiveSelf()) << "the template stays hidden";

    // The same number again changes nothing.
    const orbis::SceneObject* first = digits[0].Get();
    // Comparing addresses shows that the digit objects were kept and not rebuilt with equal
    // content.
    m_Number->SetNumber(120);
    EXPECT_EQ(m_Number->GetDigitObjects()[0].Get(), first);
}

TEST_F(ImageNumberTest, ANegativeNumberDrawsZeroAndZeroIsThenDrawnAgain)
{
    // What is drawn and what is stored differ for negative numbers: the picture is clamped to 0
    // while GetNumber still returns -5. A later SetNumber(0) is therefore a change and must not be
    // skipped as the same number.
    m_Number->SetNumber(-5);
    EXPECT_EQ(Digits(), (std::vector<std::string>{"num_0"}));
    EXPECT_EQ(m_Number->GetNumber(), -5);
    // Kept for comparing addresses; it must not be dereferenced after the next SetNumber, which
    // replaces the digit.
    const orbis::SceneObject* before = m_Number->GetDigitObjects()[0].Get();
    m_Number->SetNumber(0);
    EXPECT_EQ(Digits(), (std::vector<std::string>{"num_0"}));
    EXPECT_NE(m_Number->GetDigitObjects()[0].Get(), before) << "redrawn: the stored number was -5";
    // Replaced digits may stay in the hierarchy until a frame has passed, so the children are
    // counted after a Tick.
    Tick();
    EXPECT_EQ(m_Root->GetChildCount(), 3) << "template, one digit, sign: the old digits are gone";
}

TEST_F(ImageNumberTest, ItServesAsACurrencyDisplay)
{
    // The call goes through the base class, so this covers the virtual route by which a currency
    // display would be updated. 4075 also has a zero in the middle, which must be drawn and not
    // dropped.
    NumberDisplay& display = *m_Number;
    display.SetNumber(4075);
    EXPECT_EQ(Digits(), (std::vector<std::string>{"num_4", "num_0", "num_7", "num_5"}));
}

// --- the news line ---

namespace
{
// Builds one text line with a RollText on it and leaves it awake but idle, so each test decides
// when the first message arrives.
class RollTextTest : public ServiceTest
{
protected:
    void SetUp() override
    {
        ServiceTest::SetUp();
        orbis::SceneObject& line = orbis::SceneObject::Create("News");
        line.AddComponent<orbis::RectTransform>().SetPlacement({0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.0f},
                                                               {600.0f, 60.0f});
        m_Text = &line.AddComponent<orbis::Text>();
        // A message may be wider than the 600 unit rectangle, and it has to stay on one line to
        // scroll through.
        m_Text->SetHorizontalOverflow(orbis::HorizontalOverflow::Overflow);
        // Bound before it wakes, as a prefab binds it.
        line.SetActive(false);
        m_Roll = &line.AddComponent<RollText>();
        m_Roll->ShowText = m_Text;
        line.SetActive(true);
    }
    orbis::Text* m_Text = nullptr;
    RollText* m_Roll = nullptr;
};
} // namespace

TEST_F(RollTextTest, TwoMessagesWhileScrollingMakeOneLineJoinedByFiveSpaces)
{
    // The five spaces come before every message, including the first one, which is why the
    // expected text also begins with them.
    m_Roll->Show("Mia won the league");
    // Ten ticks leave the first message still scrolling, so the second Show has to append to the
    // running line and not start a new one.
    Tick(10);
    m_Roll->Show("Noah is close behind");
    EXPECT_EQ(m_Text->GetText(), "     Mia won the league     Noah is close behind");
    EXPECT_TRUE(m_Roll->IsEnabled());
}

TEST_F(RollTextTest, TheLineScrollsAtItsSpeedAndEmptiesOnceItHasLeft)
{
    // Without a canvas the screen's own width counts: the line waits at its right edge.
    EXPECT_EQ(m_Roll->GetCurrentPosX(), 360.0f);
    // The component's enabled flag doubles as its scrolling state: off while idle, on after Show,
    // and off again once the line has left.
    EXPECT_FALSE(m_Roll->IsEnabled());
    m_Roll->Show("Daily challenge news");
    const float start = m_Roll->GetCurrentPosX();
    Tick(60);
    // Sixty ticks are one second, so the expected speed is 220 units a second to the left. The
    // tolerance of 0.5 is well below one frame's step of about 3.7 units, so an extra or missing
    // frame would be noticed.
    EXPECT_NEAR(m_Roll->GetCurrentPosX(), start - 220.0f, 0.5f);
    // The position is held in the component and copied to the text's transform, and the two must
    // agree.
    EXPECT_NEAR(m_Text->GetRectTransform()->GetAnchoredPosition().x, m_Roll->GetCurrentPosX(), 0.01f);
    // The limit of 1800 ticks is thirty seconds. The checks below make sense only after scrolling
    // has ended, hence ASSERT and not EXPECT.
    ASSERT_TRUE(TickUntil([this] { return !m_Roll->IsEnabled(); }, 60 * 30));
    EXPECT_EQ(m_Text->GetText(), "");
    EXPECT_EQ(m_Roll->GetCurrentPosX(), start) << "back at the right edge";
}

// --- letter spacing ---

TEST_F(ServiceTest, TextSpacingMovesEachCharacterByItsIndexInItsLine)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("Caption");
    // The rectangle is far wider than three letters, so the line feed is what breaks the text and
    // the indices below hold.
    object.AddComponent<orbis::RectTransform>().SetSizeDelta({800.0f, 300.0f});
    auto& text = object.AddComponent<orbis::Text>();
    text.SetText("abc\ndef");
    // Glyphs are keyed by character index and not by their place in the list, because the line
    // feed takes up index 3 whether or not it has a glyph. Each call asks for the layout anew, so
    // a change of spacing shows up in the next call.
    auto Positions = [&text] {
        std::map<int, float> x;
        for (const auto& glyph : text.GetLayout().Glyphs)
        {
            x[glyph.CharIndex] = glyph.Quad.x;
        }
        return x;
    };
    // Measured before TextSpacing is added. The checks compare differences from these values,
    // which keeps them independent of the font's own letter widths.
    const auto plain = Positions();
    auto& spacing = object.AddComponent<TextSpacing>();
    spacing.SetSpacing(3.0f);
    const auto spaced = Positions();
    // "a" 0, "b" 1, "c" 2, line feed 3, "d" 4, "e" 5, "f" 6.
    EXPECT_NEAR(spaced.at(0) - plain.at(0), 0.0f, 1e-3f);
    // The shift is the index within the line times the spacing: "c" has index 2, so 2 * 3 = 6.
    EXPECT_NEAR(spaced.at(2) - plain.at(2), 6.0f, 1e-3f);
    EXPECT_NEAR(spaced.at(4) - plain.at(4), 0.0f, 1e-3f) << "the first character of a line stays";
    EXPECT_NEAR(spaced.at(6) - plain.at(6), 6.0f, 1e-3f) << "the third character of the second line";

    // Disabling must undo the shift completely, so the modifier may not write its offsets into the
    // text for good.
    spacing.SetEnabled(false);
    EXPECT_NEAR(Positions().at(6), plain.at(6), 1e-3f);

    // Without a Text on the same object the component reports the problem in the log, and adding
    // it must not crash.
    orbis::SceneObject& bare = orbis::SceneObject::Create("NoText");
    bare.AddComponent<TextSpacing>();
    EXPECT_TRUE(Log().Contains("Missing Text component"));
}

// --- grey ---

TEST_F(ServiceTest, GreyingAndRecoveringUseTheSharedGreyMaterial)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("Video");
    auto& image = object.AddComponent<orbis::UIImage>();
    UIGray::SetUIGray(image);
    EXPECT_TRUE(image.IsGrey());
    UIGray::Recovery(image);
    EXPECT_FALSE(image.IsGrey());
    // Two calls returning the same material show that it is created once and shared, not made for
    // each image.
    EXPECT_EQ(UIGray::GetGrayMat(), UIGray::GetGrayMat());
    EXPECT_EQ(UIGray::GetGrayMat()->ShaderName, "Custom/UI-Gray");
}

// --- ease curves ---

TEST(AnimEaseTest, TheCurvesFollowTheirFormulas)
{
    struct Case
    {
        AnimEaseType Type;
        float T;
        float Expected;
    };
    const float pi = 3.14159265f;
    // Several rows use points where in, out and in-out variants differ. QuadOut at 0.25 is 1 -
    // 0.75 * 0.75 = 0.4375, and QuadInOut is 2 * 0.25 * 0.25 = 0.125 in its first half and 1 - 2 *
    // 0.25 * 0.25 = 0.875 in its second. ExpoIn at 0 is expected to be 2^-10, about 0.00098, and
    // not zero.
    const std::vector<Case> cases = {
        {AnimEaseType::Linear, 0.3f, 0.3f},
        {AnimEaseType::QuadIn, 0.5f, 0.25f},
        {AnimEaseType::QuadOut, 0.25f, 0.4375f},
        {AnimEaseType::QuadInOut, 0.25f, 0.125f},
        {AnimEaseType::QuadInOut, 0.75f, 0.875f},
        {AnimEaseType::CubeIn, 0.5f, 0.125f},
        {AnimEaseType::CubeOut, 0.5f, 0.875f},
        {AnimEaseType::BackIn, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},
        {AnimEaseType::BackOut, 1.0f, 1.0f},
        {AnimEaseType::ExpoIn, 0.0f, std::pow(2.0f, -10.0f)},
        {AnimEaseType::ExpoIn, 1.0f, 1.0f},
        {AnimEaseType::ExpoInOut, 0.5f, 0.5f},
        {AnimEaseType::SineIn, 0.5f, 1.0f - std::cos(pi / 4.0f)},
        {AnimEaseType::SineOut, 0.5f, std::sin(pi / 4.0f)},
        {AnimEaseType::SineInOut, 0.5f, 0.5f},
        {AnimEaseType::ElasticOut, 0.0f, std::sin(-0.075f * 2.0f * pi / 0.3f) + 1.0f},
        {AnimEaseType::ElasticIn, 1.0f, 1.0f - (std::sin(-0.075f * 2.0f * pi / 0.3f) + 1.0f)},
    };
    for (const Case& c : cases)
    {
        EXPECT_NEAR(AnimEase::FromType(c.Type)(c.T), c.Expected, 1e-5f)
            << static_cast<int>(c.Type) << " at " << c.T;
    }
    // The phase is -0.075 * 2 * pi / 0.3 = -pi/2, whose sine is -1, so the curve starts at 0. Near
    // zero EXPECT_FLOAT_EQ allows practically no error, so this is stricter than the table row
    // above.
    EXPECT_FLOAT_EQ(AnimEase::ElasticOut(0.0f), 0.0f) << "sin(-pi/2) + 1";
    // 42 is no named ease type, so FromType must return a usable function for it instead of an
    // empty one.
    EXPECT_FLOAT_EQ(AnimEase::FromType(static_cast<AnimEaseType>(42))(0.37f), 0.37f) << "unknown types are linear";
}

TEST(MTEaseMathTest, EveryCurveRunsFromZeroToOne)
{
    using Fn = float (*)(float);
    // The table holds functions of one float. The elastic curves take a period as well, so they
    // are checked in their own loop below.
    const std::vector<std::pair<const char*, Fn>> curves = {
        {"SineIn", &MTEaseMath::SineIn},      {"SineOut", &MTEaseMath::SineOut},     {"SineInOut", &MTEaseMath::SineInOut},
        {"QuadIn", &MTEaseMath::QuadIn},      {"QuadOut", &MTEaseMath::QuadOut},     {"QuadInOut", &MTEaseMath::QuadInOut},
        {"CubicIn", &MTEaseMath::CubicIn},    {"CubicOut", &MTEaseMath::CubicOut},   {"CubicInOut", &MTEaseMath::CubicInOut},
        {"QuartIn", &MTEaseMath::QuartIn},    {"QuartOut", &MTEaseMath::QuartOut},   {"QuartInOut", &MTEaseMath::QuartInOut},
        {"QuintIn", &MTEaseMath::QuintIn},    {"QuintOut", &MTEaseMath::QuintOut},   {"QuintInOut", &MTEaseMath::QuintInOut},
        {"ExpoIn", &MTEaseMath::ExpoIn},      {"ExpoOut", &MTEaseMath::ExpoOut},     {"ExpoInOut", &MTEaseMath::ExpoInOut},
        {"CircIn", &MTEaseMath::CircIn},      {"CircOut", &MTEaseMath::CircOut},     {"CircInOut", &MTEaseMath::CircInOut},
        {"BackIn", &MTEaseMath::BackIn},      {"BackOut", &MTEaseMath::BackOut},     {"BackInOut", &MTEaseMath::BackInOut},
        {"BounceIn", &MTEaseMath::BounceIn},  {"BounceOut", &MTEaseMath::BounceOut}, {"BounceInOut", &MTEaseMath::BounceInOut},
    };
    for (const auto& [name, curve] : curves)
    {
        // This is stricter than the AnimEase table: a start of 2^-10, as expected of
        // AnimEase::ExpoIn, would miss the tolerance of 1e-5. The two families are therefore not
        // interchangeable at their ends.
        EXPECT_NEAR(curve(0.0f), 0.0f, 1e-5f) << name;
        EXPECT_NEAR(curve(1.0f), 1.0f, 1e-5f) << name;
    }
    for (float period : {0.3f, 0.45f})
    {
        // Exact comparison: these ends have to be returned as constants or come out without any
        // rounding error, whatever the period.
        EXPECT_EQ(MTEaseMath::ElasticIn(0.0f, period), 0.0f);
        EXPECT_EQ(MTEaseMath::ElasticOut(1.0f, period), 1.0f);
        EXPECT_EQ(MTEaseMath::ElasticInOut(1.0f, period), 1.0f);
    }
    EXPECT_EQ(MTEaseMath::ExpoOut(1.0f), 1.0f) << "exactly";
    // The bounce touches the ground at its breaks.
    EXPECT_NEAR(MTEaseMath::BounceTime(1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(MTEaseMath::BounceTime(2.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(MTEaseMath::BounceTime(2.5f / 2.75f), 1.0f, 1e-5f);
    // Halfway between the breaks at 1/2.75 and 2/2.75 the first rebound is at its furthest from
    // the ground, 0.75.
    EXPECT_NEAR(MTEaseMath::BounceTime(1.5f / 2.75f), 0.75f, 1e-5f);
    EXPECT_LT(MTEaseMath::BackIn(0.3f), 0.0f) << "back pulls back first";
    EXPECT_GT(MTEaseMath::ElasticOut(0.1f), 1.0f) << "elastic overshoots";
    EXPECT_NEAR(MTEaseMath::QuadInOut(0.25f), 0.125f, 1e-6f);
    // A quarter circle: sqrt(1 - (0.5 - 1)^2) = sqrt(0.75).
    EXPECT_NEAR(MTEaseMath::CircOut(0.5f), std::sqrt(0.75f), 1e-6f);
}

// --- animation routines ---

TEST_F(ServiceTest, AnimationRoutinesEaseTowardsTheirTargetAndLandOnIt)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("Mover");
    orbis::Ref<orbis::Transform> target(&object.GetTransform());
    // QuadIn squares the progress, so halfway through the second the object has covered 0.25 * 60
    // = 15 units. One frame more gives about 16.0 and one less about 14.0, both inside the
    // tolerance of 1.2.
    orbis::Routine move = AnimUtilities::MoveTo(target, {60.0f, 0.0f, 0.0f}, 1.0f, AnimEaseType::QuadIn);
    Tick(30);
    // Half the time in: progress 0.5 eased to 0.25 (give or take the first step's frame).
    EXPECT_NEAR(object.GetTransform().GetLocalPosition().x, 15.0f, 1.2f);
    ASSERT_TRUE(RunToEnd(move));
    // Compared exactly, so the routine has to finish on the target value itself and not on a last
    // interpolated one.
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), (orbis::Vec3{60.0f, 0.0f, 0.0f}));

    // "From" jumps to the given value first and comes back.
    orbis::Routine from = AnimUtilities::ScaleFrom(target, {0.0f, 0.0f, 0.0f}, 0.5f);
    // No Tick comes before this check: the jump to the start value must happen when the routine is
    // created, otherwise the object would show at full size for a frame.
    EXPECT_LT(object.GetTransform().GetLocalScale().x, 0.1f);
    ASSERT_TRUE(RunToEnd(from));
    EXPECT_EQ(object.GetTransform().GetLocalScale(), orbis::Vec3::One());

    // Along a curve: halfway is the Bezier point, the end is exact.
    object.GetTransform().SetLocalPosition({0.0f, 0.0f, 0.0f});
    // The first point is the control point and the second the target. At progress 0.5 the height
    // is 2 * 0.5 * 0.5 * 100 = 50, and since the curve is flat there, being a frame off hardly
    // changes y.
    orbis::Routine curve = AnimUtilities::CurveTo(target, {50.0f, 100.0f, 0.0f}, {100.0f, 0.0f, 0.0f}, 1.0f);
    Tick(29);
    EXPECT_NEAR(object.GetTransform().GetLocalPosition().y, 50.0f, 1.0f);
    ASSERT_TRUE(RunToEnd(curve));
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), (orbis::Vec3{100.0f, 0.0f, 0.0f}));
}

TEST_F(ServiceTest, RotationTakesTheShortWayAndShakingComesBackToItsStart)
{
    orbis::SceneObject& object = orbis::SceneObject::Create("Spinner");
    orbis::Ref<orbis::Transform> target(&object.GetTransform());
    // From 350 to 10 is 20 degrees forwards or 340 backwards. Halfway the short way passes 0, the
    // long way 180.
    object.GetTransform().SetLocalRotation(350.0f);
    orbis::Routine rotate = AnimUtilities::RotateTo(target, 10.0f, 1.0f);
    Tick(29);
    const float halfway = object.GetTransform().GetLocalRotation();
    // Brings the angle into 0 to 360 even if it is negative or beyond a full turn. The smaller of
    // the angle and its complement is then the distance from 0, so 359.5 and 0.5 both count as
    // half a degree.
    const float turn = std::fmod(std::fmod(halfway, 360.0f) + 360.0f, 360.0f);
    EXPECT_LT(std::min(turn, 360.0f - turn), 1.5f) << "through 0, not back through 180";
    ASSERT_TRUE(RunToEnd(rotate));
    // The end must read 10 and not 370, although the short way runs past 360.
    EXPECT_EQ(object.GetTransform().GetLocalRotation(), 10.0f);

    object.GetTransform().SetLocalPosition({5.0f, 5.0f, 0.0f});
    orbis::Routine shake = AnimUtilities::Shake(target, 3.0f, 0.3f);
    Tick(3);
    const orbis::Vec3 during = object.GetTransform().GetLocalPosition();
    // Three ticks lie well inside the 0.3 seconds (18 ticks), and the offset is bounded by the
    // strength of 3 around the start position.
    EXPECT_LE(std::abs(during.x - 5.0f), 3.0f);
    ASSERT_TRUE(RunToEnd(shake));
    EXPECT_EQ(object.GetTransform().GetLocalPosition(), (orbis::Vec3{5.0f, 5.0f, 0.0f}));

    // A target that goes away ends its routine.
    orbis::Routine orphan = AnimUtilities::MoveTo(target, {1.0f, 1.0f, 0.0f}, 5.0f);
    // The move would take five seconds, so being done after two ticks can only come from the lost
    // target.
    orbis::Destroy(object);
    Tick(2);
    EXPECT_TRUE(orphan.IsDone());
}

TEST_F(ServiceTest, WavesAndRampsFollowGameTime)
{
    // Moves the clock on before sampling. It then stands still until the next Tick, so the
    // expected values and the calls below see the same time.
    Tick(30);
    const double time = orbis::Time::GameTime();
    // The offset is a share of the period: 0.25 of 2 seconds moves the ramp on by 0.5 seconds. At
    // a time of 0.5 this gives (0.5 + 0.5) / 2 = 0.5, so the ramp from 0 to 10 stands at 5 and the
    // one from 4 to 2 at 3.
    const float frac = static_cast<float>(std::fmod((time + 2.0 * 0.25) / 2.0, 1.0));
    EXPECT_NEAR(AnimUtilities::Loop(2.0f, 0.0f, 10.0f, 0.25f), 10.0f * frac, 1e-3f);
    EXPECT_NEAR(AnimUtilities::Loop(2.0f, 4.0f, 2.0f, 0.25f), 4.0f - 2.0f * frac, 1e-3f) << "a ramp down when to < from";
    const float wave = AnimUtilities::Wave(2.0f, 0.0f, 10.0f, 0.0f);
    EXPECT_NEAR(wave, 5.0f * (1.0f + std::sin(2.0f * 3.14159265f * static_cast<float>(time) / 2.0f)), 1e-3f);
    const orbis::Vec3 v = AnimUtilities::Loop(2.0f, orbis::Vec3{0, 0, 0}, orbis::Vec3{10, 20, 0}, 0.25f);
    EXPECT_NEAR(v.y, 20.0f * frac, 1e-3f);
    // A period of zero must return the start value and not divide by it.
    EXPECT_EQ(AnimUtilities::Loop(0.0f, 3.0f, 9.0f, 0.5f), 3.0f);

    bool flag = false;
    // The condition captures the flag by reference, so the flag has to outlive the routine.
    orbis::Routine waitFor = AnimUtilities::WaitUntil([&flag] { return flag; });
    orbis::Routine wait = AnimUtilities::Wait(0.25f);
    Tick(10);
    EXPECT_FALSE(wait.IsDone());
    EXPECT_FALSE(waitFor.IsDone());
    flag = true;
    // The wait of 0.25 seconds is 15 ticks: ten are too few, and sixteen in all are enough.
    Tick(6);
    EXPECT_TRUE(wait.IsDone());
    EXPECT_TRUE(waitFor.IsDone());
}

TEST(TweenMovePathTest, APathHoldsPrecisionPlusOnePointsEndingOnTheEnd)
{
    const orbis::Vec3 start{0, 0, 0};
    const orbis::Vec3 control{50, 100, 0};
    const orbis::Vec3 end{100, 0, 0};
    const auto quadratic = TweenMovePath::CreateBezierTwiceTweenPath(start, control, end, 4);
    ASSERT_EQ(quadratic.size(), 5u);
    EXPECT_EQ(quadratic.front(), start);
    EXPECT_EQ(quadratic.back(), end);
    // Point 2 of 4 lies at t = 0.5, where y = 2 * 0.5 * 0.5 * 100 = 50.
    EXPECT_NEAR(quadratic[2].y, 50.0f, 1e-4f);
    EXPECT_NEAR(quadratic[2].x, 50.0f, 1e-4f);

    // With two control points the same function name builds a cubic curve. At t = 0.5 both control
    // points weigh 0.375, so y = 0.375 * 100 + 0.375 * 100 = 75.
    const auto cubic = TweenMovePath::CreateBezierTwiceTweenPath(start, {0, 100, 0}, {100, 100, 0}, end, 2);
    ASSERT_EQ(cubic.size(), 3u);
    EXPECT_NEAR(cubic[1].y, 75.0f, 1e-4f);
    EXPECT_EQ(cubic.back(), end);
    // A precision of zero still follows the rule of precision plus one points: one point, the end,
    // without dividing by zero.
    EXPECT_EQ(TweenMovePath::CreateBezierTwiceTweenPath(start, control, end, 0), (std::vector<orbis::Vec3>{end}));
}

} // namespace vorta::uitest
