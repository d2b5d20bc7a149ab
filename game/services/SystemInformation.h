// What the game asks about the device before it uses the network.
#pragma once

namespace vorta
{

// Static device checks.
class SystemInformation final
{
public:
    // True when the device reports any network connection (mobile data or local network).
    static bool IsNetReachable();
};

} // namespace vorta
