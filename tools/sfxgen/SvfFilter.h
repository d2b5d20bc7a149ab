// A state-variable filter (low-, band- or high-pass) whose cutoff may move from sample to sample.
#pragma once

namespace vorta::sfxgen
{

// The trapezoidal state-variable filter: stable at any cutoff and resonance, cheap to retune.
class SvfFilter final
{
public:
    enum class Mode
    {
        LowPass,
        BandPass,
        HighPass,
    };

    explicit SvfFilter(Mode mode = Mode::LowPass, float q = 0.707f) : m_Mode(mode), m_Q(q) {}

    // Filters one sample at the given cutoff in Hz.
    float Process(float input, float cutoff);

private:
    Mode m_Mode;
    float m_Q;
    float m_Ic1 = 0.0f;
    float m_Ic2 = 0.0f;
};

} // namespace vorta::sfxgen
