/*
 * Polls the screen's safe area every frame and, when it differs from the stored one, turns it into
 * anchors on the object's own rectangle. Awake must find that rectangle before the first Refresh,
 * since applying an area without it changes no anchors.
 */
#include "game/ui/SafeArea.h"

#include <cstdio>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/log/Log.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"

namespace vorta
{

namespace
{
// A pixel value as the log shows it: whole numbers without a fraction.
std::string PixelText(float value)
{
    char text[32];
    // Six significant digits at most, which fits the buffer: 132.0 prints as 132 and 44.5 as 44.5.
    std::snprintf(text, sizeof(text), "%g", static_cast<double>(value));
    return text;
}
} // namespace

void SafeArea::Awake()
{
    Panel.Reset(GetComponent<orbis::RectTransform>());
    Refresh();
}

void SafeArea::Update() { Refresh(); }

void SafeArea::Refresh()
{
    const orbis::Rect area = orbis::Screen::SafeArea();
    if (area != LastSafeArea)
    {
        ApplySafeArea(area);
    }
}

void SafeArea::ApplySafeArea(const orbis::Rect& area)
{
    LastSafeArea = area;
    orbis::RectTransform* panel = Panel.Get();
    const float width = static_cast<float>(orbis::Screen::Width());
    const float height = static_cast<float>(orbis::Screen::Height());
    // The screen size is a divisor below, so zero must not get through.
    if (panel == nullptr || width <= 0.0f || height <= 0.0f)
    {
        return;
    }
    // Anchors are fractions of the parent. On a 1080 by 2400 screen, an area with y 100 and height
    // 2200 gives about 0.042 and 0.958 vertically.
    panel->SetAnchorMin({area.x / width, area.y / height});
    panel->SetAnchorMax({(area.x + area.width) / width, (area.y + area.height) / height});
    orbis::Log::Info("New safe area applied to " + GetName() + ": x=" + PixelText(area.x) + ", y=" +
                     PixelText(area.y) + ", w=" + PixelText(area.width) + ", h=" + PixelText(area.height) +
                     " on full extents w=" + std::to_string(orbis::Screen::Width()) +
                     ", h=" + std::to_string(orbis::Screen::Height()));
}

} // namespace vorta
