// Takes one screenshot after a given time of game time, then asks the engine to quit.
#pragma once

#include <string>

#include "engine/core/Engine.h"

namespace vorta
{

// The --screenshot FILE --after SECONDS option. Add it after the render module.
class ScreenshotOnce final : public orbis::EngineModule
{
public:
    ScreenshotOnce(orbis::Engine& engine, std::string path, double afterSeconds);
    void EndFrame() override;

private:
    orbis::Engine& m_Engine;
    std::string m_Path;
    double m_After;
    bool m_Requested = false;
};

} // namespace vorta
