/*
 * Renders single notes and drum hits as mono sample vectors, which callers then place and mix.
 * Tone and Noise shape their source with a swept SvfFilter and the shared EnvelopeAt; the other
 * voices mostly use decays of their own, and Shaker is a preset of Noise. Every voice sizes its
 * output with FramesOf and finishes with RampEnd. Oscillators, filters and noise sources are local
 * to a call, so equal arguments give equal samples.
 */
#include "tools/sfxgen/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/AudioBuffer.h"

namespace vorta::sfxgen
{

namespace
{
constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
constexpr float RATE = static_cast<float>(AudioBuffer::SAMPLE_RATE);
// The last few milliseconds of every note ramp to silence, so no note ends in a click.
constexpr float END_RAMP_SECONDS = 0.004f;

// A small, fast and repeatable noise source.
class NoiseSource
{
public:
    // The generator shifts and XORs its own state, so a state of zero would stay zero forever; a
    // zero seed is replaced for that reason. Next scales the 32-bit state to the range −1 to 1.
    explicit NoiseSource(std::uint32_t seed) : m_State(seed == 0 ? 0x9E3779B9u : seed) {}
    float Next()
    {
        m_State ^= m_State << 13;
        m_State ^= m_State >> 17;
        m_State ^= m_State << 5;
        return static_cast<float>(m_State) / 2147483648.0f - 1.0f;
    }

private:
    std::uint32_t m_State;
};

// The band-limiting correction of a step in a wave at phase t (0 … 1) with increment dt.
float PolyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Expects a phase from 0 up to 1, and dt as the phase step per sample. The sine and triangle have
// no jumps and need no correction.
float WaveAt(Wave shape, float phase, float dt)
{
    switch (shape)
    {
    case Wave::Sine:
        return std::sin(TWO_PI * phase);
    case Wave::Triangle:
        return 1.0f - 4.0f * std::abs(phase - 0.5f);
    case Wave::Saw:
        return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    case Wave::Square:
    {
        // A square jumps twice per cycle: up at phase 0 and down at 0.5. The second correction has
        // the opposite sign and uses a phase moved by half a cycle, so that it falls on the
        // downward edge.
        float value = phase < 0.5f ? 1.0f : -1.0f;
        value += PolyBlep(phase, dt);
        float shifted = phase + 0.5f;
        shifted -= std::floor(shifted);
        value -= PolyBlep(shifted, dt);
        return value;
    }
    }
    return 0.0f;
}

// Gives at least one frame, so even a zero length yields a vector that the voices and RampEnd can
// index.
std::size_t FramesOf(float seconds) { return static_cast<std::size_t>(std::max(1.0f, seconds * RATE)); }

void RampEnd(std::vector<float>& samples)
{
    const std::size_t ramp = std::min(samples.size(), FramesOf(END_RAMP_SECONDS));
    for (std::size_t i = 0; i < ramp; ++i)
    {
        // Counts back from the end: the last sample is multiplied by 0 and earlier ones by
        // steadily more. A note shorter than the ramp is ramped over its whole length.
        samples[samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(ramp);
    }
}
} // namespace

// Note 69 is 440 Hz and 81 is 880 Hz; fractions of a semitone work too.
float Synth::Hz(float midiNote) { return 440.0f * std::pow(2.0f, (midiNote - 69.0f) / 12.0f); }

// Gives the level at time t for a note held until gate. The release starts from the level reached
// at the gate, so a note let go halfway through its attack fades from 0.5 and does not jump to the
// sustain.
float Synth::EnvelopeAt(const Adsr& envelope, float t, float gate)
{
    auto held = [&envelope](float time) {
        if (time < envelope.Attack)
        {
            return envelope.Attack > 0.0f ? time / envelope.Attack : 1.0f;
        }
        // After one Decay the distance to the sustain has shrunk to e^−4, about 2%.
        const float decayed = envelope.Decay > 0.0f ? std::exp(-(time - envelope.Attack) * 4.0f / envelope.Decay) : 0.0f;
        return envelope.Sustain + (1.0f - envelope.Sustain) * decayed;
    };
    if (t < gate)
    {
        return held(t);
    }
    // The floor avoids a division by zero. After one Release about 0.7% is left, which RampEnd
    // takes to silence.
    const float release = std::max(envelope.Release, 0.001f);
    return held(gate) * std::exp(-(t - gate) * 5.0f / release);
}

// Renders hold plus release. Each sample goes from pitch to summed voices, then filter, then
// envelope. Frequency and Cutoff must be above zero, since the sweeps are powers of a ratio.
std::vector<float> Synth::Tone(const ToneSpec& tone)
{
    const float length = tone.Seconds + tone.Envelope.Release;
    std::vector<float> out(FramesOf(length), 0.0f);
    const int voices = std::max(1, tone.Unison);
    SvfFilter filter(SvfFilter::Mode::LowPass, tone.Resonance);
    std::vector<float> phases(static_cast<std::size_t>(voices), 0.0f);
    for (int v = 0; v < voices; ++v)
    {
        // Unison voices start at spread phases so they do not cancel at the onset.
        phases[static_cast<std::size_t>(v)] = static_cast<float>(v) * 0.37f;
        phases[static_cast<std::size_t>(v)] -= std::floor(phases[static_cast<std::size_t>(v)]);
    }
    // An unset end cutoff makes the ratio below 1, so the filter stays where it is.
    const float endCutoff = tone.EndCutoff > 0.0f ? tone.EndCutoff : tone.Cutoff;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        float frequency = tone.Frequency;
        if (tone.EndFrequency > 0.0f)
        {
            const float glide = tone.GlideSeconds > 0.0f ? tone.GlideSeconds : tone.Seconds;
            const float k = std::min(1.0f, t / glide);
            // Glides are even in pitch, not in Hz.
            frequency = tone.Frequency * std::pow(tone.EndFrequency / tone.Frequency, k);
        }
        if (tone.VibratoDepth > 0.0f)
        {
            // The vibrato fades in over the first quarter second.
            const float depth = tone.VibratoDepth * std::min(1.0f, t / 0.25f);
            frequency *= std::pow(2.0f, depth * std::sin(TWO_PI * tone.VibratoRate * t) / 12.0f);
        }
        float sample = 0.0f;
        for (int v = 0; v < voices; ++v)
        {
            // Spreads the voices evenly over ±Detune: three voices at 9 give −9, 0 and +9 cents.
            // The single voice is handled apart because voices − 1 would be a zero divisor.
            const float cents =
                voices == 1 ? 0.0f : tone.Detune * (2.0f * static_cast<float>(v) / static_cast<float>(voices - 1) - 1.0f);
            const float dt = frequency * std::pow(2.0f, cents / 1200.0f) / RATE;
            float& phase = phases[static_cast<std::size_t>(v)];
            sample += WaveAt(tone.Shape, phase, dt);
            // Phase is accumulated and not computed from t, so the wave stays continuous while
            // glide and vibrato change the frequency.
            phase += dt;
            phase -= std::floor(phase);
        }
        // Detuned voices drift in and out of step, so their sum grows roughly with the square root
        // of their number.
        sample /= std::sqrt(static_cast<float>(voices));
        // The sweep ends with the hold, and the release keeps the final cutoff.
        const float k = std::min(1.0f, t / std::max(tone.Seconds, 0.001f));
        const float cutoff = tone.Cutoff * std::pow(endCutoff / tone.Cutoff, k);
        sample = filter.Process(sample, cutoff);
        out[i] = sample * EnvelopeAt(tone.Envelope, t, tone.Seconds) * tone.Gain;
    }
    RampEnd(out);
    return out;
}

// Frequency modulation: a sine at frequency × ratio bends the phase of the carrier. The modulation
// decays faster than the level (7 against 4.5), so the tone starts bright and ends nearly pure.
std::vector<float> Synth::Bell(float frequency, float seconds, float ratio, float index, float gain)
{
    std::vector<float> out(FramesOf(seconds), 0.0f);
    float carrier = 0.0f;
    float modulator = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float amp = std::min(1.0f, t / 0.002f) * std::exp(-t * 4.5f / seconds);
        const float modIndex = index * std::exp(-t * 7.0f / seconds);
        const float mod = std::sin(TWO_PI * modulator) * modIndex;
        out[i] = std::sin(TWO_PI * carrier + mod) * amp * gain;
        carrier += frequency / RATE;
        modulator += frequency * ratio / RATE;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
    }
    RampEnd(out);
    return out;
}

// The modulator runs at the carrier's own frequency, so the body stays harmonic. Its index falls
// from 1.45 towards 0.25, which mellows the note after the attack.
std::vector<float> Synth::ElectricPiano(float frequency, float seconds, float gain)
{
    std::vector<float> out(FramesOf(seconds), 0.0f);
    float carrier = 0.0f;
    float modulator = 0.0f;
    float tine = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float amp = std::min(1.0f, t / 0.003f) * std::exp(-t * 3.0f / seconds);
        const float index = 1.2f * std::exp(-t * 9.0f) + 0.25f;
        const float body = std::sin(TWO_PI * carrier + index * std::sin(TWO_PI * modulator));
        // The bell-like tine of the attack, an octave and a half up, gone in a moment.
        const float bark = std::sin(TWO_PI * tine) * std::exp(-t * 30.0f) * 0.25f;
        out[i] = (body + bark) * amp * gain;
        carrier += frequency / RATE;
        modulator += frequency / RATE;
        tine += frequency * 7.0f / RATE;
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        tine -= std::floor(tine);
    }
    RampEnd(out);
    return out;
}

// The fundamental's decay scales with seconds, while the two upper partials die at fixed rates, so
// a longer note keeps the same strike. The pitch is constant, so phase can come straight from t.
std::vector<float> Synth::Marimba(float frequency, float seconds, float gain)
{
    std::vector<float> out(FramesOf(seconds), 0.0f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float attack = std::min(1.0f, t / 0.0015f);
        const float fundamental = std::sin(TWO_PI * frequency * t) * std::exp(-t * 5.5f / seconds);
        const float overtone = std::sin(TWO_PI * frequency * 3.93f * t) * std::exp(-t * 40.0f) * 0.35f;
        const float knock = std::sin(TWO_PI * frequency * 9.2f * t) * std::exp(-t * 160.0f) * 0.12f;
        out[i] = (fundamental + overtone + knock) * attack * gain;
    }
    RampEnd(out);
    return out;
}

// A plucked string by Karplus-Strong: a line one period long is filled with filtered noise, then
// read round and round while each pass averages neighbouring samples, which dulls and fades it.
std::vector<float> Synth::Pluck(float frequency, float seconds, float brightness, float gain, std::uint32_t seed)
{
    std::vector<float> out(FramesOf(seconds), 0.0f);
    // The period is cut to whole samples, so the pitch is approximate, more so for high notes.
    const std::size_t period = std::max<std::size_t>(2, static_cast<std::size_t>(RATE / frequency));
    std::vector<float> line(period);
    NoiseSource noise(seed);
    SvfFilter shaper(SvfFilter::Mode::LowPass, 0.6f);
    for (float& s : line)
    {
        s = shaper.Process(noise.Next(), 800.0f + brightness * 9000.0f);
    }
    // Must stay below 0.5 for the string to die away. Brightness 0.5 gives 0.4991, a gain of
    // 0.9982 per pass at low frequencies.
    const float damping = 0.4985f + brightness * 0.0012f;
    std::size_t at = 0;
    float previous = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float current = line[at];
        const float next = (current + previous) * damping;
        previous = current;
        line[at] = next;
        at = (at + 1) % period;
        const float t = static_cast<float>(i) / RATE;
        out[i] = current * gain * std::min(1.0f, t / 0.001f);
    }
    RampEnd(out);
    return out;
}

// Filtered noise with a cutoff sweep even in pitch. Both cutoffs must be above zero, and the
// release extends the clip beyond seconds.
std::vector<float> Synth::Noise(float seconds, const Adsr& envelope, float startCutoff, float endCutoff,
                                SvfFilter::Mode mode, float q, float gain, std::uint32_t seed)
{
    const float length = seconds + envelope.Release;
    std::vector<float> out(FramesOf(length), 0.0f);
    NoiseSource noise(seed);
    SvfFilter filter(mode, q);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float k = std::min(1.0f, t / std::max(seconds, 0.001f));
        const float cutoff = startCutoff * std::pow(endCutoff / startCutoff, k);
        out[i] = filter.Process(noise.Next(), cutoff) * EnvelopeAt(envelope, t, seconds) * gain;
    }
    RampEnd(out);
    return out;
}

std::vector<float> Synth::Kick(float gain)
{
    std::vector<float> out(FramesOf(0.35f), 0.0f);
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        // The pitch drops from 158 Hz towards 48 Hz and is already near 64 Hz after 50 ms, which
        // makes the thump.
        const float frequency = 48.0f + 110.0f * std::exp(-t * 38.0f);
        const float amp = std::exp(-t * 9.0f) * std::min(1.0f, t / 0.001f);
        out[i] = std::sin(TWO_PI * phase) * amp * gain;
        phase += frequency / RATE;
        phase -= std::floor(phase);
    }
    RampEnd(out);
    return out;
}

std::vector<float> Synth::Clap(float gain, std::uint32_t seed)
{
    std::vector<float> out(FramesOf(0.25f), 0.0f);
    NoiseSource noise(seed);
    SvfFilter band(SvfFilter::Mode::BandPass, 1.2f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        // Three quick slaps, then the room.
        float amp = std::exp(-t * 22.0f);
        for (float slap : {0.0f, 0.011f, 0.022f})
        {
            if (t >= slap && t < slap + 0.009f)
            {
                // The larger of slap and tail wins, so the level never dips below the tail: at 11
                // ms it jumps from about 0.79 back to 1.
                amp = std::max(amp, std::exp(-(t - slap) * 120.0f));
            }
        }
        out[i] = band.Process(noise.Next(), 1400.0f) * amp * gain * 2.2f;
    }
    RampEnd(out);
    return out;
}

std::vector<float> Synth::HiHat(float gain, bool open, std::uint32_t seed)
{
    // Length and decay rate are paired: either way the level is below 2% when the clip ends.
    const float seconds = open ? 0.3f : 0.07f;
    std::vector<float> out(FramesOf(seconds), 0.0f);
    NoiseSource noise(seed);
    SvfFilter high(SvfFilter::Mode::HighPass, 0.8f);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const float t = static_cast<float>(i) / RATE;
        const float amp = std::exp(-t * (open ? 14.0f : 70.0f));
        out[i] = high.Process(noise.Next(), 7500.0f) * amp * gain;
    }
    RampEnd(out);
    return out;
}

std::vector<float> Synth::Shaker(float gain, std::uint32_t seed)
{
    // The 12 ms attack makes it a soft swish, not a tick; with the release it lasts 0.1 s.
    Adsr envelope{0.012f, 0.05f, 0.0f, 0.04f};
    return Noise(0.06f, envelope, 5500.0f, 6500.0f, SvfFilter::Mode::BandPass, 1.5f, gain, seed);
}

} // namespace vorta::sfxgen
