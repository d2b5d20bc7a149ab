// Sizes its own object to the minimum or preferred size of its content (a text, a layout group).
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutSelfController.h"

namespace orbis
{

// Per axis: Unconstrained leaves the size alone; MinSize and PreferredSize set it (keeping the
// anchors) to what the object's layout elements report.
// File fields: "horizontalFit", "verticalFit" ("Unconstrained", "MinSize", "PreferredSize").
class ContentSizeFitter final : public Component, public ILayoutSelfController
{
public:
    enum class FitMode
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    FitMode HorizontalFit = FitMode::Unconstrained;
    FitMode VerticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override { FitAlongAxis(0); }
    void SetLayoutVertical() override { FitAlongAxis(1); }

    void ReadFields(FieldReader& fields) override;

private:
    void FitAlongAxis(int axis);
};

} // namespace orbis
