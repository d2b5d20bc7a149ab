/*
 * Renders the clips from code: each effect function opens a one-shot buffer of fixed length, mixes
 * Synth voices into it at offsets in seconds, and hands it to Finish for room, level and edges.
 * The two music functions do the same on a Loop, which turns bars and beats into seconds, and end
 * in FinishLoop. Small builders such as Blip, Brass, Pad and SoftBass fill a ToneSpec that the
 * caller may still adjust before Synth::Tone renders it. Nothing is rendered until an entry of the
 * table from All is called. No state is shared between clips, and noise seeds are fixed numbers,
 * so a clip can be rendered alone and in any order.
 */
#include "tools/sfxgen/SoundBank.h"

#include <array>
#include <cmath>

#include "tools/sfxgen/Reverb.h"
#include "tools/sfxgen/Synth.h"

namespace vorta::sfxgen
{

namespace
{
// Every effect is levelled to this peak; the audio table balances them with its volumes.
constexpr float EFFECT_PEAK = 0.85f;
// Applied after the reverb is added, so the figure bounds the finished mix and not the dry voices.
// Gains inside a loop therefore set the balance between parts, not the final loudness.
constexpr float MUSIC_PEAK = 0.8f;

// Lets the scores below be written as MIDI note numbers. Twelve more doubles the frequency, so
// Hz(84) is twice Hz(72).
float Hz(float midi) { return Synth::Hz(midi); }

// Finishes a one-shot: a touch of room, level, and silent edges.
AudioBuffer Finish(AudioBuffer buffer, float room, float wet)
{
    // A wet of zero skips the room altogether, as TextBlip does to stay dry.
    if (wet > 0.0f)
    {
        // The room comes first because its tail adds to the signal and would change a peak that
        // had already been set.
        Reverb(room, 0.5f).Apply(buffer, wet);
    }
    // The order matters from here on: taking out an offset moves the peak, so it precedes
    // levelling, and it can lift the edges off zero, so the fades come last. The fades can only
    // lower samples, which keeps the peak within EFFECT_PEAK.
    buffer.RemoveDc();
    buffer.Normalise(EFFECT_PEAK);
    buffer.FadeEdges(0.001, 0.02);
    return buffer;
}

// Builds a short percussive tone. The sustain is zero, so the sound dies by its decay even while
// held, and the same decay serves as release, giving a clip of hold + decay seconds. With hold
// 0.03 and decay 0.035 the level is already near 4% when the release starts, and the tone lasts
// 0.065 s.
ToneSpec Blip(Wave shape, float from, float to, float glide, float hold, float decay, float gain)
{
    ToneSpec tone;
    tone.Shape = shape;
    tone.Frequency = from;
    tone.EndFrequency = to;
    tone.GlideSeconds = glide;
    tone.Seconds = hold;
    tone.Envelope = Adsr{0.002f, decay, 0.0f, decay};
    tone.Gain = gain;
    return tone;
}

// --- interface sounds ---

AudioBuffer ButtonClick()
{
    // Two falling blips an octave apart give the body, and a few milliseconds of high-passed noise
    // give the contact. The longest voice ends at 0.065 s, and the rest of the 0.14 s is left for
    // the room's tail.
    auto out = AudioBuffer::OfSeconds(0.14, false);
    out.Mix(Synth::Tone(Blip(Wave::Sine, 1700.0f, 950.0f, 0.025f, 0.03f, 0.035f, 0.8f)), 0.0, 1.0f);
    out.Mix(Synth::Tone(Blip(Wave::Triangle, 3400.0f, 1900.0f, 0.02f, 0.015f, 0.02f, 0.2f)), 0.0, 1.0f);
    out.Mix(Synth::Noise(0.006f, Adsr{0.0005f, 0.004f, 0.0f, 0.004f}, 4500.0f, 4500.0f, SvfFilter::Mode::HighPass,
                         0.7f, 0.25f, 11),
            0.0, 1.0f);
    return Finish(std::move(out), 0.2f, 0.08f);
}

AudioBuffer OpenPanel()
{
    // Both blips rise a fifth (72 to 79 and 84 to 91), the second an octave above the first. The
    // bell enters at 0.07 s on 91, the note the upper blip is just reaching, so it seems to grow
    // out of the glide.
    auto out = AudioBuffer::OfSeconds(0.45, false);
    out.Mix(Synth::Tone(Blip(Wave::Sine, Hz(72), Hz(79), 0.08f, 0.08f, 0.12f, 0.8f)), 0.0, 1.0f, -0.1f);
    out.Mix(Synth::Tone(Blip(Wave::Triangle, Hz(84), Hz(91), 0.08f, 0.06f, 0.09f, 0.18f)), 0.0, 1.0f, 0.1f);
    out.Mix(Synth::Bell(Hz(91), 0.3f, 2.0f, 0.8f, 0.22f), 0.07, 1.0f, 0.2f);
    return Finish(std::move(out), 0.3f, 0.18f);
}

AudioBuffer ClosePanel()
{
    // Answers OpenPanel with falling glides: 79 down to 70, doubled an octave higher, with the two
    // pan values swapped and no bell.
    auto out = AudioBuffer::OfSeconds(0.42, false);
    out.Mix(Synth::Tone(Blip(Wave::Sine, Hz(79), Hz(70), 0.1f, 0.08f, 0.12f, 0.8f)), 0.0, 1.0f, 0.1f);
    out.Mix(Synth::Tone(Blip(Wave::Triangle, Hz(91), Hz(82), 0.1f, 0.05f, 0.08f, 0.15f)), 0.0, 1.0f, -0.1f);
    return Finish(std::move(out), 0.3f, 0.15f);
}

AudioBuffer Swipe(bool up)
{
    // One recipe serves both directions: the flag swaps the ends of the noise sweep and of the
    // sine glide, so the two clips mirror each other in pitch. The seeds differ as well, so the
    // noise itself is not the same in both.
    auto out = AudioBuffer::OfSeconds(0.32, false);
    const float low = 1200.0f;
    const float high = 5200.0f;
    // The cutoff moves evenly in pitch, so halfway through the 0.13 s it is near 2500 Hz, the
    // geometric mean of 1200 and 5200, not 3200.
    out.Mix(Synth::Noise(0.13f, Adsr{0.04f, 0.1f, 0.6f, 0.1f}, up ? low : high, up ? high : low,
                         SvfFilter::Mode::BandPass, 1.4f, 0.55f, up ? 21u : 22u),
            0.0, 1.0f);
    // The glide (0.12 s) outlasts the hold (0.1 s) on purpose of shape: Tone keeps gliding during
    // the release, so the pitch is still moving as the sound fades.
    out.Mix(Synth::Tone(Blip(Wave::Sine, up ? 420.0f : 820.0f, up ? 820.0f : 420.0f, 0.12f, 0.1f, 0.08f, 0.35f)), 0.0,
            1.0f);
    return Finish(std::move(out), 0.25f, 0.12f);
}

AudioBuffer TextBlip()
{
    // The shortest effect, 0.1 s, and the one rendered without a room, which leaves little to
    // smear together when it is played in quick succession.
    auto out = AudioBuffer::OfSeconds(0.1, false);
    out.Mix(Synth::Tone(Blip(Wave::Sine, 1250.0f, 1150.0f, 0.02f, 0.012f, 0.03f, 0.7f)), 0.0, 1.0f);
    out.Mix(Synth::Tone(Blip(Wave::Triangle, 2500.0f, 2300.0f, 0.02f, 0.006f, 0.015f, 0.15f)), 0.0, 1.0f);
    return Finish(std::move(out), 0.1f, 0.0f);
}

AudioBuffer PhoneMessage()
{
    // Two notes: the first glides from 76 to 83, the second holds 88 from 0.11 s. The first ends
    // at 0.13 s (0.06 hold + 0.07 decay), so they overlap by 0.02 s and no gap opens between them.
    auto out = AudioBuffer::OfSeconds(0.42, false);
    out.Mix(Synth::Tone(Blip(Wave::Sine, Hz(76), Hz(83), 0.05f, 0.06f, 0.07f, 0.7f)), 0.0, 1.0f, -0.15f);
    out.Mix(Synth::Tone(Blip(Wave::Sine, Hz(88), Hz(88), 0.01f, 0.07f, 0.1f, 0.6f)), 0.11, 1.0f, 0.15f);
    // Starts with the second note, an octave above it, to brighten its attack.
    out.Mix(Synth::Bell(Hz(100), 0.25f, 2.0f, 0.6f, 0.12f), 0.11, 1.0f, 0.2f);
    return Finish(std::move(out), 0.3f, 0.15f);
}

// --- tiles and choices ---

AudioBuffer TileTap()
{
    // The marimba carries the pitch. The noise lasts 7 ms in all (4 ms and a 3 ms release) and
    // serves as the mallet's contact, so changing its length alters the attack and not the note.
    auto out = AudioBuffer::OfSeconds(0.2, false);
    out.Mix(Synth::Marimba(Hz(79), 0.16f, 0.8f), 0.0, 1.0f);
    out.Mix(Synth::Noise(0.004f, Adsr{0.0005f, 0.003f, 0.0f, 0.003f}, 2600.0f, 2600.0f, SvfFilter::Mode::BandPass,
                         1.0f, 0.4f, 31),
            0.0, 1.0f);
    return Finish(std::move(out), 0.2f, 0.06f);
}

AudioBuffer TilesClear()
{
    auto out = AudioBuffer::OfSeconds(0.75, false);
    // A rising major triad, C, E and G as MIDI notes, spread by 30 ms steps so it is heard as one
    // rippled chord.
    const std::array<float, 3> notes = {84, 88, 91};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        // The marimba moves from pan −0.3 through 0 to 0.3 as the notes rise.
        out.Mix(Synth::Marimba(Hz(notes[i]), 0.35f, 0.6f), 0.03 * static_cast<double>(i), 1.0f,
                -0.3f + 0.3f * static_cast<float>(i));
        // Each bell sits an octave above its marimba note, 10 ms later and at the opposite pan, so
        // the pair opens outwards: the first note has −0.3 against 0.3.
        out.Mix(Synth::Bell(Hz(notes[i] + 12), 0.4f, 2.0f, 0.7f, 0.12f), 0.03 * static_cast<double>(i) + 0.01, 1.0f,
                0.3f - 0.3f * static_cast<float>(i));
    }
    out.Mix(Synth::Noise(0.12f, Adsr{0.01f, 0.1f, 0.2f, 0.12f}, 3000.0f, 9500.0f, SvfFilter::Mode::HighPass, 0.7f,
                         0.12f, 41),
            0.02, 1.0f);
    return Finish(std::move(out), 0.4f, 0.22f);
}

AudioBuffer BoardFallsIn()
{
    // The noise swells for 0.25 s while its low-pass opens, and the cascade starts at 0.15 s
    // inside that swell. The last note begins at 0.605 s and ends at 0.925 s, leaving almost half
    // a second for the large room.
    auto out = AudioBuffer::OfSeconds(1.4, false);
    out.Mix(Synth::Noise(0.45f, Adsr{0.25f, 0.2f, 0.7f, 0.35f}, 350.0f, 2800.0f, SvfFilter::Mode::LowPass, 0.9f,
                         0.35f, 51),
            0.0, 1.0f);
    const std::array<float, 8> cascade = {72, 74, 76, 79, 81, 84, 86, 88};
    for (std::size_t i = 0; i < cascade.size(); ++i)
    {
        // Later, higher notes are quieter: the gain falls from 0.55 to 0.305 over the eight notes.
        // A longer cascade needs a smaller step, since the gain would turn negative after sixteen
        // notes.
        const float gain = 0.55f - 0.035f * static_cast<float>(i);
        const float pan = (i % 2 == 0 ? -0.35f : 0.35f);
        out.Mix(Synth::Marimba(Hz(cascade[i]), 0.32f, gain), 0.15 + 0.065 * static_cast<double>(i), 1.0f, pan);
    }
    return Finish(std::move(out), 0.5f, 0.25f);
}

AudioBuffer OptionClick()
{
    // The second strike is an octave up, much quieter and less than half as long, so it colours
    // the attack without being heard as a second note.
    auto out = AudioBuffer::OfSeconds(0.32, false);
    out.Mix(Synth::Marimba(Hz(81), 0.26f, 0.7f), 0.0, 1.0f);
    out.Mix(Synth::Marimba(Hz(93), 0.12f, 0.15f), 0.0, 1.0f, 0.2f);
    return Finish(std::move(out), 0.3f, 0.12f);
}

AudioBuffer OptionConfirm()
{
    // Two notes a fifth apart, the upper one 0.08 s late, with the bell entering alongside it. The
    // last voice ends at 0.63 s of the 0.8 s, so the tail has time to fade before the closing
    // edge.
    auto out = AudioBuffer::OfSeconds(0.8, false);
    out.Mix(Synth::ElectricPiano(Hz(84), 0.5f, 0.5f), 0.0, 1.0f, -0.15f);
    out.Mix(Synth::ElectricPiano(Hz(91), 0.55f, 0.5f), 0.08, 1.0f, 0.15f);
    out.Mix(Synth::Bell(Hz(96), 0.5f, 2.0f, 1.0f, 0.18f), 0.08, 1.0f, 0.3f);
    return Finish(std::move(out), 0.45f, 0.25f);
}

AudioBuffer LinkGood()
{
    // Two bells rising a fourth. Their modulator ratio of 3.5 is not a whole number, which gives a
    // more metallic partial structure than the ratio 2 used in the softer bells. The second ends
    // at 0.59 s, so a longer ring also needs a longer buffer.
    auto out = AudioBuffer::OfSeconds(0.6, false);
    out.Mix(Synth::Bell(Hz(88), 0.45f, 3.5f, 0.9f, 0.5f), 0.0, 1.0f, -0.2f);
    out.Mix(Synth::Bell(Hz(93), 0.5f, 3.5f, 0.9f, 0.5f), 0.09, 1.0f, 0.2f);
    return Finish(std::move(out), 0.35f, 0.2f);
}

AudioBuffer LinkBad()
{
    auto out = AudioBuffer::OfSeconds(0.45, false);
    // Both tones slide down, and the second starts lower than the first did, so the whole figure
    // sinks. Blip takes no cutoff, so the darker filter is set on the returned spec before
    // rendering.
    ToneSpec first = Blip(Wave::Triangle, 230.0f, 185.0f, 0.08f, 0.07f, 0.08f, 0.8f);
    first.Cutoff = 1400.0f;
    ToneSpec second = Blip(Wave::Triangle, 200.0f, 150.0f, 0.12f, 0.1f, 0.1f, 0.8f);
    second.Cutoff = 1200.0f;
    out.Mix(Synth::Tone(first), 0.0, 1.0f);
    out.Mix(Synth::Tone(second), 0.12, 1.0f);
    return Finish(std::move(out), 0.2f, 0.08f);
}

// --- economy ---

AudioBuffer CoinOut()
{
    // Falls from 95 to 91, where CoinIn rises. The modulator ratio 1.41 puts the partials off the
    // harmonic series, which is what makes the bells sound like struck metal.
    auto out = AudioBuffer::OfSeconds(0.45, false);
    out.Mix(Synth::Bell(Hz(95), 0.3f, 1.41f, 1.6f, 0.5f), 0.0, 1.0f, -0.15f);
    out.Mix(Synth::Bell(Hz(91), 0.35f, 1.41f, 1.4f, 0.45f), 0.06, 1.0f, 0.15f);
    return Finish(std::move(out), 0.3f, 0.15f);
}

AudioBuffer CoinIn()
{
    auto out = AudioBuffer::OfSeconds(0.5, false);
    ToneSpec first = Blip(Wave::Square, Hz(83), Hz(83), 0.01f, 0.06f, 0.03f, 0.35f);
    first.Cutoff = 4200.0f;
    // Replaces Blip's envelope, so the decay passed above has no effect. The sustain of 0.6 keeps
    // the square wave sounding for its whole hold, where Blip would let it die.
    first.Envelope = Adsr{0.002f, 0.05f, 0.6f, 0.02f};
    ToneSpec second = first;
    // The copy keeps the shape, cutoff and gain of the first note. Both ends of the pitch must be
    // set: with the old EndFrequency left in place, the note would glide from 88 back down to 83.
    second.Frequency = second.EndFrequency = Hz(88);
    second.Seconds = 0.12f;
    second.Envelope = Adsr{0.002f, 0.2f, 0.3f, 0.22f};
    out.Mix(Synth::Tone(first), 0.0, 1.0f);
    // Starts 0.07 s in, while the first note is releasing (it ends at 0.08 s), so the two notes
    // join without a gap.
    out.Mix(Synth::Tone(second), 0.07, 1.0f);
    out.Mix(Synth::Bell(Hz(100), 0.35f, 1.41f, 1.0f, 0.2f), 0.07, 1.0f, 0.2f);
    return Finish(std::move(out), 0.3f, 0.15f);
}

AudioBuffer GemOut()
{
    // Three bells step down at 50 ms intervals while the pan goes from 0.25 to −0.25. The last
    // begins at 0.1 s and rings for 0.4 s.
    auto out = AudioBuffer::OfSeconds(0.6, false);
    const std::array<float, 3> notes = {100, 95, 92};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        out.Mix(Synth::Bell(Hz(notes[i]), 0.4f, 2.0f, 1.4f, 0.4f), 0.05 * static_cast<double>(i), 1.0f,
                0.25f - 0.25f * static_cast<float>(i));
    }
    return Finish(std::move(out), 0.4f, 0.22f);
}

AudioBuffer GemIn()
{
    // The rising counterpart of GemOut, with one more note and a brighter tail. The noise starts
    // at 0.08 s, under the second note, and ends at 0.58 s, just before the last bell at 0.6 s.
    auto out = AudioBuffer::OfSeconds(0.85, false);
    const std::array<float, 4> notes = {88, 92, 95, 100};
    for (std::size_t i = 0; i < notes.size(); ++i)
    {
        out.Mix(Synth::Bell(Hz(notes[i]), 0.45f, 2.0f, 1.2f, 0.4f), 0.05 * static_cast<double>(i), 1.0f,
                -0.3f + 0.2f * static_cast<float>(i));
    }
    out.Mix(Synth::Noise(0.3f, Adsr{0.05f, 0.2f, 0.4f, 0.2f}, 7000.0f, 10000.0f, SvfFilter::Mode::BandPass, 1.2f,
                         0.12f, 61),
            0.08, 1.0f);
    return Finish(std::move(out), 0.5f, 0.28f);
}

// --- results and story moments ---

ToneSpec Brass(float midi, float hold, float gain)
{
    // Three saws detuned by −9, 0 and +9 cents, with a low-pass that opens from 1500 to 3200 Hz
    // over the hold. The sweep follows the hold, so Victory's 0.09 s pickup notes brighten quickly
    // and its 0.85 s chord slowly.
    ToneSpec tone;
    tone.Shape = Wave::Saw;
    tone.Frequency = Hz(midi);
    tone.Seconds = hold;
    tone.Envelope = Adsr{0.012f, 0.25f, 0.65f, 0.3f};
    tone.Cutoff = 1500.0f;
    tone.EndCutoff = 3200.0f;
    tone.Unison = 3;
    tone.Detune = 9.0f;
    tone.Gain = gain;
    return tone;
}

AudioBuffer Victory()
{
    // Three pickup notes at 0, 0.12 and 0.24 s lead to a chord at 0.36 s, the next step of the
    // same rhythm. The chord, kick and noise share that start time, so moving the downbeat means
    // changing all of them together, and the sparkle at 0.4 s with them.
    auto out = AudioBuffer::OfSeconds(2.4, false);
    const std::array<float, 3> pickup = {67, 72, 76};
    for (std::size_t i = 0; i < pickup.size(); ++i)
    {
        out.Mix(Synth::Tone(Brass(pickup[i], 0.09f, 0.45f)), 0.12 * static_cast<double>(i), 1.0f,
                -0.2f + 0.2f * static_cast<float>(i));
    }
    const std::array<float, 4> chord = {72, 76, 79, 84};
    for (std::size_t i = 0; i < chord.size(); ++i)
    {
        // The four voices spread from pan −0.3 to 0.3. Their gain is below the pickup's 0.45
        // because they sound at once and add up.
        out.Mix(Synth::Tone(Brass(chord[i], 0.85f, 0.35f)), 0.36, 1.0f, -0.3f + 0.2f * static_cast<float>(i));
    }
    const std::array<float, 4> sparkle = {96, 100, 103, 108};
    for (std::size_t i = 0; i < sparkle.size(); ++i)
    {
        // The bells run the other way across the stereo field, from 0.4 down to −0.35 as they
        // rise.
        out.Mix(Synth::Bell(Hz(sparkle[i]), 0.6f, 2.0f, 1.0f, 0.16f), 0.4 + 0.07 * static_cast<double>(i), 1.0f,
                0.4f - 0.25f * static_cast<float>(i));
    }
    out.Mix(Synth::Kick(0.35f), 0.36, 1.0f);
    out.Mix(Synth::Noise(0.5f, Adsr{0.1f, 0.3f, 0.3f, 0.5f}, 6000.0f, 9000.0f, SvfFilter::Mode::HighPass, 0.7f, 0.05f,
                         71),
            0.36, 1.0f);
    return Finish(std::move(out), 0.6f, 0.3f);
}

AudioBuffer Failure()
{
    // Four notes fall by semitones, 0.32 s apart. Each of the first three lasts 0.42 s with its
    // release, so it fades under the next, and the long last one ends at 1.84 s, before the 2.1 s
    // buffer does.
    auto out = AudioBuffer::OfSeconds(2.1, false);
    struct Step
    {
        float Midi;
        double At;
        float Hold;
    };
    const std::array<Step, 4> steps = {Step{67, 0.0, 0.24f}, Step{66, 0.32, 0.24f}, Step{65, 0.64, 0.24f},
                                       Step{64, 0.96, 0.7f}};
    for (const Step& step : steps)
    {
        ToneSpec tone;
        tone.Shape = Wave::Square;
        tone.Frequency = Hz(step.Midi - 12);
        tone.Seconds = step.Hold;
        tone.Envelope = Adsr{0.03f, 0.2f, 0.75f, 0.18f};
        // The mute opening on each note: a soft "wah".
        tone.Cutoff = 380.0f;
        tone.EndCutoff = 1300.0f;
        tone.Resonance = 1.4f;
        tone.Gain = 0.45f;
        // Picks out the held last note (0.7 s). The short ones stay at 0.24 s, too brief for a
        // vibrato that needs a quarter second to fade in.
        if (step.Hold > 0.5f)
        {
            tone.VibratoRate = 5.0f;
            tone.VibratoDepth = 0.22f;
        }
        out.Mix(Synth::Tone(tone), step.At, 1.0f);
        // A quieter triangle an octave below adds weight. Copying the finished spec keeps the
        // envelope, filter sweep and vibrato identical, so the two sound as one instrument.
        ToneSpec body = tone;
        body.Shape = Wave::Triangle;
        body.Frequency = Hz(step.Midi - 24);
        body.Gain = 0.3f;
        out.Mix(Synth::Tone(body), step.At, 1.0f);
    }
    return Finish(std::move(out), 0.5f, 0.22f);
}

AudioBuffer MakeupShimmer()
{
    // Ten bells 40 ms apart climb a pentatonic scale, in which no two neighbours are a semitone
    // apart, so the overlapping rings do not clash. Loudness drops from 0.3 to 0.138 and the pan
    // travels from −0.5 to 0.49.
    auto out = AudioBuffer::OfSeconds(1.2, false);
    const std::array<float, 10> run = {84, 86, 88, 91, 93, 96, 98, 100, 103, 105};
    for (std::size_t i = 0; i < run.size(); ++i)
    {
        out.Mix(Synth::Bell(Hz(run[i]), 0.45f, 2.0f, 0.9f, 0.3f - 0.018f * static_cast<float>(i)),
                0.04 * static_cast<double>(i), 1.0f, -0.5f + 0.11f * static_cast<float>(i));
    }
    out.Mix(Synth::Noise(0.5f, Adsr{0.15f, 0.3f, 0.4f, 0.3f}, 6000.0f, 11000.0f, SvfFilter::Mode::BandPass, 1.5f,
                         0.14f, 81),
            0.0, 1.0f);
    return Finish(std::move(out), 0.6f, 0.32f);
}

AudioBuffer Reveal()
{
    // Built around the moment 0.95 s: noise and pad swell towards it, the bells and kick land on
    // it, and the sparkle follows from 1.05 s. The swell times below are tuned to that point, so
    // they must move with it.
    auto out = AudioBuffer::OfSeconds(2.9, false);
    // The attack of 0.85 s fills nearly the whole 0.9 s hold, so the noise peaks and starts
    // releasing right before the hit, while its cutoff climbs from 300 to 6500 Hz.
    out.Mix(Synth::Noise(0.9f, Adsr{0.85f, 0.2f, 0.8f, 0.35f}, 300.0f, 6500.0f, SvfFilter::Mode::LowPass, 1.1f, 0.35f,
                         91),
            0.0, 1.0f);
    const std::array<float, 5> pad = {60, 64, 67, 71, 74};
    for (std::size_t i = 0; i < pad.size(); ++i)
    {
        // The pad also rises for 0.8 s, but is held to 1.6 s and released until 2.5 s, so it
        // carries the harmony under the bells after the noise has gone. The low gain allows for
        // five notes of three voices each.
        ToneSpec tone;
        tone.Shape = Wave::Saw;
        tone.Frequency = Hz(pad[i]);
        tone.Seconds = 1.6f;
        tone.Envelope = Adsr{0.8f, 0.5f, 0.8f, 0.9f};
        tone.Cutoff = 700.0f;
        tone.EndCutoff = 2600.0f;
        tone.Unison = 3;
        tone.Detune = 12.0f;
        tone.Gain = 0.16f;
        out.Mix(Synth::Tone(tone), 0.0, 1.0f, -0.4f + 0.2f * static_cast<float>(i));
    }
    const std::array<float, 3> hit = {84, 88, 91};
    for (std::size_t i = 0; i < hit.size(); ++i)
    {
        // All three bells start together, so this reads as a struck chord and not as a run like
        // the others.
        out.Mix(Synth::Bell(Hz(hit[i]), 1.3f, 3.5f, 1.2f, 0.28f), 0.95, 1.0f, -0.3f + 0.3f * static_cast<float>(i));
    }
    const std::array<float, 4> sparkle = {91, 96, 100, 103};
    for (std::size_t i = 0; i < sparkle.size(); ++i)
    {
        out.Mix(Synth::Bell(Hz(sparkle[i]), 0.7f, 2.0f, 1.0f, 0.14f), 1.05 + 0.08 * static_cast<double>(i), 1.0f,
                0.45f - 0.3f * static_cast<float>(i));
    }
    out.Mix(Synth::Kick(0.4f), 0.95, 1.0f);
    return Finish(std::move(out), 0.7f, 0.35f);
}

// --- music ---

// A loop of whole bars: every note is placed by bar and beat, notes ringing past the end wrap to the top.
struct Loop
{
    // The length follows from tempo and bar count at four beats to the bar: 80 beats per minute
    // and 8 bars give 0.75 × 4 × 8 = 24 s. The constructor sizes the buffer from its parameters,
    // so changing Bpm or Bars afterwards would leave it at the old length.
    double Bpm;
    int Bars;
    AudioBuffer Buffer;

    Loop(double bpm, int bars) : Bpm(bpm), Bars(bars), Buffer(AudioBuffer::OfSeconds(60.0 / bpm * 4.0 * bars, true)) {}
    double Beat() const { return 60.0 / Bpm; }
    // Bars and beats both count from zero, and beats may be fractions. At 80 beats per minute
    // At(3, 3.5) is (12 + 3.5) × 0.75 = 11.625 s.
    double At(int bar, double beat) const { return (bar * 4.0 + beat) * Beat(); }
};

// Closes a loop as Finish does an effect, but without edge fades: those would be heard as a dip at
// every repeat. The buffer is moved out, so the Loop must not be mixed into afterwards, and this
// has to be the last step of a music function.
AudioBuffer FinishLoop(Loop& loop, float room, float wet)
{
    Reverb(room, 0.45f).Apply(loop.Buffer, wet);
    loop.Buffer.RemoveDc();
    loop.Buffer.Normalise(MUSIC_PEAK);
    // The explicit move is needed because a member reached through a reference would otherwise be
    // copied on return.
    return std::move(loop.Buffer);
}

// A slow chord voice: it takes 0.7 s to rise and rings 1.1 s past its hold. Callers must count
// that release when they fit it to a bar.
ToneSpec Pad(float midi, float seconds, float gain)
{
    ToneSpec tone;
    tone.Shape = Wave::Saw;
    tone.Frequency = Hz(midi);
    tone.Seconds = seconds;
    tone.Envelope = Adsr{0.7f, 1.2f, 0.75f, 1.1f};
    tone.Cutoff = 900.0f;
    tone.EndCutoff = 1300.0f;
    tone.Unison = 3;
    tone.Detune = 11.0f;
    tone.Gain = gain;
    return tone;
}

// A filtered triangle with a quick attack and a high sustain, so the note keeps its weight for the
// length given and then releases over 0.35 s.
ToneSpec SoftBass(float midi, float seconds, float gain)
{
    ToneSpec tone;
    tone.Shape = Wave::Triangle;
    tone.Frequency = Hz(midi);
    tone.Seconds = seconds;
    tone.Envelope = Adsr{0.02f, 0.6f, 0.7f, 0.35f};
    tone.Cutoff = 600.0f;
    tone.Gain = gain;
    return tone;
}
} // namespace

AudioBuffer SoundBank::DramaMusic()
{
    // F major, 80 beats per minute, eight bars: Fmaj7 Am7 Dm7 Bbmaj7 | Fmaj7 Am7 Gm7 C7.
    Loop loop(80.0, 8);
    struct Chord
    {
        std::array<float, 4> Pad;
        float Bass;
    };
    // Pad notes and bass are MIDI numbers. The bar loop indexes this table directly, so it needs
    // at least as many entries as the loop has bars.
    const std::array<Chord, 8> chords = {
        Chord{{53, 57, 60, 64}, 41}, Chord{{57, 60, 64, 67}, 45}, Chord{{53, 57, 60, 62}, 38},
        Chord{{53, 57, 58, 62}, 46}, Chord{{53, 57, 60, 64}, 41}, Chord{{57, 60, 64, 67}, 45},
        Chord{{55, 58, 62, 65}, 43}, Chord{{55, 58, 60, 64}, 48},
    };
    // The start of bar 1 equals the length of one bar, here 3 s.
    const double bar = loop.At(1, 0.0);
    for (int b = 0; b < loop.Bars; ++b)
    {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        for (std::size_t i = 0; i < chord.Pad.size(); ++i)
        {
            // The hold is 2.7 s and the release 1.1 s, so a chord fades 0.8 s into the next bar
            // and blends with the slow attack there. The last bar's release wraps to the start and
            // does the same across the seam.
            loop.Buffer.Mix(Synth::Tone(Pad(chord.Pad[i], static_cast<float>(bar) - 0.3f, 0.12f)), loop.At(b, 0.0), 1.0f,
                            -0.5f + 0.33f * static_cast<float>(i));
        }
        loop.Buffer.Mix(Synth::Tone(SoftBass(chord.Bass, static_cast<float>(loop.Beat() * 2.5), 0.55f)), loop.At(b, 0.0),
                        1.0f);
        // The second bass note is a fifth above the root (7 semitones) and leads into the next bar
        // from beat 3.
        loop.Buffer.Mix(Synth::Tone(SoftBass(chord.Bass + 7, static_cast<float>(loop.Beat() * 1.2), 0.35f)),
                        loop.At(b, 3.0), 1.0f);
        // Electric-piano arpeggio in eighths, an octave above the pad.
        const std::array<int, 8> pattern = {0, 1, 2, 3, 2, 1, 2, 3};
        for (std::size_t e = 0; e < pattern.size(); ++e)
        {
            // The pattern picks chord tones by index, so it must stay within the four pad notes.
            // The first bar plays 65, 69, 72, 76, 72, 69, 72, 76. Each rings 1.1 s against a
            // spacing of 0.375 s, so neighbours overlap.
            const float note = chord.Pad[static_cast<std::size_t>(pattern[e])] + 12.0f;
            const float accent = (e % 2 == 0) ? 0.22f : 0.16f;
            loop.Buffer.Mix(Synth::ElectricPiano(Hz(note), 1.1f, accent), loop.At(b, 0.5 * static_cast<double>(e)),
                            1.0f, e % 2 == 0 ? -0.25f : 0.25f);
        }
    }
    // The melody, a bell-voiced line over the chords: bar, beat, note, length in beats.
    struct Note
    {
        int Bar;
        double Beat;
        float Midi;
        double Beats;
    };
    // The last two entries are passing notes out of time order. Order does not matter, since each
    // note is placed by its own bar and beat and mixed on top of the rest.
    const std::array<Note, 24> melody = {
        Note{0, 0, 81, 2}, Note{0, 2, 79, 1}, Note{0, 3, 77, 1}, Note{1, 0, 76, 3}, Note{1, 3, 72, 1},
        Note{2, 0, 74, 2}, Note{2, 2, 77, 1}, Note{2, 3, 81, 1}, Note{3, 0, 74, 2}, Note{3, 2, 77, 2},
        Note{4, 0, 84, 2}, Note{4, 2, 81, 1}, Note{4, 3, 79, 1}, Note{5, 0, 76, 2}, Note{5, 2, 79, 2},
        Note{6, 0, 77, 2}, Note{6, 2, 74, 1}, Note{6, 3, 70, 1}, Note{7, 0, 72, 2}, Note{7, 2, 76, 1},
        Note{7, 3, 79, 0.5}, Note{7, 3.5, 77, 0.5}, Note{3, 3.5, 76, 0.5}, Note{5, 3.5, 77, 0.5},
    };
    for (const Note& note : melody)
    {
        // The added 1.2 s lets the bell ring over the following note: two beats give 1.5 + 1.2 =
        // 2.7 s.
        const auto seconds = static_cast<float>(note.Beats * loop.Beat() + 1.2);
        loop.Buffer.Mix(Synth::Bell(Hz(note.Midi), seconds, 3.0f, 0.7f, 0.26f), loop.At(note.Bar, note.Beat), 1.0f, 0.1f);
        // A quiet sine on the same pitch supports the bell. Both ends of the glide are equal, so
        // it stays steady, and its hold is cut to 80% of the written length.
        loop.Buffer.Mix(Synth::Tone(Blip(Wave::Sine, Hz(note.Midi), Hz(note.Midi), 0.01f,
                                         static_cast<float>(note.Beats * loop.Beat() * 0.8), 0.5f, 0.12f)),
                        loop.At(note.Bar, note.Beat), 1.0f, 0.1f);
    }
    // A soft shaker on the off-beats keeps it moving.
    for (int b = 0; b < loop.Bars; ++b)
    {
        for (int e = 0; e < 4; ++e)
        {
            // The seed grows with bar and beat, from 100 to 131, so no two strokes in the loop use
            // the same noise and the shaker does not sound stamped out.
            loop.Buffer.Mix(Synth::Shaker(0.06f, static_cast<std::uint32_t>(100 + b * 4 + e)), loop.At(b, e + 0.5), 1.0f,
                            0.35f);
        }
    }
    return FinishLoop(loop, 0.75f, 0.35f);
}

AudioBuffer SoundBank::MatchMusic()
{
    // C major, 112 beats per minute, eight bars: C G Am F | C G F G.
    Loop loop(112.0, 8);
    struct Chord
    {
        std::array<float, 3> Stab;
        float Bass;
    };
    // One entry per bar, read by bar number, so a longer loop needs more entries. The stabs use
    // inversions that keep the three voices within a few semitones from chord to chord.
    const std::array<Chord, 8> chords = {
        Chord{{64, 67, 72}, 36}, Chord{{62, 67, 71}, 43}, Chord{{64, 69, 72}, 45}, Chord{{65, 69, 72}, 41},
        Chord{{64, 67, 72}, 36}, Chord{{62, 67, 71}, 43}, Chord{{65, 69, 72}, 41}, Chord{{62, 67, 71}, 43},
    };
    for (int b = 0; b < loop.Bars; ++b)
    {
        const Chord& chord = chords[static_cast<std::size_t>(b)];
        // Bass in eighths with an octave bounce.
        for (int e = 0; e < 8; ++e)
        {
            ToneSpec bass;
            bass.Shape = Wave::Saw;
            // Steps 2 and 6 of the eight jump up an octave, which places the bounce on the second
            // and fourth beats.
            bass.Frequency = Hz(chord.Bass + ((e % 4 == 2) ? 12.0f : 0.0f));
            // At 112 beats per minute this is about 0.204 s, and with the 0.06 s release the note
            // ends just inside the eighth of 0.268 s. A longer hold would blur the bass line.
            bass.Seconds = static_cast<float>(loop.Beat() * 0.38);
            bass.Envelope = Adsr{0.004f, 0.12f, 0.5f, 0.06f};
            // Here the filter closes during the note, from 1100 to 420 Hz, which gives each bass
            // note a plucked front.
            bass.Cutoff = 1100.0f;
            bass.EndCutoff = 420.0f;
            bass.Resonance = 0.9f;
            bass.Gain = 0.32f;
            loop.Buffer.Mix(Synth::Tone(bass), loop.At(b, 0.5 * e), 1.0f);
        }
        // Bright chord stabs on the off-beats.
        for (int e = 0; e < 4; ++e)
        {
            for (std::size_t i = 0; i < chord.Stab.size(); ++i)
            {
                ToneSpec stab;
                stab.Shape = Wave::Square;
                stab.Frequency = Hz(chord.Stab[i]);
                // A hold of about 0.1 s keeps the stabs clear of the next beat. The gain stays low
                // because three square waves add up.
                stab.Seconds = static_cast<float>(loop.Beat() * 0.18);
                stab.Envelope = Adsr{0.003f, 0.08f, 0.3f, 0.08f};
                stab.Cutoff = 2600.0f;
                stab.EndCutoff = 1200.0f;
                stab.Gain = 0.07f;
                loop.Buffer.Mix(Synth::Tone(stab), loop.At(b, e + 0.5), 1.0f, -0.4f + 0.4f * static_cast<float>(i));
            }
        }
        // Drums: kick on one and three (and a push into every other bar), clap on two and four, hats.
        loop.Buffer.Mix(Synth::Kick(0.7f), loop.At(b, 0.0), 1.0f);
        loop.Buffer.Mix(Synth::Kick(0.6f), loop.At(b, 2.0), 1.0f);
        if (b % 2 == 1)
        {
            loop.Buffer.Mix(Synth::Kick(0.45f), loop.At(b, 3.5), 1.0f);
        }
        // The two claps of a bar take neighbouring seeds and slightly opposite pans, so they
        // differ a little from each other and from bar to bar.
        loop.Buffer.Mix(Synth::Clap(0.32f, static_cast<std::uint32_t>(200 + b * 2)), loop.At(b, 1.0), 1.0f, 0.05f);
        loop.Buffer.Mix(Synth::Clap(0.32f, static_cast<std::uint32_t>(201 + b * 2)), loop.At(b, 3.0), 1.0f, -0.05f);
        for (int e = 0; e < 8; ++e)
        {
            const bool off = e % 2 == 1;
            // Off-beat hats are twice as loud. The open one sounds on the last eighth of every
            // fourth bar, bars 3 and 7 counted from zero, and marks the end of each half.
            loop.Buffer.Mix(Synth::HiHat(off ? 0.16f : 0.08f, off && e == 7 && b % 4 == 3,
                                         static_cast<std::uint32_t>(300 + b * 8 + e)),
                            loop.At(b, 0.5 * e), 1.0f, 0.3f);
        }
    }
    // The marimba tune in sixteenths: bar, step, note, length in steps.
    struct Note
    {
        int Bar;
        int Step;
        float Midi;
        int Steps;
    };
    // A step is a quarter of a beat, sixteen to the bar. Rests are simply left out: bars 3 and 6
    // stop after step 12.
    const std::vector<Note> tune = {
        {0, 0, 76, 2},  {0, 2, 79, 2},  {0, 4, 84, 2},  {0, 6, 79, 2},  {0, 8, 81, 2},  {0, 10, 79, 2}, {0, 12, 76, 4},
        {1, 0, 74, 2},  {1, 2, 79, 2},  {1, 4, 83, 2},  {1, 6, 79, 2},  {1, 8, 81, 2},  {1, 10, 83, 2}, {1, 12, 86, 4},
        {2, 0, 84, 2},  {2, 2, 83, 2},  {2, 4, 81, 2},  {2, 6, 76, 2},  {2, 8, 81, 2},  {2, 10, 84, 2}, {2, 12, 88, 4},
        {3, 0, 77, 2},  {3, 2, 81, 2},  {3, 4, 84, 2},  {3, 6, 81, 2},  {3, 8, 79, 4},
        {4, 0, 76, 2},  {4, 2, 79, 2},  {4, 4, 84, 2},  {4, 6, 79, 2},  {4, 8, 81, 2},  {4, 10, 79, 2}, {4, 12, 76, 4},
        {5, 0, 74, 2},  {5, 2, 79, 2},  {5, 4, 83, 2},  {5, 6, 79, 2},  {5, 8, 81, 2},  {5, 10, 83, 2}, {5, 12, 86, 4},
        {6, 0, 77, 2},  {6, 2, 81, 2},  {6, 4, 84, 2},  {6, 6, 81, 2},  {6, 8, 79, 4},
        {7, 0, 86, 2},  {7, 2, 83, 2},  {7, 4, 79, 2},  {7, 6, 83, 2},  {7, 8, 86, 4},  {7, 12, 79, 4},
    };
    for (const Note& note : tune)
    {
        const double start = loop.At(note.Bar, note.Step * 0.25);
        // Adds 0.35 s of ring to the written length: two steps give about 0.268 + 0.35 = 0.62 s.
        const auto ring = static_cast<float>(note.Steps * 0.25 * loop.Beat() + 0.35);
        loop.Buffer.Mix(Synth::Marimba(Hz(note.Midi), ring, 0.34f), start, 1.0f, 0.15f);
        // The pluck doubles the tune an octave lower. Its seed depends on the step alone, so notes
        // on the same step of different bars start from the same noise.
        loop.Buffer.Mix(Synth::Pluck(Hz(note.Midi - 12), ring, 0.5f, 0.12f, static_cast<std::uint32_t>(400 + note.Step)),
                        start, 1.0f, -0.2f);
    }
    return FinishLoop(loop, 0.45f, 0.18f);
}

std::vector<SoundDesign> SoundBank::All()
{
    // Each entry holds a callable and not a finished clip, so listing the designs costs no
    // rendering. Swipe takes an argument and therefore needs a lambda for each direction. A new
    // effect in this file is reached from outside only through an entry here.
    return {
        {"sfx_tiles_clear.wav", &TilesClear},
        {"sfx_tile_tap.wav", &TileTap},
        {"sfx_panel_close.wav", &ClosePanel},
        {"sfx_coin_out.wav", &CoinOut},
        {"sfx_gem_out.wav", &GemOut},
        {"sfx_board_in.wav", &BoardFallsIn},
        {"sfx_coin_in.wav", &CoinIn},
        {"sfx_gem_in.wav", &GemIn},
        {"sfx_level_failure.wav", &Failure},
        {"sfx_level_victory.wav", &Victory},
        {"sfx_link_good.wav", &LinkGood},
        {"sfx_link_bad.wav", &LinkBad},
        {"sfx_makeup_shimmer.wav", &MakeupShimmer},
        {"sfx_panel_open.wav", &OpenPanel},
        {"sfx_phone_message.wav", &PhoneMessage},
        {"sfx_story_text.wav", &TextBlip},
        {"sfx_option_click.wav", &OptionClick},
        {"sfx_option_confirm.wav", &OptionConfirm},
        {"sfx_button_click.wav", &ButtonClick},
        {"sfx_list_close.wav", [] { return Swipe(false); }},
        {"sfx_list_open.wav", [] { return Swipe(true); }},
        {"sfx_people_reveal.wav", &Reveal},
        {"music_drama.wav", &DramaMusic},
        {"music_match.wav", &MatchMusic},
    };
}

} // namespace vorta::sfxgen
