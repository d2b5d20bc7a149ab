/*
 * Reads the last frame back through the live render module and can write it out as a PNG.
 * SaveToFile builds on Capture, so a missing module or unreadable frame ends both.
 */
#include "engine/testing/Screenshot.h"

#include "engine/log/Log.h"
#include "engine/render/RenderModule.h"

namespace orbis::testing
{

std::optional<Image> Screenshot::Capture()
{
    RenderModule* module = RenderModule::Instance();
    if (module == nullptr)
    {
        Log::Error("Screenshot: there is no render module to read a frame from");
        return std::nullopt;
    }
    Image frame;
    if (!module->CaptureFrame(frame))
    {
        return std::nullopt;
    }
    return frame;
}

bool Screenshot::SaveToFile(const std::string& path)
{
    std::optional<Image> frame = Capture();
    if (!frame)
    {
        return false;
    }
    if (!frame->SavePng(path))
    {
        return false;
    }
    // Reached only after SavePng succeeded, so this log line marks a written file.
    Log::Info("Screenshot: saved '" + path + "'");
    return true;
}

} // namespace orbis::testing
