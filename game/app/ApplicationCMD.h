// The message names of the message bus.
#pragma once

namespace vorta
{

// Every message name starts with BASE.
struct ApplicationCMD final
{
    // Prefix of every message name.
    static constexpr const char* BASE = "ApplicationCMD_";
    // Kills the running bomb animation.
    static constexpr const char* BOMB_ANIMATION_KILL = "ApplicationCMD_BOMB_ANIMATION_KILL";
};

} // namespace vorta
