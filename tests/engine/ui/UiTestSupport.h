// Helpers for the UI tests: an engine on a virtual clock, a screen size and canvases built in code.
#pragma once

#include <string>

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/input/Input.h"
#include "engine/input/InputModule.h"
#include "engine/render/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UiModule.h"
#include "tests/engine/EngineFixture.h"

namespace orbis::testing_support
{

// A UI object under parent with a RectTransform placed by the anchored values.
inline RectTransform& MakeRect(const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot,
                               Vec2 anchoredPosition, Vec2 sizeDelta)
{
    SceneObject& object = SceneObject::Create(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.SetPlacement(anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    return rect;
}

// A centred UI object of the given size.
inline RectTransform& MakeRect(const std::string& name, Transform* parent, Vec2 size)
{
    return MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, size);
}

// An image filling a rectangle centred at a point of its parent, in one colour.
inline UIImage& MakeImage(const std::string& name, Transform* parent, Vec2 centre, Vec2 size, Color color = Color::White())
{
    RectTransform& rect = MakeRect(name, parent, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, centre, size);
    auto& image = rect.GetSceneObject().AddComponent<UIImage>();
    image.SetColor(color);
    return image;
}

// Owns a test engine and sets the screen size for its lifetime.
struct UiWorld
{
    TestEngine Engine;

    explicit UiWorld(int screenWidth = 1440, int screenHeight = 2560) { Screen::SetSize(screenWidth, screenHeight); }
    ~UiWorld()
    {
        Input::Reset();
        Screen::Reset();
    }

    // Adds the input and UI modules: injected pointers reach the UI from the next Tick on.
    void AddInputAndUi()
    {
        Input::Reset();
        Engine.Get().AddModule(std::make_unique<InputModule>());
        Engine.Get().AddModule(std::make_unique<UiModule>());
    }

    // An overlay canvas scaled against the 1440 x 2560 reference, matching the width (match 0).
    Canvas& MakeCanvas(const std::string& name = "Canvas", float match = 0.0f)
    {
        SceneObject& object = SceneObject::Create(name);
        object.AddComponent<RectTransform>();
        auto& canvas = object.AddComponent<Canvas>();
        auto& scaler = object.AddComponent<CanvasScaler>();
        scaler.MatchWidthOrHeight = match;
        UiModule::UpdateCanvases();
        return canvas;
    }
};

} // namespace orbis::testing_support
