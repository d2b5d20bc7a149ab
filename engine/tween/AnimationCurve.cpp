/*
 * Keys are kept sorted by time with no duplicates, and Evaluate blends the two around the asked
 * time with a cubic Hermite curve.
 */
#include "engine/tween/AnimationCurve.h"

#include <algorithm>

namespace orbis
{

AnimationCurve::AnimationCurve(std::vector<CurveKey> keys)
{
    for (const CurveKey& key : keys)
    {
        AddKey(key);
    }
}

AnimationCurve AnimationCurve::Linear(float time0, float value0, float time1, float value1)
{
    const float span = time1 - time0;
    // Equal times would divide by zero; AddKey then keeps just the second key.
    const float slope = span != 0.0f ? (value1 - value0) / span : 0.0f;
    return AnimationCurve({{time0, value0, slope, slope}, {time1, value1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float time0, float value0, float time1, float value1)
{
    // Flat tangents at both ends: from 0 to 1, a quarter of the way gives 0.15625.
    return AnimationCurve({{time0, value0, 0.0f, 0.0f}, {time1, value1, 0.0f, 0.0f}});
}

void AnimationCurve::AddKey(CurveKey key)
{
    auto it = std::lower_bound(m_Keys.begin(), m_Keys.end(), key.Time,
                               [](const CurveKey& k, float time) { return k.Time < time; });
    // A key at the same time replaces the old one, so span in Evaluate cannot be zero.
    if (it != m_Keys.end() && it->Time == key.Time)
    {
        *it = key;
        return;
    }
    m_Keys.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
    {
        return 0.0f;
    }
    if (time <= m_Keys.front().Time)
    {
        return m_Keys.front().Value;
    }
    if (time >= m_Keys.back().Time)
    {
        return m_Keys.back().Value;
    }
    // The checks above leave time strictly between the first and last key, so next and its
    // predecessor both exist.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.Time; });
    const CurveKey& k1 = *next;
    const CurveKey& k0 = *(next - 1);
    const float span = k1.Time - k0.Time;
    const float s = (time - k0.Time) / span;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time, so span scales them to the 0..1 range of s.
    return h00 * k0.Value + h10 * span * k0.OutTangent + h01 * k1.Value + h11 * span * k1.InTangent;
}

} // namespace orbis
