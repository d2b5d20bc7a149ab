// The adapter for the publisher's analytics SDK; it adds nothing to the base and is not registered.
#pragma once

#include "game/services/AnalysisMediator.h"

namespace vorta
{

// Kept so a build carrying the publisher's SDK has its adapter's place.
class PardAnalysisMediator final : public AnalysisMediator
{
};

} // namespace vorta
