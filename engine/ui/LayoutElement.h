// Overrides the sizes an object reports to the layout, or takes it out of its parent's layout group.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/ILayoutIgnorer.h"
#include "engine/ui/ILayoutElement.h"

namespace orbis
{

// Values below 0 leave that size to the object's other layout elements. LayoutPriority 1 beats the
// texts, images and groups (priority 0).
// File fields: "ignoreLayout", "minWidth", "minHeight", "preferredWidth", "preferredHeight",
// "flexibleWidth", "flexibleHeight", "layoutPriority".
class LayoutElement final : public Component, public ILayoutElement, public ILayoutIgnorer
{
public:
    bool Ignore = false;
    float MinWidth = -1.0f;
    float MinHeight = -1.0f;
    float PreferredWidth = -1.0f;
    float PreferredHeight = -1.0f;
    float FlexibleWidth = -1.0f;
    float FlexibleHeight = -1.0f;
    int Priority = 1;

    float GetMinSize(int axis) const override { return axis == 0 ? MinWidth : MinHeight; }
    float GetPreferredSize(int axis) const override { return axis == 0 ? PreferredWidth : PreferredHeight; }
    float GetFlexibleSize(int axis) const override { return axis == 0 ? FlexibleWidth : FlexibleHeight; }
    int GetLayoutPriority() const override { return Priority; }
    bool IgnoreLayout() const override { return Ignore; }

    void ReadFields(FieldReader& fields) override;
};

} // namespace orbis
