// Draws the test provider's full-screen ad over everything and turns taps on its close button into a close.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/core/Rect.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/input/PointerRaycaster.h"
#include "engine/render/DrawQueue.h"
#include "engine/text/TextLayout.h"

namespace orbis
{

class TestAdProvider;
struct ShowingTestAd;

// A screen-space overlay (render module draw source) on the topmost sorting layer: a dark backdrop, a
// "Test ad" card with the format, the ad unit and the countdown, a progress bar, and the close button once
// it may be pressed. While an ad shows, it is also the input module's first raycaster: every tap lands on
// the ad (the game underneath gets none) and a click on the close button closes it. The click targets are
// two scene objects kept across scene loads, "TestAdOverlay/Backdrop" and "TestAdOverlay/Close", made when
// the first ad shows. Main thread only.
class TestAdView final : public DrawSource, public Renderable, public PointerRaycaster
{
public:
    // Name of the sorting layer kept above every other one.
    static constexpr const char* SORTING_LAYER = "TestAdOverlay";
    // Name of the scene object holding the click targets.
    static constexpr const char* OBJECT_NAME = "TestAdOverlay";
    // Raycast priority: above every other raycaster.
    static constexpr int RAYCAST_PRIORITY = 1 << 30;

    explicit TestAdView(TestAdProvider& provider);
    ~TestAdView() override;
    TestAdView(const TestAdView&) = delete;
    TestAdView& operator=(const TestAdView&) = delete;

    // Screen rectangles (pixels, origin lower-left) of the card and the close button for a screen size.
    static Rect CardRect(float screenWidth, float screenHeight);
    static Rect CloseButtonRect(float screenWidth, float screenHeight);
    // The close button of the current screen.
    static Rect CloseButtonRect();

    // A tap at a screen point: on the close button of an ad that may be closed, closes it. True when the
    // tap hit the button.
    bool HandleTap(Vec2 screenPoint);

    // The ad's click target under the point while an ad shows: the close button (once visible) or the
    // backdrop; nothing when no ad shows.
    std::optional<RaycastHit> Raycast(Vec2 screenPosition) override;

    // The texts the card shows for an ad (title, format line, countdown line).
    static std::string FormatLine(const ShowingTestAd& ad);
    static std::string CountdownLine(const ShowingTestAd& ad);

    void CollectOverlayItems(DrawQueue& queue) override;
    void Draw(RenderContext& context) override;

private:
    void DrawText(RenderContext& context, const std::string& text, const Rect& box, float fontSize, bool bold,
                  Color color);

    // Makes the click targets when they are missing (a new engine, a first ad).
    void EnsureTargets();

    TestAdProvider* m_Provider;
    std::map<std::string, TextLayoutResult> m_Layouts;
    Ref<SceneObject> m_Backdrop;
    Ref<SceneObject> m_Close;
};

} // namespace orbis
