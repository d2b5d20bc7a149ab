// A stereo sample buffer the sound designs are mixed into, with the finishing steps and the WAV writer.
#pragma once

#include <string>
#include <vector>

namespace vorta::sfxgen
{

// Samples at SAMPLE_RATE, floats in -1 … 1. A looped buffer is circular: what is mixed past its end
// wraps round to its start, so a note that rings over the seam is heard at the top of the loop and the
// loop plays on without a click.
class AudioBuffer final
{
public:
    static constexpr int SAMPLE_RATE = 44100;

    AudioBuffer(int frames, bool looped);
    // A buffer of the given length in seconds (rounded to whole frames).
    static AudioBuffer OfSeconds(double seconds, bool looped);

    int Frames() const { return static_cast<int>(m_Left.size()); }
    bool IsLooped() const { return m_Looped; }
    std::vector<float>& Left() { return m_Left; }
    std::vector<float>& Right() { return m_Right; }
    const std::vector<float>& Left() const { return m_Left; }
    const std::vector<float>& Right() const { return m_Right; }

    // Adds a mono sound starting at a time, at a gain, panned (-1 left … 1 right, equal power).
    void Mix(const std::vector<float>& mono, double startSeconds, float gain, float pan = 0.0f);
    // Adds a stereo buffer at a time.
    void Mix(const AudioBuffer& other, double startSeconds, float gain);

    // Takes away any constant offset.
    void RemoveDc();
    // Scales so the loudest sample reaches peak.
    void Normalise(float peak);
    // Ramps the first and last samples (one-shot sounds only) so they start and end in silence.
    void FadeEdges(double fadeInSeconds, double fadeOutSeconds);
    // The loudest sample.
    float Peak() const;

    // Writes 16-bit stereo PCM; false with the reason in error.
    bool WriteWav(const std::string& path, std::string& error) const;

private:
    std::vector<float> m_Left;
    std::vector<float> m_Right;
    bool m_Looped;
};

} // namespace vorta::sfxgen
