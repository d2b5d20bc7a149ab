// The ad provider of development builds and tests: fills requests by its settings and shows a test ad.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads/AdProvider.h"
#include "engine/ads/TestAdSettings.h"

namespace orbis
{

// What the full-screen test ad shows right now.
struct ShowingTestAd
{
    AdFormat Format = AdFormat::Interstitial;
    std::string AdUnitId;
    // Real seconds since it appeared, and the length of its video.
    double Elapsed = 0.0;
    double Duration = 0.0;
    // The close button is visible.
    bool CanClose = false;
    // A rewarded video has granted its reward.
    bool Rewarded = false;

    // Whole seconds left of the video (the countdown), 0 once it ended.
    int SecondsLeft() const;
};

// Loads finish after LoadSeconds; fill rate and failures follow the settings. A shown ad counts down its
// video; its close button appears after the skip time, a rewarded video grants its reward when its video
// ends, and closing hides it. Every result is queued and delivered on the main thread by Update, one
// frame after the call that caused it at the earliest.
class TestAdProvider final : public AdProvider
{
public:
    static constexpr int ERROR_NETWORK = 2;
    static constexpr int ERROR_NO_FILL = 3;
    static constexpr int ERROR_NOT_READY = 4;
    static constexpr int ERROR_SHOW_FAILED = 5;
    static constexpr int ERROR_ALREADY_SHOWING = 6;
    // The paid value an app-open impression reports, in micros of US dollars.
    static constexpr std::int64_t PAID_VALUE_MICROS = 1500;

    explicit TestAdProvider(TestAdSettings settings = {});
    // Loads still pending never end: their handlers, which own their ads until a load ends, are dropped.
    ~TestAdProvider() override;

    void Initialize(std::function<void()> onComplete) override;
    void Load(const std::shared_ptr<AdInstance>& ad, const AdRequest& request) override;
    void Show(const std::shared_ptr<AdInstance>& ad) override;
    // True while an ad is on screen, and until the next Update after it closed (the rest of the frame in
    // which its close button was pressed).
    bool IsShowingFullScreenAd() const override { return m_Showing != nullptr || m_ClosedThisFrame; }

    // Advances loads and the ad on screen to the real time now, then delivers what is queued. The engine
    // module calls it once per frame.
    void Update(double realNow);

    // The ad on screen, if any.
    std::optional<ShowingTestAd> Showing() const;
    // Presses the close button; false when no ad shows or its button is not visible yet.
    bool PressClose();

    const TestAdSettings& Settings() const { return m_Settings; }
    // New settings take effect for the next loads and shows.
    void SetSettings(const TestAdSettings& settings);
    // Loads that have not ended yet.
    int PendingLoadCount() const { return static_cast<int>(m_Loads.size()); }

private:
    struct PendingLoad
    {
        std::weak_ptr<AdInstance> Ad;
        double ReadyAt = 0.0;
    };
    struct OnScreen
    {
        std::shared_ptr<AdInstance> Ad;
        double ShownAt = 0.0;
        double Duration = 0.0;
        double SkipAfter = 0.0;
        bool Rewarded = false;
    };

    // Queues a delivery for the next Update.
    void Post(std::function<void()> delivery);
    void FinishLoad(const std::shared_ptr<AdInstance>& ad);
    void Close();
    double Elapsed() const;

    TestAdSettings m_Settings;
    std::mt19937 m_Random;
    std::vector<PendingLoad> m_Loads;
    std::unique_ptr<OnScreen> m_Showing;
    std::vector<std::function<void()>> m_Queue;
    double m_Now = 0.0;
    bool m_ClosedThisFrame = false;
};

} // namespace orbis
