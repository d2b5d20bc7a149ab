// Owns the process's audio device and hands out mixer channels (voices) to audio sources.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace orbis
{

class AudioClip;

// One playing sound on a mixer channel. The id tells it apart from later sounds on the same channel.
struct AudioVoice
{
    int Channel = -1;
    std::int64_t Id = 0;
    explicit operator bool() const { return Channel >= 0; }
};

// The audio device of the process. When no sound card can be opened (a server, CI) it falls back to
// SDL's silent "dummy" driver, which still plays clips in real time, so everything above it behaves
// the same with or without sound. Used from the main thread only.
class AudioDevice final
{
public:
    // Mixer channels opened at first; more are added while every channel is busy.
    static constexpr int INITIAL_CHANNELS = 16;
    // Most channels ever opened; a sound asked for beyond that is dropped with a log line.
    static constexpr int MAX_CHANNELS = 128;

    static AudioDevice& Instance();

    // Opens the device unless it is open. True when clips can be loaded and played.
    bool Open();
    // Stops every voice and closes the device; clips still alive keep their samples.
    void Close();
    bool IsOpen() const { return m_Open; }
    // The SDL audio driver in use ("pulseaudio", "alsa", "dummy", ...), empty when closed.
    const std::string& DriverName() const { return m_Driver; }
    // Sample rate, sample bytes and channel count of the opened device (for clip lengths).
    int Frequency() const { return m_Frequency; }
    int BytesPerFrame() const { return m_BytesPerFrame; }

    // Starts the clip on a free channel at a volume in 0..1, looping forever when loop is set. An
    // empty voice when the device is closed or every channel is busy.
    AudioVoice Play(const AudioClip& clip, bool loop, float volume);
    // True while the voice is still sounding (false once it ended or its channel was reused).
    bool IsPlaying(const AudioVoice& voice) const;
    void Stop(const AudioVoice& voice);
    void SetVolume(const AudioVoice& voice, float volume);
    // Number of voices sounding right now, of every source.
    int PlayingCount() const;
    int ChannelCount() const { return static_cast<int>(m_ChannelVoice.size()); }

private:
    AudioDevice() = default;
    ~AudioDevice();
    bool TryOpen(std::string& error);
    bool Owns(const AudioVoice& voice) const;

    bool m_Open = false;
    bool m_Failed = false;
    std::string m_Driver;
    int m_Frequency = 0;
    int m_BytesPerFrame = 0;
    std::int64_t m_NextVoiceId = 1;
    // Sounds refused since every channel became busy: the first is logged, the rest are counted.
    int m_DroppedSounds = 0;
    // For each channel, the id of the voice last started on it.
    std::vector<std::int64_t> m_ChannelVoice;
};

} // namespace orbis
