// Reads and writes the value a generic tween animates, as up to four float channels.
#pragma once

#include <cmath>
#include <functional>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace orbis
{

// The most channels a tweened value has (a colour).
inline constexpr int MAX_TWEEN_CHANNELS = 4;

// How a value type maps onto float channels. Specialised for float, int, Vec2, Vec3 and Color.
template <class T> struct TweenValueTraits;

template <> struct TweenValueTraits<float>
{
    static constexpr int CHANNELS = 1;
    static void ToChannels(float v, float* out) { out[0] = v; }
    static float FromChannels(const float* in) { return in[0]; }
};

// Integers are tweened as floats and rounded to the nearest integer on every write.
template <> struct TweenValueTraits<int>
{
    static constexpr int CHANNELS = 1;
    static void ToChannels(int v, float* out) { out[0] = static_cast<float>(v); }
    static int FromChannels(const float* in) { return static_cast<int>(std::lround(in[0])); }
};

template <> struct TweenValueTraits<Vec2>
{
    static constexpr int CHANNELS = 2;
    static void ToChannels(Vec2 v, float* out)
    {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 FromChannels(const float* in) { return {in[0], in[1]}; }
};

template <> struct TweenValueTraits<Vec3>
{
    static constexpr int CHANNELS = 3;
    static void ToChannels(Vec3 v, float* out)
    {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 FromChannels(const float* in) { return {in[0], in[1], in[2]}; }
};

template <> struct TweenValueTraits<Color>
{
    static constexpr int CHANNELS = 4;
    static void ToChannels(Color v, float* out)
    {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Color FromChannels(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// Type-erased access to a tweened value; owned by its tween.
class TweenAccessor
{
public:
    virtual ~TweenAccessor() = default;
    // True when the value can be read (a setter-only value tween cannot).
    virtual bool CanRead() const = 0;
    virtual void Read(float* channels) const = 0;
    virtual void Write(const float* channels) = 0;
};

// Accessor over a getter and a setter of one value type.
template <class T> class TypedTweenAccessor final : public TweenAccessor
{
public:
    TypedTweenAccessor(std::function<T()> getter, std::function<void(T)> setter)
        : m_Getter(std::move(getter)), m_Setter(std::move(setter))
    {
    }
    bool CanRead() const override { return static_cast<bool>(m_Getter); }
    void Read(float* channels) const override { TweenValueTraits<T>::ToChannels(m_Getter(), channels); }
    void Write(const float* channels) override
    {
        if (m_Setter)
        {
            m_Setter(TweenValueTraits<T>::FromChannels(channels));
        }
    }

private:
    std::function<T()> m_Getter;
    std::function<void(T)> m_Setter;
};

} // namespace orbis
