/*
 * Adds a reverberant tail to a stereo buffer. Both channels are summed into one input, which runs
 * through a left and a right filter bank: combs side by side build the decaying echoes, then
 * allpasses in series blur them. The delay lines keep their contents between Apply calls, so a
 * reused Reverb starts with the previous sound's tail.
 */
#include "tools/sfxgen/Reverb.h"

namespace vorta::sfxgen
{

namespace
{
constexpr int COMB_TUNING[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int ALLPASS_TUNING[] = {556, 441, 341, 225};
constexpr int STEREO_SPREAD = 23;
constexpr float INPUT_GAIN = 0.015f;
constexpr float ALLPASS_FEEDBACK = 0.5f;
} // namespace

// Room size 0 … 1 gives a feedback of 0.7 … 0.98; with a feedback of 1 or more the echoes would
// not die away. Right lines are 23 samples longer, so the two sides differ.
Reverb::Reverb(float roomSize, float damping) : m_Feedback(0.7f + 0.28f * roomSize), m_Damping(damping * 0.4f)
{
    for (int length : COMB_TUNING)
    {
        m_LeftCombs.push_back(Comb{std::vector<float>(static_cast<std::size_t>(length), 0.0f)});
        m_RightCombs.push_back(Comb{std::vector<float>(static_cast<std::size_t>(length + STEREO_SPREAD), 0.0f)});
    }
    for (int length : ALLPASS_TUNING)
    {
        m_LeftAllpasses.push_back(Allpass{std::vector<float>(static_cast<std::size_t>(length), 0.0f)});
        m_RightAllpasses.push_back(Allpass{std::vector<float>(static_cast<std::size_t>(length + STEREO_SPREAD), 0.0f)});
    }
}

float Reverb::ProcessSide(std::vector<Comb>& combs, std::vector<Allpass>& allpasses, float input)
{
    float out = 0.0f;
    for (Comb& comb : combs)
    {
        const float delayed = comb.Line[comb.At];
        // Blends in the previous value, so high frequencies fade faster with each trip round the
        // line.
        comb.Store = delayed * (1.0f - m_Damping) + comb.Store * m_Damping;
        comb.Line[comb.At] = input + comb.Store * m_Feedback;
        comb.At = (comb.At + 1) % comb.Line.size();
        out += delayed;
    }
    for (Allpass& allpass : allpasses)
    {
        const float delayed = allpass.Line[allpass.At];
        allpass.Line[allpass.At] = out + delayed * ALLPASS_FEEDBACK;
        allpass.At = (allpass.At + 1) % allpass.Line.size();
        out = delayed - out;
    }
    return out;
}

void Reverb::Apply(AudioBuffer& buffer, float wet)
{
    const int frames = buffer.Frames();
    std::vector<float> left = buffer.Left();
    std::vector<float> right = buffer.Right();
    // A loop is run twice: the first pass only fills the delay lines, so in the second the tail
    // from the end already sounds at the start.
    const int passes = buffer.IsLooped() ? 2 : 1;
    for (int pass = 0; pass < passes; ++pass)
    {
        const bool keep = pass == passes - 1;
        for (int i = 0; i < frames; ++i)
        {
            const auto at = static_cast<std::size_t>(i);
            const float input = (left[at] + right[at]) * INPUT_GAIN;
            const float l = ProcessSide(m_LeftCombs, m_LeftAllpasses, input);
            const float r = ProcessSide(m_RightCombs, m_RightAllpasses, input);
            if (keep)
            {
                buffer.Left()[at] = left[at] + wet * l;
                buffer.Right()[at] = right[at] + wet * r;
            }
        }
    }
}

} // namespace vorta::sfxgen
