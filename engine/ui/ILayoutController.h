// What sets sizes and positions in a layout pass: layout groups (their children) and fitters (themselves).
#pragma once

namespace orbis
{

// Called parents first, width before height.
class ILayoutController
{
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

// A controller of its own object's size (ContentSizeFitter); runs before the object's other controllers.
class ILayoutSelfController : public ILayoutController
{
};

// An object whose element asks to be left out of its parent's layout group.
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace orbis
