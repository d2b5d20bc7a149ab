/*
 * Samples quadratic and cubic Bezier curves into point lists; both overloads step t evenly and
 * then append the end point as given, so the path ends on it without rounding.
 */
#include "game/ui/TweenMovePath.h"

#include <algorithm>

#include "game/ui/AnimUtilities.h"

namespace vorta
{

std::vector<orbis::Vec3> TweenMovePath::CreateBezierTwiceTweenPath(orbis::Vec3 startPos, orbis::Vec3 controlPos,
                                                                   orbis::Vec3 endPos, int precision)
{
    // A negative precision counts as 0: the loop and its division by steps are skipped and the
    // path is the end point alone. With 4, the curve is sampled at t = 0, 0.25, 0.5 and 0.75.
    const int steps = std::max(0, precision);
    std::vector<orbis::Vec3> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        path.push_back(AnimUtilities::QuadraticBezier(startPos, controlPos, endPos, t));
    }
    path.push_back(endPos);
    return path;
}

std::vector<orbis::Vec3> TweenMovePath::CreateBezierTwiceTweenPath(orbis::Vec3 startPos, orbis::Vec3 secondPos,
                                                                   orbis::Vec3 controlPos, orbis::Vec3 endPos,
                                                                   int precision)
{
    const int steps = std::max(0, precision);
    std::vector<orbis::Vec3> path;
    path.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i < steps; ++i)
    {
        const float t = static_cast<float>(i) / static_cast<float>(steps);
        const float u = 1.0f - t;
        // The four weights add up to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
        path.push_back(startPos * (u * u * u) + secondPos * (3.0f * u * u * t) + controlPos * (3.0f * u * t * t) +
                       endPos * (t * t * t));
    }
    path.push_back(endPos);
    return path;
}

} // namespace vorta
