// The self-contained ease curves of the animation toolkit, by type.
#pragma once

#include <functional>

namespace vorta
{

// The curves of AnimEase.
enum class AnimEaseType : int
{
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    CubeIn = 4,
    CubeOut = 5,
    CubeInOut = 6,
    BackIn = 7,
    BackOut = 8,
    BackInOut = 9,
    ExpoIn = 10,
    ExpoOut = 11,
    ExpoInOut = 12,
    SineIn = 13,
    SineOut = 14,
    SineInOut = 15,
    ElasticIn = 16,
    ElasticOut = 17,
    ElasticInOut = 18,
};

// Progress t (0 … 1) in, eased progress out.
using Easer = std::function<float(float)>;

// One easer per type. "Out" curves mirror their "In" curve (1 − In(1 − t)) and "InOut" curves join the
// two halves (In(2t) / 2, then Out(2t − 1) / 2 + 1/2), except the Sine curves and ElasticOut, which have
// their own formulas.
class AnimEase final
{
public:
    static float Linear(float t);
    static float QuadIn(float t);
    static float QuadOut(float t);
    static float QuadInOut(float t);
    static float CubeIn(float t);
    static float CubeOut(float t);
    static float CubeInOut(float t);
    static float BackIn(float t);
    static float BackOut(float t);
    static float BackInOut(float t);
    static float ExpoIn(float t);
    static float ExpoOut(float t);
    static float ExpoInOut(float t);
    static float SineIn(float t);
    static float SineOut(float t);
    static float SineInOut(float t);
    static float ElasticIn(float t);
    static float ElasticOut(float t);
    static float ElasticInOut(float t);

    // The easer of a type; Linear for a value outside the enumeration.
    static Easer FromType(AnimEaseType type);
};

} // namespace vorta
