/*
 * Resizes the object's rectangle, one axis at a time, to the minimum or preferred size that
 * LayoutUtility reports for it.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/core/FieldReader.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiCast.h"
#include "engine/ui/UiFieldHelpers.h"

namespace orbis
{

void ContentSizeFitter::FitAlongAxis(int axis)
{
    // Null when the object has a plain transform; there is then no rectangle to size.
    auto* rect = UiCast<RectTransform>(&GetTransform());
    const FitMode fit = axis == 0 ? HorizontalFit : VerticalFit;
    if (rect == nullptr || fit == FitMode::Unconstrained)
    {
        return;
    }
    const float size = fit == FitMode::MinSize ? LayoutUtility::GetMinSize(*rect, axis)
                                               : LayoutUtility::GetPreferredSize(*rect, axis);
    const Vec2 current = rect->GetSize();
    // An unchanged size is not written again, so repeating the layout on settled content leaves
    // the rectangle untouched.
    if ((axis == 0 ? current.x : current.y) != size)
    {
        rect->SetSizeWithCurrentAnchors(axis, size);
    }
}

void ContentSizeFitter::ReadFields(FieldReader& fields)
{
    const std::initializer_list<std::pair<const char*, FitMode>> names = {
        {"Unconstrained", FitMode::Unconstrained}, {"MinSize", FitMode::MinSize}, {"PreferredSize", FitMode::PreferredSize}};
    ReadEnumField(fields, "horizontalFit", HorizontalFit, names);
    ReadEnumField(fields, "verticalFit", VerticalFit, names);
}

} // namespace orbis
