// The engine module that opens the audio device at start-up and closes it at shutdown.
#pragma once

#include "engine/core/Engine.h"

namespace orbis
{

// Add it to the engine at boot. Opening falls back to the silent dummy driver when there is no
// sound card, so the engine always goes on (see AudioDevice).
class AudioModule final : public EngineModule
{
public:
    AudioModule();
    // True when the device opened (with a real or the dummy driver).
    bool IsOpen() const;
    void Shutdown() override;
};

} // namespace orbis
