// Registers the audio components under the type names scene and prefab files use.
#pragma once

namespace orbis
{

// "AudioSource". Safe to call more than once.
void RegisterAudioComponents();

} // namespace orbis
