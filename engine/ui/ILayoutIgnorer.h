// Lets an object ask to be left out of its parent's layout group.
#pragma once

namespace orbis
{

// Implemented by LayoutElement (IgnoreLayout).
class ILayoutIgnorer
{
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool IgnoreLayout() const = 0;
};

} // namespace orbis
