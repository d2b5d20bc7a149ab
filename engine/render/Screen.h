// The size of the screen the game draws to, in pixels, as the render module last saw it.
#pragma once

#include "engine/core/Rect.h"
#include "engine/core/Vector.h"

namespace orbis
{

// Screen pixels have their origin in the lower-left corner and y growing upwards (pointer positions,
// Camera::WorldToScreenPoint). Without a window the screen keeps its default portrait size.
// With a largest view aspect set (a portrait game in a square or landscape window), the screen the game
// sees is the view: the window's full height and at most that aspect's width, centred in the window. The
// render module fills the window's sides with a backdrop and input maps window points into the view.
class Screen final
{
public:
    static constexpr int DEFAULT_WIDTH = 720;
    static constexpr int DEFAULT_HEIGHT = 1280;
    // No largest aspect: the view is the whole window.
    static constexpr float ANY_ASPECT = 0.0f;

    static int Width() { return s_Width; }
    static int Height() { return s_Height; }
    static Vec2 Size() { return {static_cast<float>(s_Width), static_cast<float>(s_Height)}; }
    // Drawable pixels per window point (2 on a high-DPI display, 1 elsewhere).
    static float PixelsPerPoint() { return s_PixelsPerPoint; }
    // The part of the screen not covered by notches and system bars (the whole screen on the desktop).
    static Rect SafeArea() { return s_SafeArea; }

    // The window's drawable size in pixels (the view's size unless the view is narrower).
    static int WindowWidth() { return s_WindowWidth; }
    static int WindowHeight() { return s_WindowHeight; }
    // The view inside the window's drawable, in window pixels (origin lower-left).
    static Rect ViewInWindow() { return s_ViewInWindow; }
    // True when the view leaves bands of the window uncovered.
    static bool IsLetterboxed() { return s_Width != s_WindowWidth || s_Height != s_WindowHeight; }

    // Set by the render module when the window or its drawable size changes (and by tests): the window's
    // drawable size; the view follows from it.
    static void SetSize(int width, int height, float pixelsPerPoint = 1.0f);
    // The largest width / height of the view (ANY_ASPECT: the whole window); set by the game at start.
    static void SetMaxViewAspect(float aspect);
    static float MaxViewAspect() { return s_MaxViewAspect; }
    static void SetSafeArea(Rect area) { s_SafeArea = area; }
    // Back to the default size (a test, the render module shutting down).
    static void Reset();

private:
    // Places the view in the window by the largest aspect.
    static void UpdateView();

    static inline int s_WindowWidth = DEFAULT_WIDTH;
    static inline int s_WindowHeight = DEFAULT_HEIGHT;
    static inline float s_MaxViewAspect = ANY_ASPECT;
    static inline Rect s_ViewInWindow{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
    static inline int s_Width = DEFAULT_WIDTH;
    static inline int s_Height = DEFAULT_HEIGHT;
    static inline float s_PixelsPerPoint = 1.0f;
    static inline Rect s_SafeArea{0.0f, 0.0f, static_cast<float>(DEFAULT_WIDTH), static_cast<float>(DEFAULT_HEIGHT)};
};

} // namespace orbis
