/*
 * Runs one sample at a time through a two-integrator filter and returns the output the mode
 * selects, so each stream needs its own filter object and its samples in order.
 */
#include "tools/sfxgen/SvfFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "tools/sfxgen/AudioBuffer.h"

namespace vorta::sfxgen
{

float SvfFilter::Process(float input, float cutoff)
{
    const float nyquistSafe = 0.45f * AudioBuffer::SAMPLE_RATE;
    // Near half the sample rate the tangent below grows without bound, hence the upper limit.
    const float fc = std::clamp(cutoff, 10.0f, nyquistSafe);
    const float g = std::tan(std::numbers::pi_v<float> * fc / AudioBuffer::SAMPLE_RATE);
    const float k = 1.0f / m_Q;
    const float a1 = 1.0f / (1.0f + g * (g + k));
    const float a2 = g * a1;
    const float a3 = g * a2;
    const float v3 = input - m_Ic2;
    const float v1 = a1 * m_Ic1 + a2 * v3;
    const float v2 = m_Ic2 + a2 * m_Ic1 + a3 * v3;
    // The integrator states carry over to the next call.
    m_Ic1 = 2.0f * v1 - m_Ic1;
    m_Ic2 = 2.0f * v2 - m_Ic2;
    switch (m_Mode)
    {
    case Mode::LowPass:
        return v2;
    case Mode::BandPass:
        return v1;
    case Mode::HighPass:
        return input - k * v1 - v2;
    }
    return v2;
}

} // namespace vorta::sfxgen
