/*
 * Supplies the constants known only at run time: folders come from the platform layer, service
 * identifiers and the log address from the build settings. Nothing is cached here, so each call
 * asks the engine again.
 */
#include "game/app/Constants.h"

#include "engine/platform/BuildSettings.h"
#include "engine/platform/Platform.h"

namespace vorta
{

namespace
{
// Needs its leading slash: AssetsBundlePath appends it straight to the folder path, and adds no
// separator of its own.
constexpr const char* BUNDLE_ROOT = "/Bundle/UI";
}

std::string Constants::DATA_PATH() { return orbis::Platform::PersistentDataPath(); }

std::string Constants::AssetsBundlePath() { return orbis::Platform::StreamingAssetsPath() + BUNDLE_ROOT; }

std::string Constants::RewardedAdUnitId() { return orbis::BuildSettings::Get(orbis::BuildSettings::AD_UNIT_REWARDED); }

std::string Constants::InterstitialAdUnitId()
{
    return orbis::BuildSettings::Get(orbis::BuildSettings::AD_UNIT_INTERSTITIAL);
}

std::string Constants::AppOpenAdUnitId() { return orbis::BuildSettings::Get(orbis::BuildSettings::AD_UNIT_APP_OPEN); }

std::string Constants::AdSdkKey() { return orbis::BuildSettings::Get(orbis::BuildSettings::AD_SDK_KEY); }

std::string Constants::AttributionAppToken()
{
    return orbis::BuildSettings::Get(orbis::BuildSettings::ATTRIBUTION_APP_TOKEN);
}

std::string Constants::LogServerUrl() { return orbis::BuildSettings::Get(orbis::BuildSettings::LOG_SERVER_URL); }

} // namespace vorta
