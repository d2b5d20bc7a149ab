// Keeps a rectangle inside the part of the screen that notches and system bars leave free.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Rect.h"
#include "engine/core/Ref.h"

namespace orbis
{
class RectTransform;
}

namespace vorta
{

// On a full-screen rectangle: its anchors follow the device's safe area, checked once per frame, and every
// change is logged ("New safe area applied to ...").
class SafeArea final : public orbis::Component
{
public:
    // The rectangle being fitted (the object's own).
    orbis::Ref<orbis::RectTransform> Panel;
    // The safe area applied last, in screen pixels.
    orbis::Rect LastSafeArea{};

    // Applies the device's safe area when it differs from the last one applied.
    void Refresh();

protected:
    void Awake() override;
    void Update() override;

private:
    void ApplySafeArea(const orbis::Rect& area);
};

} // namespace vorta
