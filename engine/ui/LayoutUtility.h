// Asks an object's layout elements for its minimum, preferred and flexible size along an axis.
#pragma once

namespace orbis
{

class RectTransform;
class SceneObject;

// Combines the enabled ILayoutElement components of one object (see ILayoutElement for the rules).
// Without any, every size is 0.
class LayoutUtility final
{
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    // Never below the minimum size.
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
    // All three at once (what layout groups ask of every child).
    static void GetSizes(const RectTransform& rect, int axis, float& min, float& preferred, float& flexible);
    // True when an enabled ILayoutIgnorer on the object asks to be left out of layout groups.
    static bool IgnoresLayout(const SceneObject& object);
};

} // namespace orbis
