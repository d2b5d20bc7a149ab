/*
 * Stores number keys in time order and interpolates between neighbours, the scalar counterpart of
 * a colour gradient. AddKey maintains the sorting that Evaluate's binary search needs. Read
 * accepts a constant or a key list and replaces the target only after the complete field has
 * passed.
 */
#include "engine/fx/FloatCurve.h"

#include <algorithm>

#include "engine/core/FieldReader.h"

namespace orbis
{

FloatCurve::FloatCurve(std::initializer_list<std::pair<float, float>> keys)
{
    for (const auto& [time, value] : keys)
    {
        AddKey(time, value);
    }
}

void FloatCurve::AddKey(float time, float value)
{
    time = std::clamp(time, 0.0f, 1.0f);
    // Equal times keep their insertion order, so a pair of keys at one time forms a jump from the
    // first value to the second.
    auto at = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                               [](float t, const std::pair<float, float>& key) { return t < key.first; });
    m_Keys.insert(at, {time, value});
}

float FloatCurve::Evaluate(float time) const
{
    if (m_Keys.empty())
    {
        return 1.0f;
    }
    if (time <= m_Keys.front().first)
    {
        return m_Keys.front().second;
    }
    if (time >= m_Keys.back().first)
    {
        return m_Keys.back().second;
    }
    // Time is strictly inside the key range here, so both neighbours exist. With keys (0, 1) and
    // (0.5, 3), time 0.25 gives a factor of 0.5 and the value 2.
    auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time,
                                 [](float t, const std::pair<float, float>& key) { return t < key.first; });
    auto previous = next - 1;
    const float span = next->first - previous->first;
    const float f = span > 0.0f ? (time - previous->first) / span : 1.0f;
    return previous->second + (next->second - previous->second) * f;
}

void FloatCurve::Read(const FieldReader& fields, const char* name, FloatCurve& out)
{
    const FieldReader::Json* raw = fields.Raw(name);
    if (raw == nullptr)
    {
        return;
    }
    if (raw->is_number())
    {
        // A single key is both first and last, so Evaluate returns this number for every time.
        out = FloatCurve{{0.0f, raw->get<float>()}};
        return;
    }
    FloatCurve curve;
    // An empty list counts as malformed rather than as the constant 1.
    bool valid = raw->is_array() && !raw->empty();
    if (valid)
    {
        for (const auto& key : *raw)
        {
            if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            {
                valid = false;
                break;
            }
            curve.AddKey(key[0].get<float>(), key[1].get<float>());
        }
    }
    if (!valid)
    {
        fields.WarnType(name, "a number or a list of [time, value] pairs");
        return;
    }
    // The target is touched only once all pairs were numbers.
    out = std::move(curve);
}

} // namespace orbis
