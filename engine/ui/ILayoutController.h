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

} // namespace orbis
