/*
 * Plays a main clip and layered one-shots through AudioDevice, keeping a voice for each sound and
 * a shared clip reference beside it. The reference keeps the samples alive while the mixer reads
 * them, so a voice is stopped before its reference is dropped. ReadFields loads the clip, OnEnable
 * may start it, and OnDisable and OnDestroy silence the source.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldReader.h"
#include "engine/log/Log.h"
#include "engine/platform/Platform.h"

namespace orbis
{

namespace
{
// A clip path from data must stay inside the shipped-data folder.
bool IsSafeDataPath(const std::string& path)
{
    std::filesystem::path p(path);
    if (p.is_absolute() || path.empty())
    {
        return false;
    }
    // Compares whole path parts, so "Audio/../click.wav" is refused while "a..b.wav" passes.
    return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}
} // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip)
{
    // Setting the same clip again leaves it playing without a break.
    if (clip == m_Clip)
    {
        return;
    }
    AudioDevice::Instance().Stop(m_Voice);
    m_Voice = {};
    m_VoiceClip.reset();
    m_Clip = std::move(clip);
}

void AudioSource::SetVolume(float volume)
{
    m_Volume = std::clamp(volume, 0.0f, 1.0f);
    AudioDevice& device = AudioDevice::Instance();
    device.SetVolume(m_Voice, m_Volume);
    for (const auto& shot : m_OneShots)
    {
        // The scale is kept per shot so that it survives volume changes: source volume 0.5 with
        // scale 0.8 plays at 0.4.
        device.SetVolume(shot.Voice, m_Volume * shot.VolumeScale);
    }
}

void AudioSource::Play()
{
    AudioDevice& device = AudioDevice::Instance();
    device.Stop(m_Voice);
    m_Voice = {};
    m_VoiceClip.reset();
    if (!m_Clip)
    {
        return;
    }
    m_Voice = device.Play(*m_Clip, m_Loop, m_Volume);
    if (m_Voice)
    {
        // Held apart from m_Clip, and only when a channel was found, to mark the clip that is
        // really sounding.
        m_VoiceClip = m_Clip;
    }
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale)
{
    if (!clip)
    {
        return;
    }
    // Finished shots are dropped here, so they hold their clips until the next one-shot or Stop.
    PruneOneShots();
    // A negative scale becomes silence. Above 1 is allowed, but the device clamps the product: 0.5
    // * 3 plays at full volume.
    float scale = std::max(volumeScale, 0.0f);
    AudioVoice voice = AudioDevice::Instance().Play(*clip, false, m_Volume * scale);
    if (voice)
    {
        m_OneShots.push_back(OneShot{voice, scale, clip});
    }
}

void AudioSource::Stop()
{
    AudioDevice& device = AudioDevice::Instance();
    device.Stop(m_Voice);
    m_Voice = {};
    m_VoiceClip.reset();
    for (const auto& shot : m_OneShots)
    {
        device.Stop(shot.Voice);
    }
    m_OneShots.clear();
}

void AudioSource::PruneOneShots()
{
    const AudioDevice& device = AudioDevice::Instance();
    std::erase_if(m_OneShots, [&device](const OneShot& shot) { return !device.IsPlaying(shot.Voice); });
}

int AudioSource::PlayingVoiceCount() const
{
    const AudioDevice& device = AudioDevice::Instance();
    int count = device.IsPlaying(m_Voice) ? 1 : 0;
    for (const auto& shot : m_OneShots)
    {
        count += device.IsPlaying(shot.Voice) ? 1 : 0;
    }
    return count;
}

bool AudioSource::IsPlaying() const { return PlayingVoiceCount() > 0; }

void AudioSource::ReadFields(FieldReader& fields)
{
    fields.Read("volume", m_Volume);
    m_Volume = std::clamp(m_Volume, 0.0f, 1.0f);
    fields.Read("pitch", m_Pitch);
    fields.Read("loop", m_Loop);
    fields.Read("playOnAwake", m_PlayOnAwake);
    std::string clipPath;
    fields.Read("clip", clipPath);
    // Without a "clip" field the source keeps the clip it has.
    if (clipPath.empty())
    {
        return;
    }
    if (!IsSafeDataPath(clipPath))
    {
        Log::Error(fields.Context() + ": clip path '" + clipPath +
                   "' leaves the shipped-data folder; the source has no clip");
        return;
    }
    // A missing or broken file is logged by the loader; the source stays silent.
    SetClip(AudioClip::Load(Platform::ShippedDataPath() + "/" + clipPath));
}

void AudioSource::OnEnable()
{
    if (m_PlayOnAwake && m_Clip)
    {
        Play();
    }
}

void AudioSource::OnDisable() { Stop(); }

// Also covers a source played while disabled, for which RunDestroy makes no OnDisable call.
void AudioSource::OnDestroy() { Stop(); }

} // namespace orbis
