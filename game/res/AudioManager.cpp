/*
 * Plays sound effects and music through two audio sources, looking up clip, volume and pitch in
 * maps built from the audio table. InitializeAudios must run before anything can be found, since
 * the play methods silently return for an entry missing from the maps. InitializeAudioSetting then
 * brings in the stored switches. Effects check their switch before they touch the channel, while
 * music prepares its channel first and checks afterwards. The music channel itself remembers the
 * current track, which is how switching music back on can resume it.
 */
#include "game/res/AudioManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/StoredSettings.h"
#include "engine/tween/Tween.h"
#include "game/app/Constants.h"

namespace vorta
{

namespace
{
constexpr int SWITCH_ON = 1;
constexpr int SWITCH_OFF = 0;

bool ReadSwitch(const char* key)
{
    // On unless the key exists and holds something other than 1.
    return !orbis::StoredSettings::HasKey(key) || orbis::StoredSettings::GetInt(key, SWITCH_ON) == SWITCH_ON;
}

void StoreSwitch(const char* key, bool on)
{
    orbis::StoredSettings::SetInt(key, on ? SWITCH_ON : SWITCH_OFF);
    orbis::StoredSettings::Save();
}
} // namespace

void AudioManager::ReadFields(orbis::FieldReader& fields)
{
    fields.ReadRef("SoundAudio", SoundAudio);
    fields.ReadRef("MusicAudio", MusicAudio);
    fields.Read("AudioTable", m_AudioTable);
}

void AudioManager::SetAudioResource(AudioSet table)
{
    m_AudioResource = std::move(table);
    // A flag, not an emptiness test, marks the table as given, so a deliberately empty table is
    // not replaced by the scene's resource.
    m_HasAudioResource = true;
}

void AudioManager::InitializeAudios()
{
    if (!m_HasAudioResource)
    {
        const std::vector<std::string> folders = {
            orbis::Platform::StreamingAssetsPath() + "/" + AUDIO_FOLDER,
            orbis::Platform::ShippedDataPath() + "/" + AUDIO_FOLDER,
        };
        m_AudioResource = AudioSet::LoadResource(m_AudioTable, folders);
        // Set even when the load came back empty. A later call therefore rebuilds the maps from
        // the table in hand and does not read the resource again.
        m_HasAudioResource = true;
    }
    m_SoundClips.clear();
    m_MusicClips.clear();
    for (const CustomAudio& entry : m_AudioResource.sounds)
    {
        // emplace leaves an existing key untouched, so the first entry wins: CloseUI listed at
        // volume 0.8 and then at 0.5 keeps 0.8.
        if (!m_SoundClips.emplace(entry.audioType, entry).second)
        {
            orbis::Log::Error("Audio table: the effect " + std::string(AudioDefineToName(entry.audioType)) +
                              " is listed twice; the second entry is left out");
        }
    }
    for (const CustomMusic& entry : m_AudioResource.musics)
    {
        if (!m_MusicClips.emplace(entry.audioType, entry).second)
        {
            orbis::Log::Error("Audio table: the music " + std::string(MusicDefineToName(entry.audioType)) +
                              " is listed twice; the second entry is left out");
        }
    }
    m_SoundQueue.clear();
}

void AudioManager::InitializeAudioSetting()
{
    m_IsSoundOn = ReadSwitch(Constants::SOUND_SETTING_PREF);
    m_IsMusicOn = ReadSwitch(Constants::MUSIC_SETTING_PREF);
    // A switch that is off silences music already playing; one that is on starts nothing here.
    if (!m_IsMusicOn)
    {
        if (auto* music = MusicAudio.Get())
        {
            music->Stop();
        }
    }
}

// The pointer leads into the map and stays valid until InitializeAudios clears it, so callers
// should not keep it across that call.
const CustomAudio* AudioManager::FindSound(AudioDefine sound) const
{
    auto it = m_SoundClips.find(sound);
    return it != m_SoundClips.end() ? &it->second : nullptr;
}

const CustomMusic* AudioManager::FindMusic(MusicDefine music) const
{
    auto it = m_MusicClips.find(music);
    return it != m_MusicClips.end() ? &it->second : nullptr;
}

void AudioManager::PlaySound(AudioDefine sound, bool isLoop)
{
    const CustomAudio* entry = FindSound(sound);
    orbis::AudioSource* channel = SoundAudio.Get();
    if (!m_IsSoundOn || entry == nullptr || channel == nullptr)
    {
        return;
    }
    // An entry whose clip failed to load still replaces the channel's clip, here with null, so the
    // previous effect is not repeated in its place.
    channel->SetClip(entry->clip);
    channel->SetVolume(entry->volume);
    channel->SetPitch(entry->pitch);
    channel->SetLoop(isLoop);
    // Play starts from the clip's beginning and cuts off what the channel played.
    channel->Play();
}

void AudioManager::PlayMultiSound(AudioDefine sound, orbis::Vec3 /*pos*/)
{
    const CustomAudio* entry = FindSound(sound);
    orbis::AudioSource* channel = SoundAudio.Get();
    if (!m_IsSoundOn || entry == nullptr || channel == nullptr)
    {
        return;
    }
    // Pitch is set on the shared channel, whereas the volume travels with the one-shot and leaves
    // the channel's own volume setting alone.
    channel->SetPitch(entry->pitch);
    if (entry->clip)
    {
        channel->PlayOneShot(entry->clip, entry->volume);
    }
}

void AudioManager::PlayMusic(MusicDefine music, bool isLoop)
{
    const CustomMusic* entry = FindMusic(music);
    orbis::AudioSource* channel = MusicAudio.Get();
    if (entry == nullptr || channel == nullptr)
    {
        return;
    }
    // The track is set even while music is off, so switching music on later plays it.
    if (channel->GetClip() != entry->clip)
    {
        channel->SetClip(entry->clip);
    }
    channel->SetVolume(entry->volume);
    channel->SetPitch(entry->pitch);
    channel->SetLoop(isLoop);
    if (!m_IsMusicOn)
    {
        return;
    }
    // A looping track runs as the channel's own clip. A single pass goes out as a one-shot with
    // factor 1.0, because the entry's volume has already been set on the channel.
    if (isLoop)
    {
        channel->Play();
    }
    else if (entry->clip)
    {
        channel->PlayOneShot(entry->clip, 1.0f);
    }
}

void AudioManager::StopMusic()
{
    if (auto* channel = MusicAudio.Get())
    {
        channel->Stop();
    }
}

// Does not look at the music switch; the caller decides whether music may sound. Volume, pitch and
// looping stay as the channel last had them.
void AudioManager::PlayCurrentMusic()
{
    auto* channel = MusicAudio.Get();
    if (channel != nullptr && channel->GetClip())
    {
        channel->Play();
    }
}

// Switching off blocks later effects only; one that is already playing is not stopped here.
void AudioManager::SetSound(bool isSoundOn)
{
    m_IsSoundOn = isSoundOn;
    StoreSwitch(Constants::SOUND_SETTING_PREF, isSoundOn);
}

void AudioManager::SetMusic(bool isOn)
{
    m_IsMusicOn = isOn;
    if (isOn)
    {
        PlayCurrentMusic();
    }
    else
    {
        StopMusic();
    }
    StoreSwitch(Constants::MUSIC_SETTING_PREF, isOn);
}

// The effect is chosen from currency and direction alone, and audioDefine is ignored: Gem with
// user true plays CostGem, Coin with user false plays GetCoin. Other currencies make no sound.
void AudioManager::PlayCurrencyAudio(CurrencyType currencyType, AudioDefine /*audioDefine*/, bool user)
{
    switch (currencyType)
    {
    case CurrencyType::Gem:
        PlayMultiSound(user ? AudioDefine::CostGem : AudioDefine::GetGem);
        break;
    case CurrencyType::Coin:
        PlayMultiSound(user ? AudioDefine::CostCoin : AudioDefine::GetCoin);
        break;
    default:
        break;
    }
}

void AudioManager::StopSound()
{
    if (auto* channel = SoundAudio.Get())
    {
        channel->SetClip(nullptr);
        channel->Stop();
    }
}

// Unlike StopMusic this drops the track, so PlayCurrentMusic, and with it SetMusic(true), finds no
// clip to start until PlayMusic sets one.
void AudioManager::StopAllMusic()
{
    if (auto* channel = MusicAudio.Get())
    {
        channel->SetClip(nullptr);
    }
}

void AudioManager::ChangeMusicAudioVolume(float value, float time)
{
    auto* channel = MusicAudio.Get();
    if (channel == nullptr)
    {
        return;
    }
    // The tween calls these functions after this method has returned, when the source may already
    // be destroyed. They hold a Ref and test it each time: a lost source reads as volume 0 and
    // writes are dropped.
    orbis::Ref<orbis::AudioSource> ref(channel);
    orbis::Tween::Float(
        *channel, [ref] { return ref ? ref->GetVolume() : 0.0f; },
        [ref](float v) {
            if (auto* source = ref.Get())
            {
                source->SetVolume(v);
            }
        },
        value, time);
}

// Repeats are kept: queuing the same effect twice adds two to QueuedSoundCount.
void AudioManager::PlaySoundInQueue(AudioDefine sound, bool /*isLoop*/)
{
    if (m_IsSoundOn && FindSound(sound) != nullptr)
    {
        m_SoundQueue.push_back(sound);
    }
}

} // namespace vorta
