// A component that plays audio clips: one main clip with volume and loop, plus layered one-shots.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace orbis
{

class AudioClip;

// Plays its clip on one voice (Play restarts it, Stop ends it) and any number of one-shot sounds
// layered over it. Pitch is kept as a value for the game to read; the mixer plays every clip at its
// own pitch. Scene files give: "clip" (a path under the shipped-data folder, e.g. "Audio/click.wav"),
// "volume", "pitch", "loop", "playOnAwake" (registered by RegisterAudioComponents).
class AudioSource final : public Component
{
public:
    const std::shared_ptr<AudioClip>& GetClip() const { return m_Clip; }
    // Changing the clip stops the main voice (one-shots play on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    float GetVolume() const { return m_Volume; }
    // Volume in 0..1; applies at once to everything this source plays.
    void SetVolume(float volume);
    float GetPitch() const { return m_Pitch; }
    void SetPitch(float pitch) { m_Pitch = pitch; }
    bool GetLoop() const { return m_Loop; }
    // Takes effect at the next Play.
    void SetLoop(bool loop) { m_Loop = loop; }
    bool GetPlayOnAwake() const { return m_PlayOnAwake; }
    // Plays the clip each time the source becomes active and enabled.
    void SetPlayOnAwake(bool playOnAwake) { m_PlayOnAwake = playOnAwake; }

    // Plays the clip from its start, cutting off the clip this source was playing.
    void Play();
    // Plays a clip once at volume × volumeScale over whatever this source plays.
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1.0f);
    // Stops the main clip and every one-shot of this source.
    void Stop();
    // True while the main clip or a one-shot of this source is sounding.
    bool IsPlaying() const;
    // Number of this source's voices sounding now (the main clip and each one-shot).
    int PlayingVoiceCount() const;

    void ReadFields(FieldReader& fields) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct OneShot
    {
        AudioVoice Voice;
        float VolumeScale = 1.0f;
        // Keeps the samples alive while they are heard.
        std::shared_ptr<AudioClip> Clip;
    };
    void PruneOneShots();

    std::shared_ptr<AudioClip> m_Clip;
    float m_Volume = 1.0f;
    float m_Pitch = 1.0f;
    bool m_Loop = false;
    bool m_PlayOnAwake = true;
    AudioVoice m_Voice;
    std::shared_ptr<AudioClip> m_VoiceClip;
    std::vector<OneShot> m_OneShots;
};

} // namespace orbis
