// A named skeletal animation: bone rotate/translate/scale and slot attachment/colour timelines over a duration.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Vector.h"

namespace orbis
{

class Skeleton;

// How a key moves on to the next key.
enum class CurveKind
{
    // Straight interpolation.
    Linear,
    // Holds the key's value until the next key.
    Stepped,
    // A cubic bezier from (0, 0) to (1, 1) through (Cx1, Cy1) and (Cx2, Cy2), x being time.
    Bezier,
};

// The easing between one key and the next, as a function of the normalised time between them.
struct Curve
{
    CurveKind Kind = CurveKind::Linear;
    float Cx1 = 0.0f;
    float Cy1 = 0.0f;
    float Cx2 = 1.0f;
    float Cy2 = 1.0f;

    // The eased fraction (0..1 for the usual handles) at the time fraction t in 0..1.
    float Apply(float t) const;
};

// What a bone timeline drives. Values are relative to the bone's set-up pose: rotation is added (degrees),
// translation is added (skeleton units), scale multiplies.
enum class BoneTimelineKind
{
    Rotate,
    Translate,
    Scale,
};

// One key of a bone timeline: Y is unused by rotations. Curve leads to the next key.
struct BoneKey
{
    float Time = 0.0f;
    float X = 0.0f;
    float Y = 0.0f;
    Curve Ease;
};

// Keys in time order. Before the first key the first key's value holds, after the last the last's.
struct BoneTimeline
{
    int BoneIndex = 0;
    BoneTimelineKind Kind = BoneTimelineKind::Rotate;
    std::vector<BoneKey> Keys;

    // The (x, y) value at a time of the animation.
    Vec2 Sample(float time) const;
};

// One key of an attachment timeline: the attachment name the slot shows from Time on (empty: none).
struct AttachmentKey
{
    float Time = 0.0f;
    std::string Name;
};

// Keys in time order; attachments switch (never blend). Before the first key the slot is left alone.
struct AttachmentTimeline
{
    int SlotIndex = 0;
    std::vector<AttachmentKey> Keys;

    // The key in force at a time, or nullptr before the first key.
    const AttachmentKey* KeyAt(float time) const;
};

// One key of a colour timeline: the slot's colour (alpha included). Curve leads to the next key.
struct ColorKey
{
    float Time = 0.0f;
    Color Value;
    Curve Ease;
};

// Keys in time order. Before the first key the first key's colour holds, after the last the last's.
struct ColorTimeline
{
    int SlotIndex = 0;
    std::vector<ColorKey> Keys;

    // The colour at a time of the animation.
    Color Sample(float time) const;
};

// An animation of a skeleton's data. Its duration is given by the file or, when left out, the time of
// its last key. Immutable once loaded; shared by every skeleton of the same data.
class AnimationClip final
{
public:
    std::string Name;
    float Duration = 0.0f;
    std::vector<BoneTimeline> BoneTimelines;
    std::vector<AttachmentTimeline> AttachmentTimelines;
    std::vector<ColorTimeline> ColorTimelines;

    // Poses the skeleton at a time of this animation (0..Duration): keyed bones are set from their set-up
    // values, keyed slots get their attachment and colour. Bones and slots without keys are not touched.
    void Apply(Skeleton& skeleton, float time) const;
    // The time of the last key of any timeline (0 without keys).
    float LastKeyTime() const;
};

} // namespace orbis
