// The UI components as scene and prefab files describe them: every registered type reads its fields.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Image.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteResolver.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RegisterUiComponents.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace orbis;
using namespace orbis::testing_support;

namespace
{

// Gives each test a folder with one small picture and points the sprite resolver at it. A test
// then parses a prefab from text, instantiates it and reads the fields back from the components it
// finds. World is destroyed only after TearDown has run, so the resolver is reset while the test's
// objects can still exist.
struct PrefabFields : ::testing::Test
{
    UiWorld World;
    // Used both for writing the picture and as the resolver's base, so "Art/button.png" in a
    // prefab leads to the file written here.
    std::string Folder;
    void SetUp() override
    {
        // Prefabs name their component types as text, so the types must be registered before the
        // first Instantiate.
        RegisterUiComponents();
        // One folder per test: ctest runs the cases in parallel processes.
        Folder = (std::filesystem::path(VORTA_BINARY_DIR) / "ui_prefab_fields" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name())
                     .string();
        // Creates missing parent folders as well and accepts a folder that is already there, so a
        // repeated run works.
        std::filesystem::create_directories(Folder + "/Art");
        // The size of 40 by 20 is what the tests later recognise the picture by. A failed ASSERT
        // in SetUp also keeps the test body from running.
        ASSERT_TRUE(orbis::Image(40, 20, Rgba8{255, 255, 255, 255}).SavePng(Folder + "/Art/button.png"));
        SpriteResolver::SetBaseFolder(Folder);
        // Sprites are looked up by relative path, so one cached under another base folder must not
        // answer for this one.
        SpriteResolver::ClearCache();
    }
    void TearDown() override
    {
        // The resolver's state is static and outlasts the fixture, so the folder and its sprites
        // are dropped here for later tests in the same process.
        SpriteResolver::SetBaseFolder({});
        SpriteResolver::ClearCache();
    }
};

TEST_F(PrefabFields, APanelPrefabBuildsEveryUiComponentWithItsFields)
{
    // Object references are paths that start below the root, so they leave out "Canvas". The
    // button and the scroll view name objects that come later in the text, which means references
    // can only be settled once those children exist. ordered_json keeps the keys in the order
    // written here.
    const auto tree = nlohmann::ordered_json::parse(R"({
      "name": "Canvas",
      "components": [
        { "type": "RectTransform" },
        { "type": "Canvas", "fields": { "renderMode": "ScreenSpaceOverlay", "sortingOrder": 7 } },
        { "type": "CanvasScaler", "fields": { "referenceResolution": [1440, 2560], "matchWidthOrHeight": 1 } } ],
      "children": [
        { "name": "Panel",
          "components": [
            { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
            { "type": "CanvasGroup", "fields": { "alpha": 0.5, "interactable": false, "blocksRaycasts": false } } ],
          "children": [
            { "name": "Play",
              "components": [
                { "type": "RectTransform", "fields": { "sizeDelta": [300, 120] } },
                { "type": "Image", "fields": { "sprite": "Art/button.png", "type": "Filled", "fillMethod": "Horizontal",
                                              "fillOrigin": 1, "fillAmount": 0.25, "color": "#FF8000", "grey": true } },
                { "type": "Button", "fields": { "interactable": false, "transition": "None", "targetGraphic": "Panel/Play/Label" } } ],
              "children": [
                { "name": "Label",
                  "components": [
                    { "type": "RectTransform", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
                    { "type": "Text", "fields": { "text": "Play", "fontSize": 48, "bold": true, "alignment": "MiddleCenter",
                                                 "horizontalOverflow": "Overflow", "verticalOverflow": "Overflow",
                                                 "letterSpacing": 2, "lineSpacing": 1.5, "raycastTarget": false } } ] } ] },
            { "name": "List",
              "components": [
                { "type": "RectTransform", "fields": { "sizeDelta": [400, 600] } },
                { "type": "RectMask" },
                { "type": "ScrollRect", "fields": { "content": "Panel/List/Content", "horizontal": false,
                                                   "movementType": "Clamped", "inertia": false, "decelerationRate": 0.2 } } ],
              "children": [
                { "name": "Content",
                  "components": [
                    { "type": "RectTransform", "fields": { "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1] } },
                    { "type": "VerticalLayoutGroup", "fields": { "padding": [1, 2, 3, 4], "spacing": 6, "childAlignment": "UpperCenter",
                                                                "childControlHeight": false, "childForceExpandHeight": false } },
                    { "type": "ContentSizeFitter", "fields": { "verticalFit": "PreferredSize" } } ],
                  "children": [
                    { "name": "Row", "components": [
                        { "type": "RectTransform" },
                        { "type": "LayoutElement", "fields": { "preferredHeight": 80, "flexibleWidth": 2, "ignoreLayout": false } } ] } ] } ] },
            { "name": "Grid",
              "components": [
                { "type": "RectTransform" },
                { "type": "GridLayoutGroup", "fields": { "cellSize": [64, 32], "spacing": [4, 8], "startCorner": "LowerRight",
                                                        "startAxis": "Vertical", "constraint": "FixedColumnCount", "constraintCount": 3 } } ] },
            { "name": "Input",
              "components": [
                { "type": "RectTransform" },
                { "type": "InputField", "fields": { "textComponent": "Panel/Play/Label", "characterLimit": 4,
                                                   "contentType": "IntegerNumber", "text": "12a345" } } ] },
            { "name": "Avatar",
              "components": [
                { "type": "RectTransform" },
                { "type": "RawImage", "fields": { "texture": "Art/button.png", "uvRect": [0, 0, 0.5, 1] } } ] } ] } ] })");
    // Must exist before Instantiate, since the messages of interest are logged during that call.
    LogCapture log;
    // Without a parent the prefab becomes a root object; the last argument is the name used in log
    // messages.
    SceneObject* root = Prefab::Instantiate(tree, nullptr, "panel.prefab");
    ASSERT_NE(root, nullptr);
    // A field that cannot be read would leave a message, so an empty log is part of the result.
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front().Text;

    auto* canvas = root->GetComponent<Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->GetSortingOrder(), 7);
    EXPECT_FLOAT_EQ(root->GetComponent<CanvasScaler>()->MatchWidthOrHeight, 1.0f);

    // Find takes the same kind of path as the references in the prefab, starting below the root.
    auto* group = root->Find("Panel")->GetComponent<CanvasGroup>();
    EXPECT_FLOAT_EQ(group->Alpha, 0.5f);
    EXPECT_FALSE(group->Interactable);
    EXPECT_FALSE(group->BlocksRaycasts);

    SceneObject* play = root->Find("Panel/Play");
    auto* image = play->GetComponent<UIImage>();
    ASSERT_NE(image, nullptr);
    ASSERT_NE(image->GetSprite(), nullptr);
    // The size shows that the sprite really came from the picture written in SetUp.
    EXPECT_EQ(image->GetSprite()->GetPixelSize(), (Vec2{40, 20}));
    // Inside "fields", "type" sets how the image is drawn; the "type" beside "fields" names the
    // component.
    EXPECT_EQ(image->ImageType, UIImage::Type::Filled);
    EXPECT_EQ(image->Fill, UIImage::FillMethod::Horizontal);
    EXPECT_EQ(image->FillOrigin, 1);
    EXPECT_FLOAT_EQ(image->GetFillAmount(), 0.25f);
    // The green part of "#FF8000" is hex 80, which is 128 of 255, or about 0.502.
    EXPECT_NEAR(image->GetColor().g, 128.0f / 255.0f, 1e-4f);
    EXPECT_TRUE(image->IsGrey());
    auto* button = play->GetComponent<Button>();
    EXPECT_FALSE(button->Interactable);
    EXPECT_EQ(button->TransitionMode, Button::Transition::None);
    auto* label = root->Find("Panel/Play/Label")->GetComponent<Text>();
    // The target is the label given in the prefab, not the image on the button's own object.
    EXPECT_EQ(button->TargetGraphic.Get(), label);

    // The input field below also refers to this label and holds "1234", yet the label still shows
    // its own text right after Instantiate. This check therefore has to stay ahead of the canvas
    // update.
    EXPECT_EQ(label->GetText(), "Play");
    EXPECT_FLOAT_EQ(label->GetFontSize(), 48.0f);
    EXPECT_TRUE(label->IsBold());
    EXPECT_EQ(label->GetAlignment(), TextAnchor::MiddleCenter);
    EXPECT_EQ(label->GetHorizontalOverflow(), HorizontalOverflow::Overflow);
    EXPECT_EQ(label->GetVerticalOverflow(), VerticalOverflow::Overflow);
    EXPECT_FLOAT_EQ(label->GetLetterSpacing(), 2.0f);
    EXPECT_FLOAT_EQ(label->GetLineSpacing(), 1.5f);
    EXPECT_FALSE(label->RaycastTarget);

    SceneObject* list = root->Find("Panel/List");
    EXPECT_NE(list->GetComponent<RectMask>(), nullptr);
    auto* scroll = list->GetComponent<ScrollRect>();
    // The reference's type decides what a path yields: the object's transform here, its Text
    // component for the button's target.
    EXPECT_EQ(scroll->Content.Get(), &root->Find("Panel/List/Content")->GetTransform());
    EXPECT_FALSE(scroll->Horizontal);
    EXPECT_EQ(scroll->Movement, ScrollRect::MovementType::Clamped);
    EXPECT_FALSE(scroll->Inertia);
    EXPECT_FLOAT_EQ(scroll->DecelerationRate, 0.2f);

    SceneObject* content = root->Find("Panel/List/Content");
    auto* vertical = content->GetComponent<VerticalLayoutGroup>();
    // The array is read as left, right, top, bottom; checking the first and the last entry shows
    // the order.
    EXPECT_FLOAT_EQ(vertical->Padding.Left, 1.0f);
    EXPECT_FLOAT_EQ(vertical->Padding.Bottom, 4.0f);
    EXPECT_FLOAT_EQ(vertical->Spacing, 6.0f);
    EXPECT_EQ(vertical->ChildAlignment, LayoutGroup::Alignment::UpperCenter);
    EXPECT_FALSE(vertical->ChildControlHeight);
    EXPECT_EQ(content->GetComponent<ContentSizeFitter>()->VerticalFit, ContentSizeFitter::FitMode::PreferredSize);
    auto* element = root->Find("Panel/List/Content/Row")->GetComponent<LayoutElement>();
    EXPECT_FLOAT_EQ(element->PreferredHeight, 80.0f);
    // Set to 2 in the prefab, next to a preferred height; the minimum sizes are not mentioned
    // there and are not checked.
    EXPECT_FLOAT_EQ(element->FlexibleWidth, 2.0f);

    auto* grid = root->Find("Panel/Grid")->GetComponent<GridLayoutGroup>();
    EXPECT_EQ(grid->CellSize, (Vec2{64, 32}));
    EXPECT_EQ(grid->Spacing, (Vec2{4, 8}));
    EXPECT_EQ(grid->StartCorner, GridLayoutGroup::Corner::LowerRight);
    EXPECT_EQ(grid->StartAxis, GridLayoutGroup::Axis::Vertical);
    EXPECT_EQ(grid->GridConstraint, GridLayoutGroup::Constraint::FixedColumnCount);
    EXPECT_EQ(grid->ConstraintCount, 3);

    auto* input = root->Find("Panel/Input")->GetComponent<InputField>();
    // Two components may refer to the same object: this is also the button's target.
    EXPECT_EQ(input->TextComponent.Get(), label);
    EXPECT_EQ(input->CharacterLimit, 4);
    EXPECT_EQ(input->Content, InputField::ContentType::IntegerNumber);
    // Text from a prefab goes through the same rules as typed text: the integer filter drops the
    // "a" from "12a345", and the limit of 4 cuts "12345" to "1234".
    EXPECT_EQ(input->GetText(), "1234");

    auto* raw = root->Find("Panel/Avatar")->GetComponent<RawImage>();
    ASSERT_NE(raw->GetTexture(), nullptr);
    // A raw image takes the picture as a texture, without a sprite, from the same relative path.
    EXPECT_EQ(raw->GetTexture()->Width(), 40);
    // The four numbers are x, y, width and height, so this shows the left half of the picture.
    EXPECT_FLOAT_EQ(raw->UvRect.width, 0.5f);

    // Laid out: the list's content grew to its row, which keeps its own 100 units of height because
    // the group does not control heights (3 + 100 + 4).
    UiModule::UpdateCanvases();
    // The row's preferred height of 80 therefore plays no part. The cast to a reference throws if
    // the object has a plain transform, so a wrong type cannot go unnoticed.
    EXPECT_FLOAT_EQ(dynamic_cast<RectTransform&>(content->GetTransform()).GetSize().y, 107.0f);
}

TEST_F(PrefabFields, UnknownNamesAreLoggedAndLeaveTheValue)
{
    // Holds three values that cannot be used: an unknown name for "type", a number that fits no
    // fill method, and an unknown match mode.
    const auto tree = nlohmann::ordered_json::parse(R"({
      "name": "Label",
      "components": [
        { "type": "RectTransform" },
        { "type": "Image", "fields": { "type": "Tiled", "fillMethod": 9 } },
        { "type": "CanvasScaler", "fields": { "screenMatchMode": "Stretch" } } ] })");
    LogCapture log;
    // A bad field does not stop the build: the object and its components are still created.
    SceneObject* root = Prefab::Instantiate(tree, nullptr, "bad.prefab");
    ASSERT_NE(root, nullptr);
    // Each rejected field keeps the value the component was created with, so these three lines
    // also pin down the defaults.
    EXPECT_EQ(root->GetComponent<UIImage>()->ImageType, UIImage::Type::Simple);
    EXPECT_EQ(root->GetComponent<UIImage>()->Fill, UIImage::FillMethod::Radial360);
    EXPECT_EQ(root->GetComponent<CanvasScaler>()->ScreenMatchMode, CanvasScaler::MatchMode::MatchWidthOrHeight);
    // One message for each bad value. This is an ASSERT because the lines below index into the
    // list, which would be invalid if it were empty.
    ASSERT_EQ(log.Messages().size(), 3u);
    // Messages follow the order of the fields in the text, so the first one is about the image's
    // "type" and quotes both the field and the value.
    EXPECT_NE(log.Messages()[0].Text.find("'type' has the unknown value 'Tiled'"), std::string::npos);
    // The name passed to Instantiate appears in the message, which lets a reader find the prefab
    // at fault.
    EXPECT_NE(log.Messages()[0].Text.find("bad.prefab"), std::string::npos);
}

} // namespace
