// The build's identity sent with every analytics event, and the mediation SDK's settings of the build.
#pragma once

#include <string>

namespace vorta
{

// Class-level values of the build.
class MyStyle final
{
public:
    // The "version" of every analytics event.
    static constexpr const char* GAME_VERSION = "0.5";
    // The "subversion" of every analytics event.
    static constexpr int BUNDLE_VERSION = 5;
    // The build date text.
    static constexpr const char* DATE = "2022-05-10 | 14:36";
    static constexpr bool HasAds = false;

    // Build-settings keys of the mediation SDK's banner, rewarded and interstitial units.
    static constexpr const char* MEDIATION_BANNER_UNIT_KEY = "MediationBannerUnit";
    static constexpr const char* MEDIATION_REWARDED_UNIT_KEY = "MediationRewardedUnit";
    static constexpr const char* MEDIATION_INTERSTITIAL_UNIT_KEY = "MediationInterstitialUnit";

    // The advertising mediation SDK's key (86 characters), a build setting.
    static std::string MediationSdkKey();
    // The mediation SDK's ad units (16 hexadecimal digits each), build settings; empty when the build has
    // none.
    static std::string MediationBannerUnit();
    static std::string MediationRewardedUnit();
    static std::string MediationInterstitialUnit();
};

} // namespace vorta
