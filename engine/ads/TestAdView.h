// Draws the test provider's full-screen ad over everything and turns taps on its close button into a close.
#pragma once

#include <map>
#include <string>

#include "engine/core/Rect.h"
#include "engine/render/DrawQueue.h"
#include "engine/text/TextLayout.h"

namespace orbis
{

class TestAdProvider;
struct ShowingTestAd;

// A screen-space overlay (render module draw source) on the topmost sorting layer: a dark backdrop, a
// "Test ad" card with the format, the ad unit and the countdown, a progress bar, and the close button once
// it may be pressed. Listens to the platform's pointer events for taps on that button. Main thread only.
class TestAdView final : public DrawSource, public Renderable
{
public:
    // Name of the sorting layer kept above every other one.
    static constexpr const char* SORTING_LAYER = "TestAdOverlay";

    explicit TestAdView(TestAdProvider& provider);
    ~TestAdView() override;
    TestAdView(const TestAdView&) = delete;
    TestAdView& operator=(const TestAdView&) = delete;

    // Screen rectangles (pixels, origin lower-left) of the card and the close button for a screen size.
    static Rect CardRect(float screenWidth, float screenHeight);
    static Rect CloseButtonRect(float screenWidth, float screenHeight);
    // The close button of the current screen.
    static Rect CloseButtonRect();

    // A tap at a screen point: on the close button of an ad that may be closed, asks the provider to close
    // it. True when the tap hit the button.
    bool HandleTap(Vec2 screenPoint);

    // The texts the card shows for an ad (title, format line, countdown line).
    static std::string FormatLine(const ShowingTestAd& ad);
    static std::string CountdownLine(const ShowingTestAd& ad);

    void CollectOverlayItems(DrawQueue& queue) override;
    void Draw(RenderContext& context) override;

private:
    void DrawText(RenderContext& context, const std::string& text, const Rect& box, float fontSize, bool bold,
                  Color color);

    TestAdProvider* m_Provider;
    int m_EventListener = 0;
    std::map<std::string, TextLayoutResult> m_Layouts;
};

} // namespace orbis
