// A test engine on a virtual clock with 60 frames per second.
#pragma once

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace orbis::testing_support
{

// Owns an engine whose time only moves by whole frames of FRAME seconds.
class TestEngine
{
public:
    static constexpr double FRAME = 1.0 / 60.0;

    explicit TestEngine(std::string assets = {})
    {
        auto clock = std::make_unique<VirtualClock>(FRAME);
        m_Clock = clock.get();
        Time::SetClock(std::move(clock));
        m_Engine = std::make_unique<Engine>(EngineConfig{std::move(assets), 60});
        m_Engine->Scenes().CreateScene("Test");
    }
    ~TestEngine()
    {
        m_Engine.reset();
        Time::SetClock(nullptr);
    }
    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            m_Engine->Tick();
        }
    }
    Engine& Get() { return *m_Engine; }
    VirtualClock& Clock() { return *m_Clock; }

private:
    VirtualClock* m_Clock = nullptr;
    std::unique_ptr<Engine> m_Engine;
};

} // namespace orbis::testing_support
