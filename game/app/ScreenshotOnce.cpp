#include "game/app/ScreenshotOnce.h"

#include "engine/log/Log.h"
#include "engine/render/RenderModule.h"
#include "engine/time/Time.h"

namespace vorta
{

ScreenshotOnce::ScreenshotOnce(orbis::Engine& engine, std::string path, double afterSeconds)
    : m_Engine(engine), m_Path(std::move(path)), m_After(afterSeconds)
{
}

void ScreenshotOnce::EndFrame()
{
    if (m_Requested)
    {
        // The render module saved the frame at the end of this frame; the run is over.
        m_Engine.RequestQuit();
        return;
    }
    if (orbis::Time::GameTime() + 1e-9 < m_After)
    {
        return;
    }
    auto* render = orbis::RenderModule::Instance();
    if (render == nullptr)
    {
        orbis::Log::Error("Screenshot '" + m_Path + "' cannot be taken: the game runs without a renderer");
        m_Engine.RequestQuit();
        return;
    }
    render->RequestScreenshot(m_Path);
    m_Requested = true;
}

} // namespace vorta
