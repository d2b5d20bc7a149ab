// A sound decoded into memory (WAV or OGG), ready to be played by audio sources.
#pragma once

#include <memory>
#include <string>

struct Mix_Chunk;

namespace orbis
{

// A decoded clip owns its mixer sample buffer. Clips are shared: every source and every voice that
// plays a clip holds it, so a clip is never freed while it is heard.
class AudioClip final
{
public:
    // Loads a WAV or OGG file (the audio device is opened first if it is not yet). The same path
    // loaded again while a clip of it is alive returns that clip. nullptr with a log line when the
    // file is missing or cannot be decoded.
    static std::shared_ptr<AudioClip> Load(const std::string& path);

    AudioClip(std::string name, std::string path, Mix_Chunk* chunk);
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // File name without folder and extension ("click" for "Audio/click.wav").
    const std::string& GetName() const { return m_Name; }
    // The file the clip was loaded from.
    const std::string& GetPath() const { return m_Path; }
    // Length in seconds at the device's sample format.
    float GetLength() const { return m_Length; }
    // The mixer's sample buffer (for the audio device).
    Mix_Chunk* GetChunk() const { return m_Chunk; }

private:
    std::string m_Name;
    std::string m_Path;
    Mix_Chunk* m_Chunk;
    float m_Length = 0.0f;
};

} // namespace orbis
