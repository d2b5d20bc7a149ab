/*
 * Moves values between a tween's float channels and the thing it animates, through a transform
 * property or the slot's accessor. Capture reads the current value once, when the tween is first
 * put at a time, and fixes its start and end from it; after that the playback only writes. The
 * target's liveness has to be checked before reading or writing, since neither does so itself.
 */
#include "engine/tween/TweenValues.h"

#include "engine/core/Transform.h"
#include "engine/tween/TweenSlot.h"

namespace orbis
{

bool TweenTargetAlive(const TweenSlot& slot)
{
    // A slot without a target counts as alive, so accessor tweens not tied to an object keep
    // running. With a target, a missing token counts as dead.
    return !slot.HasTarget || (slot.TargetLife && slot.TargetLife->Alive);
}

bool ReadTweenValue(TweenSlot& slot, float* out)
{
    // Properties other than Accessor go through this pointer, so it must be set for them.
    const Transform* t = slot.TransformTarget;
    switch (slot.Property)
    {
    case TweenProperty::Accessor:
        if (!slot.Accessor || !slot.Accessor->CanRead())
        {
            // The output is left untouched, so callers must not use it after false.
            return false;
        }
        slot.Accessor->Read(out);
        return true;
    case TweenProperty::Position:
    {
        const Vec3 p = t->GetPosition();
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    case TweenProperty::LocalPosition:
    {
        const Vec3 p = t->GetLocalPosition();
        out[0] = p.x;
        out[1] = p.y;
        out[2] = p.z;
        return true;
    }
    case TweenProperty::PositionX:
        // Single-axis and rotation properties use channel 0, whichever axis they stand for.
        out[0] = t->GetPosition().x;
        return true;
    case TweenProperty::PositionY:
        out[0] = t->GetPosition().y;
        return true;
    case TweenProperty::LocalPositionX:
        out[0] = t->GetLocalPosition().x;
        return true;
    case TweenProperty::LocalPositionY:
        out[0] = t->GetLocalPosition().y;
        return true;
    case TweenProperty::LocalScale:
    {
        const Vec3 s = t->GetLocalScale();
        out[0] = s.x;
        out[1] = s.y;
        out[2] = s.z;
        return true;
    }
    case TweenProperty::LocalScaleX:
        out[0] = t->GetLocalScale().x;
        return true;
    case TweenProperty::LocalScaleY:
        out[0] = t->GetLocalScale().y;
        return true;
    case TweenProperty::Rotation:
        out[0] = t->GetRotation();
        return true;
    case TweenProperty::LocalRotation:
        out[0] = t->GetLocalRotation();
        return true;
    }
    return false;
}

void WriteTweenValue(TweenSlot& slot, const float* v)
{
    Transform* t = slot.TransformTarget;
    switch (slot.Property)
    {
    case TweenProperty::Accessor:
        if (slot.Accessor)
        {
            slot.Accessor->Write(v);
        }
        return;
    case TweenProperty::Position:
        t->SetPosition({v[0], v[1], v[2]});
        return;
    case TweenProperty::LocalPosition:
        t->SetLocalPosition({v[0], v[1], v[2]});
        return;
    case TweenProperty::PositionX:
    {
        // The whole vector is read first so the other axes keep their present values; an X tween
        // and a Y tween can then run on one transform together.
        Vec3 p = t->GetPosition();
        p.x = v[0];
        t->SetPosition(p);
        return;
    }
    case TweenProperty::PositionY:
    {
        Vec3 p = t->GetPosition();
        p.y = v[0];
        t->SetPosition(p);
        return;
    }
    case TweenProperty::LocalPositionX:
    {
        Vec3 p = t->GetLocalPosition();
        p.x = v[0];
        t->SetLocalPosition(p);
        return;
    }
    case TweenProperty::LocalPositionY:
    {
        Vec3 p = t->GetLocalPosition();
        p.y = v[0];
        t->SetLocalPosition(p);
        return;
    }
    case TweenProperty::LocalScale:
        t->SetLocalScale(Vec3{v[0], v[1], v[2]});
        return;
    case TweenProperty::LocalScaleX:
    {
        Vec3 s = t->GetLocalScale();
        s.x = v[0];
        t->SetLocalScale(s);
        return;
    }
    case TweenProperty::LocalScaleY:
    {
        Vec3 s = t->GetLocalScale();
        s.y = v[0];
        t->SetLocalScale(s);
        return;
    }
    case TweenProperty::Rotation:
        t->SetRotation(v[0]);
        return;
    case TweenProperty::LocalRotation:
        t->SetLocalRotation(v[0]);
        return;
    }
}

bool CaptureTweenValues(TweenSlot& slot)
{
    float current[MAX_TWEEN_CHANNELS] = {};
    if (!ReadTweenValue(slot, current))
    {
        // Failing before the loop leaves start, end and the captured flag as they were.
        return false;
    }
    for (int c = 0; c < slot.Channels; ++c)
    {
        slot.Start[c] = current[c];
        // With a current value of 3 and a given value of 2, a relative tween ends at 5 and an
        // absolute one at 2.
        slot.End[c] = slot.Relative ? current[c] + slot.Given[c] : slot.Given[c];
    }
    // Set last; from here on the start stays fixed even if something else moves the target.
    slot.ValuesCaptured = true;
    return true;
}

} // namespace orbis
