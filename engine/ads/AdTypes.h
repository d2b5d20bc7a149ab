// The small value types of the advertising interface: formats, requests, errors, rewards, paid values.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbis
{

// The full-screen ad formats the game uses.
enum class AdFormat
{
    Interstitial,
    Rewarded,
    AppOpen,
};

// "Interstitial", "Rewarded", "AppOpen".
const char* AdFormatName(AdFormat format);

// Orientation an app-open ad is requested for.
enum class AdOrientation
{
    Portrait,
    Landscape,
};

// The application moved to the background or came back (the numbers are the game's).
enum class AppState
{
    Background = 0,
    Foreground = 1,
};

// What an ad is requested with; the game always sends the default request.
struct AdRequest
{
    std::vector<std::string> Keywords;
};

// Why a load or a show failed.
struct AdError
{
    int Code = 0;
    std::string Message;
};

// The reward of a rewarded video.
struct AdReward
{
    std::string Type;
    double Amount = 0.0;
};

// The revenue an ad earned, as the network reports it (Value in micros of the currency).
struct AdValue
{
    std::string CurrencyCode;
    std::int64_t Value = 0;
    int Precision = 0;
};

} // namespace orbis
