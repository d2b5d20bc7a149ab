// A number that changes over a normalised time (0..1) through linear keys: size over a lifetime.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

namespace orbis
{

class FieldReader;

// Keys are (time, value) with time in 0..1, kept sorted by time. Before the first key the first
// value holds, after the last the last; between two keys the value is interpolated linearly. A curve
// without keys is the constant 1 (it leaves what it multiplies alone).
class FloatCurve final
{
public:
    FloatCurve() = default;
    FloatCurve(std::initializer_list<std::pair<float, float>> keys);

    // Adds a key; times outside 0..1 are clamped.
    void AddKey(float time, float value);
    void Clear() { m_Keys.clear(); }
    bool Empty() const { return m_Keys.empty(); }
    const std::vector<std::pair<float, float>>& Keys() const { return m_Keys; }

    float Evaluate(float time) const;

    // Reads a field: a number (a constant) or a list of [time, value] pairs. A malformed field is
    // logged and leaves the curve as it was.
    static void Read(const FieldReader& fields, const char* name, FloatCurve& out);

private:
    std::vector<std::pair<float, float>> m_Keys;
};

} // namespace orbis
