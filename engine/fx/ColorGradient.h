// A colour that changes over a normalised time (0..1) through linear keys: colour over a lifetime.
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Color.h"

namespace orbis
{

class FieldReader;

// Keys are (time, colour) with time in 0..1, kept sorted. Before the first key the first colour
// holds, after the last the last; in between each channel (alpha too) is interpolated linearly. A
// gradient without keys is white (it leaves the colour it multiplies alone).
class ColorGradient final
{
public:
    ColorGradient() = default;
    ColorGradient(std::initializer_list<std::pair<float, Color>> keys);

    // Adds a key; times outside 0..1 are clamped.
    void AddKey(float time, Color color);
    void Clear() { m_Keys.clear(); }
    bool Empty() const { return m_Keys.empty(); }
    const std::vector<std::pair<float, Color>>& Keys() const { return m_Keys; }

    Color Evaluate(float time) const;

    // Reads a field: a list of [time, colour] pairs, the colour as "#RRGGBB[AA]" or [r, g, b(, a)].
    // A malformed field is logged and leaves the gradient as it was.
    static void Read(const FieldReader& fields, const char* name, ColorGradient& out);

private:
    std::vector<std::pair<float, Color>> m_Keys;
};

} // namespace orbis
