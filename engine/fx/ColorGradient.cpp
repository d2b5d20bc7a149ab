/*
 * Stores colour keys in time order and blends between the two that surround a requested time.
 * AddKey keeps the order that the binary search in Evaluate depends on, and both the constructor
 * and Read fill a gradient through it. Read builds a separate gradient and hands it over only when
 * the whole field is valid.
 */
#include "engine/fx/ColorGradient.h"

#include <algorithm>

#include "engine/core/FieldReader.h"

namespace orbis
{

ColorGradient::ColorGradient(std::initializer_list<std::pair<float, Color>> keys)
{
    for (const auto& [time, color] : keys)
    {
        // Going through AddKey lets the list be given in any order.
        AddKey(time, color);
    }
}

void ColorGradient::AddKey(float time, Color color)
{
    time = std::clamp(time, 0.0f, 1.0f);
    // The search lands behind keys of equal time, so duplicates keep the order they were added in.
    // Two keys at 0.5 make a hard step there: the first ends the blend before it, the second
    // starts the one after.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                               [](float t, const std::pair<float, Color>& key) { return t < key.first; });
    m_Keys.insert(at, {time, color});
}

Color ColorGradient::Evaluate(float time) const
{
    if (m_Keys.empty())
    {
        return Color::White();
    }
    if (time <= m_Keys.front().first)
    {
        return m_Keys.front().second;
    }
    if (time >= m_Keys.back().first)
    {
        return m_Keys.back().second;
    }
    // The checks above leave a time strictly between the first and last key, so next is a real key
    // and has one before it. With keys at 0.2 and 0.7, time 0.3 gives a factor of 0.1 / 0.5 = 0.2.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const std::pair<float, Color>& key) { return t < key.first; });
    auto previous = next - 1;
    const float span = next->first - previous->first;
    const float f = span > 0.0f ? (time - previous->first) / span : 1.0f;
    return Color::Lerp(previous->second, next->second, f);
}

void ColorGradient::Read(const FieldReader& fields, const char* name, ColorGradient& out)
{
    const FieldReader::Json* raw = fields.Raw(name);
    if (raw == nullptr)
    {
        return;
    }
    ColorGradient gradient;
    bool valid = raw->is_array() && !raw->empty();
    if (valid)
    {
        for (const auto& key : *raw)
        {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number())
            {
                valid = false;
                break;
            }
            // The colour goes through the reader's own colour forms.
            const FieldReader::Json holder = {{"color", key[1]}};
            FieldReader colorReader(holder, fields.Context() + " (" + name + ")", nullptr, nullptr);
            // Negative red serves as a marker: if it is still there after the read, no usable
            // colour was found.
            Color color(-1.0f, -1.0f, -1.0f, -1.0f);
            colorReader.Read("color", color);
            if (color.r < 0.0f)
            {
                valid = false;
                break;
            }
            gradient.AddKey(key[0].get<float>(), color);
        }
    }
    if (!valid)
    {
        fields.WarnType(name, "a list of [time, colour] pairs");
        return;
    }
    // Reached only with every key accepted, so one bad pair never leaves a half-filled gradient.
    out = std::move(gradient);
}

} // namespace orbis
