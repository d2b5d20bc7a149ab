/*
 * Ties the audio device to the engine's life: opened on construction, closed at engine shutdown.
 */
#include "engine/audio/AudioModule.h"

#include "engine/audio/AudioDevice.h"

namespace orbis
{

AudioModule::AudioModule() { AudioDevice::Instance().Open(); }

bool AudioModule::IsOpen() const { return AudioDevice::Instance().IsOpen(); }

void AudioModule::Shutdown() { AudioDevice::Instance().Close(); }

} // namespace orbis
