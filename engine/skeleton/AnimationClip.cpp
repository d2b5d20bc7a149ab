/*
 * Samples keyframe timelines and writes the result into a skeleton. For a given time, a timeline
 * finds the span of keys around it, eases the fraction within that span through the starting key's
 * Curve and blends the two keys; attachments switch instead. AnimationClip::Apply combines bone
 * values with the set-up pose, not with the current pose, so applying the same time twice gives
 * the same bones. Keys must be in time order, and bone and slot indices must fit the skeleton, as
 * neither is checked here.
 */
#include "engine/skeleton/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/skeleton/Skeleton.h"

namespace orbis
{

namespace
{
// Bisection steps when finding the bezier's parameter for a time: 2^-20 is far below a frame.
constexpr int BEZIER_STEPS = 20;
// Newton's steps usually land within a millionth of the time in three or four.
constexpr int NEWTON_STEPS = 6;
constexpr float NEWTON_TOLERANCE = 1e-6f;
constexpr float NEWTON_MIN_SLOPE = 1e-4f;

// One coordinate of the cubic at parameter s. The end points are fixed at 0 and 1, so the first
// term vanishes and the last is s cubed.
float BezierAxis(float p1, float p2, float s)
{
    const float u = 1.0f - s;
    return 3.0f * u * u * s * p1 + 3.0f * u * s * s * p2 + s * s * s;
}

// d/ds of BezierAxis.
float BezierSlope(float p1, float p2, float s)
{
    const float u = 1.0f - s;
    return 3.0f * u * u * p1 + 6.0f * u * s * (p2 - p1) + 3.0f * s * s * (1.0f - p2);
}

// The index of the key that starts the span holding time (keys[i].Time <= time < keys[i + 1].Time),
// for a time strictly inside the keys.
template <class Key>
std::size_t SpanAt(const std::vector<Key>& keys, float time)
{
    // upper_bound finds the first key later than time, and the one before it starts the span. Key
    // times 0, 1, 2 with time 1 give index 1; among keys with equal times the last one wins. A
    // time before the first key would wrap the index below zero.
    auto after = std::upper_bound(keys.begin(), keys.end(), time,
                                  [](float t, const Key& key) { return t < key.Time; });
    return static_cast<std::size_t>(after - keys.begin()) - 1;
}

// The eased fraction between keys[i] and keys[i + 1] at time.
template <class Key>
float EasedFraction(const std::vector<Key>& keys, std::size_t i, float time)
{
    const float span = keys[i + 1].Time - keys[i].Time;
    const float t = span > 0.0f ? (time - keys[i].Time) / span : 1.0f;
    return keys[i].Ease.Apply(t);
}
} // namespace

// Maps a time fraction to an eased one. Only the input is clamped: bezier handles with y outside
// 0..1 can overshoot the next key's value.
float Curve::Apply(float t) const
{
    t = std::clamp(t, 0.0f, 1.0f);
    switch (Kind)
    {
    case CurveKind::Linear:
        return t;
    case CurveKind::Stepped:
        return t >= 1.0f ? 1.0f : 0.0f;
    case CurveKind::Bezier:
        break;
    }
    // x(s) rises from 0 to 1 for handles inside 0..1 in x: find s with x(s) = t by Newton's steps,
    // falling back on halving the interval where the slope is too flat to follow.
    float s = t;
    for (int i = 0; i < NEWTON_STEPS; ++i)
    {
        // With x handles 0 and 1 and t = 0.25, s starts at 0.25 where x is 0.15625; the slope
        // 1.125 moves s to about 0.333, and the next step to about 0.326.
        const float error = BezierAxis(Cx1, Cx2, s) - t;
        if (std::fabs(error) < NEWTON_TOLERANCE)
        {
            return BezierAxis(Cy1, Cy2, s);
        }
        const float slope = BezierSlope(Cx1, Cx2, s);
        // Dividing by a nearly zero slope would throw s far from the solution.
        if (std::fabs(slope) < NEWTON_MIN_SLOPE)
        {
            break;
        }
        s = std::clamp(s - error / slope, 0.0f, 1.0f);
    }
    // Also reached when Newton's steps run out. Bisection starts again from the full range and
    // keeps x(hi) at or above t.
    float lo = 0.0f;
    float hi = 1.0f;
    for (int i = 0; i < BEZIER_STEPS; ++i)
    {
        const float mid = 0.5f * (lo + hi);
        if (BezierAxis(Cx1, Cx2, mid) < t)
        {
            lo = mid;
        }
        else
        {
            hi = mid;
        }
    }
    return BezierAxis(Cy1, Cy2, 0.5f * (lo + hi));
}

Vec2 BoneTimeline::Sample(float time) const
{
    if (Keys.empty())
    {
        // The neutral value for each kind, so a timeline without keys leaves the bone at its
        // set-up pose.
        return Kind == BoneTimelineKind::Scale ? Vec2{1.0f, 1.0f} : Vec2{};
    }
    if (time <= Keys.front().Time)
    {
        return {Keys.front().X, Keys.front().Y};
    }
    if (time >= Keys.back().Time)
    {
        return {Keys.back().X, Keys.back().Y};
    }
    // The two checks above guarantee that key i + 1 exists.
    const std::size_t i = SpanAt(Keys, time);
    const float f = EasedFraction(Keys, i, time);
    const BoneKey& a = Keys[i];
    const BoneKey& b = Keys[i + 1];
    // Plain interpolation, without a shortest way round for angles: rotation keys 350 and 10 sweep
    // back through 180.
    return {a.X + (b.X - a.X) * f, a.Y + (b.Y - a.Y) * f};
}

// The pointer refers into Keys and is valid only while that vector is unchanged.
const AttachmentKey* AttachmentTimeline::KeyAt(float time) const
{
    if (Keys.empty() || time < Keys.front().Time)
    {
        return nullptr;
    }
    if (time >= Keys.back().Time)
    {
        return &Keys.back();
    }
    return &Keys[SpanAt(Keys, time)];
}

Color ColorTimeline::Sample(float time) const
{
    if (Keys.empty())
    {
        return Color::White();
    }
    if (time <= Keys.front().Time)
    {
        return Keys.front().Value;
    }
    if (time >= Keys.back().Time)
    {
        return Keys.back().Value;
    }
    const std::size_t i = SpanAt(Keys, time);
    return Color::Lerp(Keys[i].Value, Keys[i + 1].Value, EasedFraction(Keys, i, time));
}

void AnimationClip::Apply(Skeleton& skeleton, float time) const
{
    std::vector<Bone>& bones = skeleton.GetBones();
    for (const BoneTimeline& timeline : BoneTimelines)
    {
        Bone& bone = bones[static_cast<std::size_t>(timeline.BoneIndex)];
        const BoneData& setup = *bone.Data;
        const Vec2 value = timeline.Sample(time);
        switch (timeline.Kind)
        {
        case BoneTimelineKind::Rotate:
            // A set-up rotation of 30 with a sampled 15 gives 45 on each call; nothing
            // accumulates. If two timelines drive the same property of a bone, the later one wins.
            bone.Rotation = setup.Rotation + value.x;
            break;
        case BoneTimelineKind::Translate:
            bone.X = setup.X + value.x;
            bone.Y = setup.Y + value.y;
            break;
        case BoneTimelineKind::Scale:
            bone.ScaleX = setup.ScaleX * value.x;
            bone.ScaleY = setup.ScaleY * value.y;
            break;
        }
    }
    std::vector<Slot>& slots = skeleton.GetSlots();
    for (const AttachmentTimeline& timeline : AttachmentTimelines)
    {
        const AttachmentKey* key = timeline.KeyAt(time);
        // SetAttachment is called only when the name changes, not on each frame that the key is in
        // force.
        if (key != nullptr && slots[static_cast<std::size_t>(timeline.SlotIndex)].AttachmentName != key->Name)
        {
            skeleton.SetAttachment(timeline.SlotIndex, key->Name);
        }
    }
    for (const ColorTimeline& timeline : ColorTimelines)
    {
        // The sampled colour replaces the tint; unlike bone values it is not combined with a
        // set-up value.
        slots[static_cast<std::size_t>(timeline.SlotIndex)].Tint = timeline.Sample(time);
    }
}

float AnimationClip::LastKeyTime() const
{
    float last = 0.0f;
    for (const BoneTimeline& t : BoneTimelines)
    {
        // Looking only at the last key relies on the keys being in time order.
        if (!t.Keys.empty())
            last = std::max(last, t.Keys.back().Time);
    }
    for (const AttachmentTimeline& t : AttachmentTimelines)
    {
        if (!t.Keys.empty())
            last = std::max(last, t.Keys.back().Time);
    }
    for (const ColorTimeline& t : ColorTimelines)
    {
        if (!t.Keys.empty())
            last = std::max(last, t.Keys.back().Time);
    }
    return last;
}

} // namespace orbis
