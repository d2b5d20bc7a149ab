// Reading and writing the value a tween animates: a transform property or the tween's accessor.
#pragma once

namespace orbis
{

struct TweenSlot;

// True while the tween has no target or its target is still alive.
bool TweenTargetAlive(const TweenSlot& slot);
// Reads the animated property's current value into out (the slot's channel count); false when the
// property cannot be read (an accessor without a getter).
bool ReadTweenValue(TweenSlot& slot, float* out);
// Writes a value to the animated property.
void WriteTweenValue(TweenSlot& slot, const float* value);
// Fixes the tween's start and end values from the property's value now (relative tweens add their
// change to it); false when the value cannot be read.
bool CaptureTweenValues(TweenSlot& slot);

} // namespace orbis
