// A keyframed curve (value over time with tangents), usable as a custom tween ease.
#pragma once

#include <vector>

namespace orbis
{

// One key of a curve: the value at a time and the slopes on either side of it.
struct CurveKey
{
    float Time = 0.0f;
    float Value = 0.0f;
    float InTangent = 0.0f;
    float OutTangent = 0.0f;
};

// Piecewise cubic Hermite curve through its keys. Before the first key and after the last it holds
// their values; with no key it reads 0.
class AnimationCurve final
{
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<CurveKey> keys);

    // A straight line from (time0, value0) to (time1, value1).
    static AnimationCurve Linear(float time0, float value0, float time1, float value1);
    // A smooth step from (time0, value0) to (time1, value1), flat at both ends.
    static AnimationCurve EaseInOut(float time0, float value0, float time1, float value1);

    // Adds a key, keeping the keys ordered by time; a key at an existing time replaces it.
    void AddKey(CurveKey key);
    const std::vector<CurveKey>& Keys() const { return m_Keys; }
    // The curve's value at a time.
    float Evaluate(float time) const;

private:
    std::vector<CurveKey> m_Keys;
};

} // namespace orbis
