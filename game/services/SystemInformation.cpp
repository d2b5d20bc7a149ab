/*
 * Passes the network check on to the engine's device information.
 */
#include "game/services/SystemInformation.h"

#include "engine/platform/DeviceInfo.h"

namespace vorta
{

bool SystemInformation::IsNetReachable()
{
    return orbis::DeviceInfo::IsNetReachable();
}

} // namespace vorta
