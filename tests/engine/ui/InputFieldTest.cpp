/*
 * Runs an InputField through the engine's input path: a test injects taps, text or keys, ticks the
 * engine so that they are handled, then checks the text, the focus and the events raised. The
 * fixture's listeners copy each reported text into Changes and Ends, so both the number and the
 * order of events can be compared. Filtering and moving the focus from code are also tested by
 * direct calls, which need no tick.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL.h>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// A field centred on the screen (at scale 1) with a text and a placeholder inside it.
struct TextEntry : ::testing::Test
{
    // Declared before the world: tearing the world down ends the edit, and its listeners still write here.
    std::vector<std::string> Changes;
    std::vector<std::string> Ends;
    UiWorld World;
    InputField* Field = nullptr;
    Text* Shown = nullptr;
    Text* Placeholder = nullptr;

    // The 400 by 80 field spans x 520 to 920 and y 1240 to 1320, so the first point hits it and
    // the second lands on the background alone.
    static constexpr Vec2 ON_FIELD{720.0f, 1280.0f};
    static constexpr Vec2 ELSEWHERE{100.0f, 100.0f};

    void SetUp() override
    {
        World.AddInputAndUi();
        Canvas& canvas = World.MakeCanvas();
        MakeImage("Background", canvas.GetRectTransform(), {0, 0}, {1440, 2560});
        UIImage& box = MakeImage("Field", canvas.GetRectTransform(), {0, 0}, {400, 80});
        // Anchors from (0, 0) to (1, 1) with no size of its own make this rect fill the box.
        RectTransform& textRect = MakeRect("Text", &box.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        Shown = &textRect.GetSceneObject().AddComponent<Text>();
        RectTransform& placeholderRect = MakeRect("Placeholder", &box.GetTransform(), {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
        Placeholder = &placeholderRect.GetSceneObject().AddComponent<Text>();
        Placeholder->SetText("Enter a number");
        Field = &box.GetSceneObject().AddComponent<InputField>();
        Field->TextComponent.Reset(Shown);
        Field->Placeholder.Reset(Placeholder);
        Field->OnValueChanged.AddListener([this](const std::string& t) { Changes.push_back(t); });
        Field->OnEndEdit.AddListener([this](const std::string& t) { Ends.push_back(t); });
        World.Engine.Tick();
    }

    // A failed ASSERT leaves only this helper; the calling test carries on with the failure
    // recorded.
    void Focus()
    {
        Input::InjectTap(ON_FIELD);
        World.Engine.Tick();
        ASSERT_TRUE(Field->IsFocused());
    }
};

TEST_F(TextEntry, TypingAfterATapEntersTextAndReturnEndsTheEdit)
{
    EXPECT_TRUE(Placeholder->IsEnabled());
    Focus();
    Input::InjectText("12");
    World.Engine.Tick();
    // The tick between the two injections makes them two changes, "12" and then "123".
    Input::InjectText("3");
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "123");
    EXPECT_EQ(Shown->GetText(), "123");
    EXPECT_FALSE(Placeholder->IsEnabled());
    Input::InjectKeyDown(SDLK_BACKSPACE);
    Input::InjectKeyUp(SDLK_BACKSPACE);
    World.Engine.Tick();
    // Return raises OnEndEdit but no further change, so Changes stays at three entries.
    Input::InjectKeyDown(SDLK_RETURN);
    World.Engine.Tick();
    EXPECT_FALSE(Field->IsFocused());
    EXPECT_EQ(Changes, (std::vector<std::string>{"12", "123", "12"}));
    EXPECT_EQ(Ends, (std::vector<std::string>{"12"}));
    // Typing after the edit ended changes nothing.
    Input::InjectText("9");
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "12");
}

TEST_F(TextEntry, APressElsewhereEndsTheEdit)
{
    Focus();
    Input::InjectText("ab");
    World.Engine.Tick();
    Input::InjectTap(ELSEWHERE);
    World.Engine.Tick();
    EXPECT_FALSE(Field->IsFocused());
    EXPECT_EQ(Ends, (std::vector<std::string>{"ab"}));
}

TEST_F(TextEntry, EscapeRestoresTheTextTheEditStartedWith)
{
    // Set before the focus, so this is the text that Escape goes back to.
    Field->SetText("start");
    Focus();
    Input::InjectText("ed");
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "started");
    Input::InjectKeyDown(SDLK_ESCAPE);
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "start");
    EXPECT_FALSE(Field->IsFocused());
}

TEST_F(TextEntry, LimitCountsCharactersAndBackspaceRemovesAWholeCharacter)
{
    // Of the five characters sent, three are kept, which is seven bytes.
    Field->CharacterLimit = 3;
    Focus();
    // Two Chinese characters (three bytes each) and more than the limit.
    Input::InjectText("\xE5\x85\xB3\xE5\x8D\xA1xyz");
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "\xE5\x85\xB3\xE5\x8D\xA1x");
    Input::InjectKeyDown(SDLK_BACKSPACE);
    World.Engine.Tick();
    // The release makes the next key down a fresh press. The first press removes the "x", the
    // second all three bytes of a character.
    Input::InjectKeyUp(SDLK_BACKSPACE);
    Input::InjectKeyDown(SDLK_BACKSPACE);
    World.Engine.Tick();
    EXPECT_EQ(Field->GetText(), "\xE5\x85\xB3");
}

TEST_F(TextEntry, NumberFieldsAcceptOnlyNumbers)
{
    Field->Content = InputField::ContentType::IntegerNumber;
    EXPECT_EQ(Field->Filter("", "-12a.5"), "-125");
    // Filter returns only the accepted part of the new text, not the joined result; the minus is
    // dropped because "3" already stands before it.
    EXPECT_EQ(Field->Filter("3", "-4"), "4");
    Field->Content = InputField::ContentType::DecimalNumber;
    // The first point is kept and the second dropped.
    EXPECT_EQ(Field->Filter("", "1.5.2"), "1.52");
    Field->Content = InputField::ContentType::Standard;
    EXPECT_EQ(Field->Filter("", "a\nb"), "ab");
}

TEST_F(TextEntry, OnlyOneFieldHasTheFocus)
{
    UIImage& other = MakeImage("Other", Field->GetTransform().GetParent(), {0, 300}, {400, 80});
    // This field has neither text component nor placeholder, and can take the focus all the same.
    auto& second = other.GetSceneObject().AddComponent<InputField>();
    World.Engine.Tick();
    Focus();
    // Focus moves within the call, and the first field's edit ends with it.
    second.ActivateInputField();
    EXPECT_TRUE(second.IsFocused());
    EXPECT_FALSE(Field->IsFocused());
    EXPECT_EQ(Ends.size(), 1u);
    // Deactivating the focused object clears the shared focus at once, without a tick.
    other.GetSceneObject().SetActive(false);
    EXPECT_EQ(InputField::Focused(), nullptr);
}

} // namespace
