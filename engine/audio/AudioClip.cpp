/*
 * Loads sound files as mixer chunks and shares one clip among the users of a path. Load returns
 * the living clip if there is one; otherwise it checks the file, opens the device and decodes, and
 * a failure at any of these steps is logged and gives nullptr. The clip owns its chunk and frees
 * it on destruction.
 */
#include "engine/audio/AudioClip.h"

#include <filesystem>
#include <map>

#include <SDL_mixer.h>

#include "engine/audio/AudioDevice.h"
#include "engine/log/Log.h"

namespace orbis
{

namespace
{
// Clips alive by the path they were loaded from.
std::map<std::string, std::weak_ptr<AudioClip>>& LoadedClips()
{
    static std::map<std::string, std::weak_ptr<AudioClip>> clips;
    return clips;
}
} // namespace

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path)
{
    auto& loaded = LoadedClips();
    if (auto it = loaded.find(path); it != loaded.end())
    {
        if (auto clip = it->second.lock())
        {
            return clip;
        }
        loaded.erase(it);
    }
    std::error_code ec;
    // The error_code overload reports a file system error as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
    {
        Log::Error("AudioClip: no sound file '" + path + "'");
        return nullptr;
    }
    // SDL_mixer converts a sound to the open device's format while loading, so the device must be
    // open first.
    if (!AudioDevice::Instance().Open())
    {
        Log::Error("AudioClip: '" + path + "' not loaded; there is no audio device");
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV(path.c_str());
    if (chunk == nullptr)
    {
        Log::Error("AudioClip: '" + path + "' is not a WAV or OGG sound this build can decode (" +
                   std::string(Mix_GetError()) + ")");
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(std::filesystem::path(path).stem().string(), path, chunk);
    // Keyed by the path as given, so two spellings of one file load twice.
    loaded[path] = clip;
    return clip;
}

AudioClip::AudioClip(std::string name, std::string path, Mix_Chunk* chunk)
    : m_Name(std::move(name)), m_Path(std::move(path)), m_Chunk(chunk)
{
    const AudioDevice& device = AudioDevice::Instance();
    if (m_Chunk != nullptr && device.Frequency() > 0 && device.BytesPerFrame() > 0)
    {
        // alen counts bytes in the device's format: 88200 bytes at 4 bytes per frame and 44100 Hz
        // last 0.5 seconds.
        m_Length = static_cast<float>(static_cast<double>(m_Chunk->alen) /
                                      (static_cast<double>(device.BytesPerFrame()) * device.Frequency()));
    }
}

AudioClip::~AudioClip()
{
    if (m_Chunk != nullptr)
    {
        Mix_FreeChunk(m_Chunk);
    }
}

} // namespace orbis
