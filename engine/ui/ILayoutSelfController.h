// A layout controller that sizes its own object (ContentSizeFitter) rather than its children.
#pragma once

#include "engine/ui/ILayoutController.h"

namespace orbis
{

// Runs before the other controllers of the same object, so a group arranges its children in the
// size the fitter has just given it.
class ILayoutSelfController : public ILayoutController
{
};

} // namespace orbis
