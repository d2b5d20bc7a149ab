// What a UI element tells the layout about the size it wants: minimum, preferred and flexible, per axis.
#pragma once

namespace orbis
{

// Implemented by components that have a size of their own (texts, images, layout groups, LayoutElement).
// Axis 0 is the width, axis 1 the height. A negative value means "no opinion" and is skipped. When
// several components of one object answer, the highest LayoutPriority wins, and among equal priorities
// the largest value.
class ILayoutElement
{
public:
    virtual ~ILayoutElement() = default;
    // Called children first, width before height (the height may depend on the width just set).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    virtual float GetMinSize(int axis) const = 0;
    virtual float GetPreferredSize(int axis) const = 0;
    virtual float GetFlexibleSize(int axis) const = 0;
    virtual int GetLayoutPriority() const { return 0; }
};

} // namespace orbis
