/*
 * Switches the frame-rate meter on and off; starting resets its samples and counters, while
 * stopping leaves the last values readable.
 */
#include "game/services/SDKManager.h"

#include "engine/time/Time.h"

namespace vorta
{

void SDKManager::InitSDK()
{
    m_IsRunning = false;
}

void SDKManager::StartCalculateFPS()
{
    m_FpsArray.fill(START_FPS);
    m_IsRunning = true;
    m_FpsIndex = 0;
    m_Frames = 0;
    m_LastUpdateTime = static_cast<float>(orbis::Time::RealtimeSinceStartup());
}

void SDKManager::EndCalculateFPS()
{
    m_IsRunning = false;
}

} // namespace vorta
