// How the test ad provider behaves: load time, fill rate, failures and the timing of its videos.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// All times are real seconds. The defaults fill every request after one second.
struct TestAdSettings
{
    // The environment variable a tester sets, for example VORTA_TEST_ADS="load=3,fill=0.5,failshow=1".
    static constexpr const char* ENVIRONMENT_VARIABLE = "VORTA_TEST_ADS";

    // How long a load takes.
    double LoadSeconds = 1.0;
    // Share of loads that get an ad (0..1); the others fail with "No fill".
    double FillRate = 1.0;
    // Every load fails with a network error.
    bool FailLoads = false;
    // Every show fails.
    bool FailShows = false;
    // Length of an interstitial and the time until its close button appears.
    double InterstitialSeconds = 5.0;
    double InterstitialSkipSeconds = 3.0;
    // Length of a rewarded video (its reward comes at the end) and the time until its close button appears
    // (closing earlier than the end forfeits the reward).
    double RewardedSeconds = 15.0;
    double RewardedSkipSeconds = 5.0;
    // Length of an app-open ad and the time until its close button appears.
    double AppOpenSeconds = 5.0;
    double AppOpenSkipSeconds = 0.0;
    // Close the ad by itself this long after its video ended (negative: wait for the close button), for
    // unattended runs.
    double AutoCloseSeconds = -1.0;
    // Seed of the fill-rate draws.
    std::uint32_t Seed = 1;

    // Reads "key=value" pairs separated by commas over these defaults: load, fill, failload, failshow,
    // interstitial, interstitialskip, rewarded, rewardedskip, appopen, appopenskip, autoclose, seed. None
    // (with the reason in error) for an unknown key or a value that does not read.
    static std::optional<TestAdSettings> Parse(std::string_view text, std::string* error = nullptr);
    // The settings of ENVIRONMENT_VARIABLE, or the defaults (a bad value is logged and ignored).
    static TestAdSettings FromEnvironment();
};

} // namespace orbis
