// Saves what the render module drew last: the frame read back from its render target, as a PNG.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace orbis::testing
{

// Screenshots of the live render module (RenderModule::Instance). Use them after a frame was drawn;
// RenderModule::RequestScreenshot takes one at the end of the next frame instead.
class Screenshot final
{
public:
    // The last drawn frame, or nothing (logged) without a render module or a drawn frame.
    static std::optional<Image> Capture();
    // Captures and writes a PNG file. False (logged) on failure.
    static bool SaveToFile(const std::string& path);
};

} // namespace orbis::testing
