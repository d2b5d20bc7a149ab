// Marks its scene object to survive scene loads.
#pragma once

#include "engine/core/Component.h"

namespace vorta
{

// Put on scene objects that must outlive a scene change and are not services.
class DontDestroy final : public orbis::Component
{
public:
    // Scene files name this component "DontDestroy".
    static constexpr const char* TYPE_NAME = "DontDestroy";

protected:
    void Awake() override;
};

} // namespace vorta
