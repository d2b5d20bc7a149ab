// The SDK manager called last in the start-up, with its frame-rate meter.
#pragma once

#include <array>

#include "game/app/SingletonObject.h"

namespace vorta
{

// Kept for the whole run. The game itself starts no analytics, attribution, social or crash-reporting SDK;
// InitSDK only stops the frame-rate meter. The meter holds FPS_ARRAY_LENGTH samples but nothing in the game
// starts it, and no per-frame step measures anything.
class SDKManager final : public SingletonObject<SDKManager>
{
public:
    static constexpr int FPS_ARRAY_LENGTH = 5;
    // Every meter slot holds this at the meter's start.
    static constexpr int START_FPS = 60;

    // True at creation.
    bool IsFirstLoading = true;

    // The last step of the start-up: stops the frame-rate meter.
    void InitSDK();
    // Fills every meter slot with 60 and starts the meter.
    void StartCalculateFPS();
    void EndCalculateFPS();

    bool IsCalculatingFPS() const { return m_IsRunning; }
    const std::array<int, FPS_ARRAY_LENGTH>& GetFpsArray() const { return m_FpsArray; }
    int GetFpsIndex() const { return m_FpsIndex; }
    float GetLastUpdateTime() const { return m_LastUpdateTime; }
    // Results of SDK start-ups this game does not perform (0).
    int GetAttributionStatus() const { return m_AttributionStatus; }
    int GetSocialStatus() const { return m_SocialStatus; }

private:
    int m_AttributionStatus = 0;
    int m_SocialStatus = 0;
    bool m_IsRunning = false;
    int m_Frames = 0;
    float m_LastUpdateTime = 0.0f;
    std::array<int, FPS_ARRAY_LENGTH> m_FpsArray{};
    int m_FpsIndex = 0;
};

} // namespace vorta
