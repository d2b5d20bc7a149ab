// The audio service: sound effects on one channel, music on another, and the player's two switches.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"
#include "game/res/AudioDefine.h"
#include "game/res/AudioSet.h"

namespace vorta
{

// Kept for the whole run; placed in the start scene with its two audio sources. Effects either restart
// the one effect channel (PlaySound) or layer over it (PlayMultiSound); music plays on its own channel.
// The switches live in the stored settings under "sound" and "music" (1 on, 0 off; missing means on).
// Scene fields: "SoundAudio" and "MusicAudio" (paths of AudioSource objects) and "AudioTable" (the
// built-in resource holding the audio table, "Config/AudioSet" by default).
class AudioManager final : public SingletonObject<AudioManager>
{
public:
    // The built-in resource the table is read from when the scene names none.
    static constexpr const char* DEFAULT_AUDIO_TABLE = "Config/AudioSet";
    // Sub-folder of StreamingAssets (the clips the build synthesises) and of the shipped data (authored
    // clips) where clip files are looked up, in that order.
    static constexpr const char* AUDIO_FOLDER = "Audio";

    // The effect channel and the music channel.
    orbis::Ref<orbis::AudioSource> SoundAudio;
    orbis::Ref<orbis::AudioSource> MusicAudio;

    // Reads the audio table (unless one was given with SetAudioResource) and builds the effect and
    // music maps; a second entry of the same type is an authoring error and is left out.
    void InitializeAudios();
    // Reads the sound and music switches from the stored settings.
    void InitializeAudioSetting();

    // Plays an effect on the effect channel, cutting off the one playing there.
    void PlaySound(AudioDefine sound, bool isLoop = false);
    // Plays an effect once, layered over whatever plays; pos is not used.
    void PlayMultiSound(AudioDefine sound, orbis::Vec3 pos = {});
    // Puts a track on the music channel (also while music is off) and plays it when music is on.
    void PlayMusic(MusicDefine music, bool isLoop = true);
    // Stops the music channel; it keeps its track.
    void StopMusic();
    // Plays the music channel's track, if it holds one.
    void PlayCurrentMusic();
    // The two switches of the settings list; each is stored and saved at once.
    void SetSound(bool isSoundOn);
    void SetMusic(bool isOn);
    bool IsSoundOn() const { return m_IsSoundOn; }
    bool IsMusicOn() const { return m_IsMusicOn; }
    // Gem and coin sounds: the cost sound when the player spends (user true), the gain sound otherwise.
    void PlayCurrencyAudio(CurrencyType currencyType, AudioDefine audioDefine, bool user);
    // Empties the effect channel and stops it.
    void StopSound();
    // Empties the music channel: nothing plays until the next PlayMusic.
    void StopAllMusic();
    // Moves the music channel's volume to value over time seconds.
    void ChangeMusicAudioVolume(float value, float time);
    // Queues an effect when sound is on and the effect is known; nothing plays from this queue.
    void PlaySoundInQueue(AudioDefine sound, bool isLoop);

    // Uses this table instead of reading the scene's (tests, tools); call before InitializeAudios.
    void SetAudioResource(AudioSet table);
    const AudioSet& GetAudioResource() const { return m_AudioResource; }
    // The effect or track entry, or nullptr when the table has none.
    const CustomAudio* FindSound(AudioDefine sound) const;
    const CustomMusic* FindMusic(MusicDefine music) const;
    std::size_t QueuedSoundCount() const { return m_SoundQueue.size(); }

    void ReadFields(orbis::FieldReader& fields) override;

private:
    AudioSet m_AudioResource;
    bool m_HasAudioResource = false;
    std::string m_AudioTable = DEFAULT_AUDIO_TABLE;
    std::map<AudioDefine, CustomAudio> m_SoundClips;
    std::map<MusicDefine, CustomMusic> m_MusicClips;
    std::deque<AudioDefine> m_SoundQueue;
    bool m_IsSoundOn = true;
    bool m_IsMusicOn = true;
};

} // namespace vorta
