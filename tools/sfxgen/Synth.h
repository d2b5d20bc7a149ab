// The instruments the sounds are made of: shaped tones, bells, plucks, mallets, noise and drums.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/sfxgen/SvfFilter.h"

namespace vorta::sfxgen
{

// The raw shape of a tone.
enum class Wave
{
    Sine,
    Triangle,
    Saw,
    Square,
};

// Attack, decay to the sustain level, and release after the note's gate, in seconds.
struct Adsr
{
    float Attack = 0.005f;
    float Decay = 0.1f;
    float Sustain = 0.7f;
    float Release = 0.1f;
};

// One shaped note: a wave (band-limited), an optional pitch glide and vibrato, unison voices, an
// envelope and a moving low-pass filter.
struct ToneSpec
{
    Wave Shape = Wave::Sine;
    float Frequency = 440.0f;
    // Glides to this frequency over GlideSeconds (0: no glide).
    float EndFrequency = 0.0f;
    float GlideSeconds = 0.0f;
    // How long the note is held before its release.
    float Seconds = 0.2f;
    Adsr Envelope;
    // Low-pass cutoff at the start and (if not 0) at the end of the held part.
    float Cutoff = 18000.0f;
    float EndCutoff = 0.0f;
    float Resonance = 0.707f;
    // Extra voices spread by ±Detune cents.
    int Unison = 1;
    float Detune = 0.0f;
    float VibratoRate = 0.0f;
    // Semitones.
    float VibratoDepth = 0.0f;
    float Gain = 1.0f;
};

// Each instrument renders one note into a mono buffer that holds its whole ring-out. Deterministic: noise
// comes from a fixed seed per call site.
class Synth final
{
public:
    // The frequency of a MIDI note (69 = A4 = 440 Hz).
    static float Hz(float midiNote);
    // The envelope's level t seconds into a note held for gate seconds.
    static float EnvelopeAt(const Adsr& envelope, float t, float gate);

    static std::vector<float> Tone(const ToneSpec& tone);
    // Two-operator FM bell: a sine carrier and a modulator at ratio × the pitch whose index fades out.
    static std::vector<float> Bell(float frequency, float seconds, float ratio, float index, float gain);
    // A soft electric-piano tone (FM with ratio 1 and a short bright attack).
    static std::vector<float> ElectricPiano(float frequency, float seconds, float gain);
    // A wooden mallet: a sine with its fourth partial, both decaying fast.
    static std::vector<float> Marimba(float frequency, float seconds, float gain);
    // A plucked string (Karplus-Strong); brightness 0 … 1.
    static std::vector<float> Pluck(float frequency, float seconds, float brightness, float gain, std::uint32_t seed);
    // Filtered noise with an envelope and a cutoff sweep.
    static std::vector<float> Noise(float seconds, const Adsr& envelope, float startCutoff, float endCutoff,
                                    SvfFilter::Mode mode, float q, float gain, std::uint32_t seed);
    // Drum hits.
    static std::vector<float> Kick(float gain);
    static std::vector<float> Clap(float gain, std::uint32_t seed);
    static std::vector<float> HiHat(float gain, bool open, std::uint32_t seed);
    static std::vector<float> Shaker(float gain, std::uint32_t seed);
};

} // namespace vorta::sfxgen
