// Samples Bezier paths (quadratic or cubic) into lists of points for path movement.
#pragma once

#include <vector>

#include "engine/core/Vector.h"

namespace vorta
{

// precision points at t = i / precision (i = 0 … precision − 1), then the end point: precision + 1 points.
class TweenMovePath final
{
public:
    // The quadratic curve start, control, end.
    static std::vector<orbis::Vec3> CreateBezierTwiceTweenPath(orbis::Vec3 startPos, orbis::Vec3 controlPos,
                                                               orbis::Vec3 endPos, int precision);
    // The cubic curve start, second, control, end.
    static std::vector<orbis::Vec3> CreateBezierTwiceTweenPath(orbis::Vec3 startPos, orbis::Vec3 secondPos,
                                                               orbis::Vec3 controlPos, orbis::Vec3 endPos, int precision);
};

} // namespace vorta
