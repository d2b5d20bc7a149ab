/*
 * Maps each ad format to a fixed name, with "Unknown" for a value outside the enum.
 */
#include "engine/ads/AdTypes.h"

namespace orbis
{

const char* AdFormatName(AdFormat format)
{
    switch (format)
    {
    case AdFormat::Interstitial:
        return "Interstitial";
    case AdFormat::Rewarded:
        return "Rewarded";
    case AdFormat::AppOpen:
        return "AppOpen";
    }
    return "Unknown";
}

} // namespace orbis
