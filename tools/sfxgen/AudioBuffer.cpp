/*
 * Sums sounds into two equally long float channels, shapes the result and saves it as a WAV file.
 * Mixing only adds, so levels may pass 1 until they are scaled, or clamped on writing. The
 * finishing steps affect each other: removing the offset shifts the peak and would lift faded ends
 * off zero, so it belongs before normalising and fading, while fading never raises a level.
 */
#include "tools/sfxgen/AudioBuffer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>

namespace vorta::sfxgen
{

// At least one frame is kept even for zero or negative lengths, so the wrap-around remainder and
// the mean never divide by zero.
AudioBuffer::AudioBuffer(int frames, bool looped)
    : m_Left(static_cast<std::size_t>(std::max(frames, 1)), 0.0f),
      m_Right(static_cast<std::size_t>(std::max(frames, 1)), 0.0f), m_Looped(looped)
{
}

AudioBuffer AudioBuffer::OfSeconds(double seconds, bool looped)
{
    return AudioBuffer(static_cast<int>(std::lround(seconds * SAMPLE_RATE)), looped);
}

void AudioBuffer::Mix(const std::vector<float>& mono, double startSeconds, float gain, float pan)
{
    // Maps pan -1 … 1 to an angle of 0 … 90 degrees. The factor of root two makes the centre
    // neutral: cos 45° is 0.707, times 1.414 gives 1 on both sides; hard left gives 1.414 and 0.
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * std::numbers::pi_v<float> / 4.0f;
    const float left = std::cos(angle) * gain * std::numbers::sqrt2_v<float>;
    const float right = std::sin(angle) * gain * std::numbers::sqrt2_v<float>;
    const long long frames = Frames();
    const long long start = std::llround(startSeconds * SAMPLE_RATE);
    for (std::size_t i = 0; i < mono.size(); ++i)
    {
        long long at = start + static_cast<long long>(i);
        if (m_Looped)
        {
            // The remainder of a negative number is negative in C++, hence the added length: with
            // 100 frames, -30 becomes 70 and 250 becomes 50. A sound longer than the loop piles up
            // on itself.
            at = ((at % frames) + frames) % frames;
        }
        else if (at < 0 || at >= frames)
        {
            continue;
        }
        m_Left[static_cast<std::size_t>(at)] += mono[i] * left;
        m_Right[static_cast<std::size_t>(at)] += mono[i] * right;
    }
}

// Keeps the source's own left and right balance; this buffer's loop flag alone decides between
// wrapping and cutting off.
void AudioBuffer::Mix(const AudioBuffer& other, double startSeconds, float gain)
{
    const long long frames = Frames();
    const long long start = std::llround(startSeconds * SAMPLE_RATE);
    for (int i = 0; i < other.Frames(); ++i)
    {
        long long at = start + i;
        if (m_Looped)
        {
            at = ((at % frames) + frames) % frames;
        }
        else if (at < 0 || at >= frames)
        {
            continue;
        }
        m_Left[static_cast<std::size_t>(at)] += other.m_Left[static_cast<std::size_t>(i)] * gain;
        m_Right[static_cast<std::size_t>(at)] += other.m_Right[static_cast<std::size_t>(i)] * gain;
    }
}

void AudioBuffer::RemoveDc()
{
    // Each channel loses its own mean; summing in double keeps precision over long buffers.
    for (auto* channel : {&m_Left, &m_Right})
    {
        double sum = 0.0;
        for (float s : *channel)
        {
            sum += s;
        }
        const auto mean = static_cast<float>(sum / static_cast<double>(channel->size()));
        for (float& s : *channel)
        {
            s -= mean;
        }
    }
}

float AudioBuffer::Peak() const
{
    float peak = 0.0f;
    for (std::size_t i = 0; i < m_Left.size(); ++i)
    {
        peak = std::max({peak, std::abs(m_Left[i]), std::abs(m_Right[i])});
    }
    return peak;
}

void AudioBuffer::Normalise(float peak)
{
    const float loudest = Peak();
    if (loudest <= 0.0f)
    {
        return;
    }
    // One factor for both channels preserves the stereo image: a loudest sample of 0.5 and a peak
    // of 0.9 give 1.8. Silence returned earlier, as it would divide by zero.
    const float scale = peak / loudest;
    for (auto* channel : {&m_Left, &m_Right})
    {
        for (float& s : *channel)
        {
            s *= scale;
        }
    }
}

void AudioBuffer::FadeEdges(double fadeInSeconds, double fadeOutSeconds)
{
    const int frames = Frames();
    // Fades are cut to the buffer length; where they overlap, both gains apply.
    const int fadeIn = std::min(frames, static_cast<int>(fadeInSeconds * SAMPLE_RATE));
    const int fadeOut = std::min(frames, static_cast<int>(fadeOutSeconds * SAMPLE_RATE));
    for (int i = 0; i < fadeIn; ++i)
    {
        const float k = static_cast<float>(i) / static_cast<float>(fadeIn);
        m_Left[static_cast<std::size_t>(i)] *= k;
        m_Right[static_cast<std::size_t>(i)] *= k;
    }
    // Counting from i + 1 puts the zero on the last frame: over 4 frames the gains are about 0.85,
    // 0.5, 0.15 and 0.
    for (int i = 0; i < fadeOut; ++i)
    {
        // A raised-cosine tail ends at exactly zero.
        const float k = 0.5f + 0.5f * std::cos(std::numbers::pi_v<float> * static_cast<float>(i + 1) /
                                                static_cast<float>(fadeOut));
        const auto at = static_cast<std::size_t>(frames - fadeOut + i);
        m_Left[at] *= k;
        m_Right[at] *= k;
    }
}

bool AudioBuffer::WriteWav(const std::string& path, std::string& error) const
{
    const auto frames = static_cast<std::uint32_t>(Frames());
    const std::uint32_t dataBytes = frames * 4;
    std::vector<char> bytes;
    bytes.reserve(44 + dataBytes);
    auto put = [&bytes](const void* data, std::size_t size) {
        const char* p = static_cast<const char*>(data);
        bytes.insert(bytes.end(), p, p + size);
    };
    // Shifting the bytes out gives the little-endian order WAV requires, whatever the host's own
    // order.
    auto u32 = [&put](std::uint32_t v) {
        const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                    static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
        put(b, 4);
    };
    auto u16 = [&put](std::uint16_t v) {
        const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
        put(b, 2);
    };
    put("RIFF", 4);
    u32(36 + dataBytes);
    put("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(2); // stereo
    u32(SAMPLE_RATE);
    u32(SAMPLE_RATE * 4);
    u16(4);
    u16(16);
    put("data", 4);
    u32(dataBytes);
    for (std::size_t i = 0; i < m_Left.size(); ++i)
    {
        for (float s : {m_Left[i], m_Right[i]})
        {
            // Without the clamp a loud sample would not fit 16 bits and could flip sign. Full
            // scale is ±32767.
            const auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
            u16(static_cast<std::uint16_t>(v));
        }
    }
    // Written whole beside the target, then renamed over it.
    const std::string temporary = path + ".part";
    {
        // The inner block closes the stream before the rename. If writing fails, an existing file
        // at path is left alone.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out)
        {
            error = "cannot write " + temporary;
            return false;
        }
    }
    std::error_code code;
    std::filesystem::rename(temporary, path, code);
    if (code)
    {
        error = "cannot rename " + temporary + " to " + path + ": " + code.message();
        return false;
    }
    return true;
}

} // namespace vorta::sfxgen
