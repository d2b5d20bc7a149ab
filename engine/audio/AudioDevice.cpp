/*
 * Opens the process's one mixer device, falling back to SDL's dummy driver, and plays clips on
 * channels that it adds on demand. Play stamps a channel with a fresh voice id, and the later
 * calls on a voice first go through Owns, which compares that stamp. A stale voice therefore does
 * nothing instead of touching the sound that took over its channel. Play opens the device itself
 * when needed, so callers need no set-up call.
 */
#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioClip.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
constexpr int SAMPLE_RATE = 44100;
constexpr int OUTPUT_CHANNELS = 2;
constexpr int CHUNK_FRAMES = 1024;
constexpr const char* DUMMY_DRIVER = "dummy";

int ToMixerVolume(float volume)
{
    // MIX_MAX_VOLUME is 128, so 0.5 gives 64 and 0.3 gives 38 (38.4 rounded). Out-of-range input
    // is clamped: 1.5 gives 128 and -1 gives 0.
    float v = std::clamp(volume, 0.0f, 1.0f);
    return static_cast<int>(std::lround(v * MIX_MAX_VOLUME));
}
} // namespace

AudioDevice& AudioDevice::Instance()
{
    static AudioDevice device;
    return device;
}

AudioDevice::~AudioDevice() { Close(); }

bool AudioDevice::TryOpen(std::string& error)
{
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
    {
        error = SDL_GetError();
        return false;
    }
    if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, OUTPUT_CHANNELS, CHUNK_FRAMES) != 0)
    {
        error = Mix_GetError();
        // Undoes the init above so that a second attempt starts the subsystem afresh and picks its
        // driver again; otherwise the dummy hint set by Open would have no effect.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

bool AudioDevice::Open()
{
    if (m_Open)
    {
        return true;
    }
    // Once the dummy driver has failed too, later calls give up here, so Play does not retry and
    // log for each sound.
    if (m_Failed)
    {
        return false;
    }
    // OGG support is loaded on demand by the mixer; asking early gives a clear log when it is missing.
    if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0)
    {
        Log::Warning(std::string("Audio: OGG decoding is not available (") + Mix_GetError() + "); WAV still plays");
    }
    std::string error;
    if (!TryOpen(error))
    {
        const char* requested = SDL_GetHint(SDL_HINT_AUDIODRIVER);
        if (requested != nullptr && std::string(requested) == DUMMY_DRIVER)
        {
            Log::Error("Audio: even the dummy audio driver could not be opened (" + error + "); the game runs without sound");
            m_Failed = true;
            return false;
        }
        Log::Warning("Audio: no sound device could be opened (" + error + "); using the silent dummy driver");
        // Override: a driver named in SDL_AUDIODRIVER would otherwise win over the hint.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, DUMMY_DRIVER, SDL_HINT_OVERRIDE);
        if (!TryOpen(error))
        {
            Log::Error("Audio: the dummy audio driver could not be opened either (" + error + "); the game runs without sound");
            m_Failed = true;
            return false;
        }
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // Reads back what was really opened, since the device may differ from the requested rate or
    // channel count.
    Mix_QuerySpec(&frequency, &format, &channels);
    m_Frequency = frequency;
    // Bytes for one sample on all channels: 16-bit stereo gives 16 / 8 * 2 = 4.
    m_BytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    const char* driver = SDL_GetCurrentAudioDriver();
    m_Driver = driver != nullptr ? driver : "";
    Mix_AllocateChannels(INITIAL_CHANNELS);
    // Real ids start at 1, so 0 marks a channel that no voice has used yet.
    m_ChannelVoice.assign(INITIAL_CHANNELS, 0);
    m_Open = true;
    Log::Info("Audio: device open with the '" + m_Driver + "' driver at " + std::to_string(m_Frequency) + " Hz");
    return true;
}

void AudioDevice::Close()
{
    if (!m_Open)
    {
        return;
    }
    // Silences all channels before the mixer closes. m_NextVoiceId is not reset, so voices handed
    // out before a close never match ones made after reopening.
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_Open = false;
    m_Driver.clear();
    m_ChannelVoice.clear();
}

AudioVoice AudioDevice::Play(const AudioClip& clip, bool loop, float volume)
{
    if (!Open() || clip.GetChunk() == nullptr)
    {
        return {};
    }
    // Channel -1 asks the mixer for a free one. A loop count of -1 repeats forever, 0 plays once.
    int channel = Mix_PlayChannel(-1, clip.GetChunk(), loop ? -1 : 0);
    while (channel < 0 && ChannelCount() < MAX_CHANNELS)
    {
        // Every channel is busy: open more and try again.
        int count = std::min(ChannelCount() * 2, MAX_CHANNELS);
        // Doubles from 16 to 32, 64 and at most 128. The id table must grow along with the mixer,
        // because ChannelCount reads its size and the new channel indexes it below.
        Mix_AllocateChannels(count);
        m_ChannelVoice.resize(static_cast<std::size_t>(count), 0);
        channel = Mix_PlayChannel(-1, clip.GetChunk(), loop ? -1 : 0);
    }
    if (channel < 0)
    {
        // One line a busy stretch: a run faster than real time would otherwise log every click.
        if (m_DroppedSounds++ == 0)
        {
            Log::Warning("Audio: all " + std::to_string(ChannelCount()) + " channels are busy; '" + clip.GetName() +
                         "' is not played");
        }
        return {};
    }
    if (m_DroppedSounds > 0)
    {
        Log::Info("Audio: a channel is free again; " + std::to_string(m_DroppedSounds) +
                  " sounds were not played while all were busy");
        m_DroppedSounds = 0;
    }
    // A channel keeps the volume of its previous sound, so it is set for each new one, once the
    // channel number is known.
    Mix_Volume(channel, ToMixerVolume(volume));
    AudioVoice voice{channel, m_NextVoiceId++};
    m_ChannelVoice[static_cast<std::size_t>(channel)] = voice.Id;
    return voice;
}

bool AudioDevice::Owns(const AudioVoice& voice) const
{
    // For example, voice {3, 7} stops being owned once a sound with id 9 starts on channel 3. The
    // range check comes first because it guards the index.
    return m_Open && voice.Channel >= 0 && voice.Channel < ChannelCount() &&
           m_ChannelVoice[static_cast<std::size_t>(voice.Channel)] == voice.Id;
}

bool AudioDevice::IsPlaying(const AudioVoice& voice) const
{
    // A channel keeps its id after its sound ends, so owning it is not enough; the mixer must also
    // report it as playing.
    return Owns(voice) && Mix_Playing(voice.Channel) != 0;
}

void AudioDevice::Stop(const AudioVoice& voice)
{
    if (Owns(voice))
    {
        Mix_HaltChannel(voice.Channel);
    }
}

void AudioDevice::SetVolume(const AudioVoice& voice, float volume)
{
    if (Owns(voice))
    {
        Mix_Volume(voice.Channel, ToMixerVolume(volume));
    }
}

int AudioDevice::PlayingCount() const { return m_Open ? Mix_Playing(-1) : 0; }

} // namespace orbis
