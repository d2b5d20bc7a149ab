/*
 * Looks up the mediation SDK's key and ad units in the build settings on every call and keeps no
 * copy; the unit keys are this class's own constants.
 */
#include "game/services/MyStyle.h"

#include "engine/platform/BuildSettings.h"

namespace vorta
{

std::string MyStyle::MediationSdkKey()
{
    return orbis::BuildSettings::Get(orbis::BuildSettings::AD_SDK_KEY);
}

std::string MyStyle::MediationBannerUnit()
{
    return orbis::BuildSettings::Get(MEDIATION_BANNER_UNIT_KEY);
}

std::string MyStyle::MediationRewardedUnit()
{
    return orbis::BuildSettings::Get(MEDIATION_REWARDED_UNIT_KEY);
}

std::string MyStyle::MediationInterstitialUnit()
{
    return orbis::BuildSettings::Get(MEDIATION_INTERSTITIAL_UNIT_KEY);
}

} // namespace vorta
