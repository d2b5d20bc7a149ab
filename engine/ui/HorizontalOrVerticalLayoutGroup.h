// Shared logic of the layout groups that put their children in one row or one column.
#pragma once

#include "engine/ui/LayoutGroup.h"

namespace orbis
{

// Along the main axis the children follow each other with Spacing between them; across it each child
// fills the inner height (or width) up to its preferred size, placed by the alignment. With
// ChildControlWidth/Height the group sets the children's sizes from their layout elements (minimum to
// preferred as space allows, the surplus shared by flexible size); without it the children keep their
// sizes and are only moved. ChildForceExpand counts every child as at least 1 flexible. ChildScale
// counts the children's local scale in their extent.
// File fields (besides LayoutGroup's): "spacing", "childControlWidth", "childControlHeight",
// "childForceExpandWidth", "childForceExpandHeight", "childScaleWidth", "childScaleHeight",
// "reverseArrangement".
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
public:
    float Spacing = 0.0f;
    bool ChildControlWidth = true;
    bool ChildControlHeight = true;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    bool ChildScaleWidth = false;
    bool ChildScaleHeight = false;
    bool ReverseArrangement = false;

    void ReadFields(FieldReader& fields) override;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

} // namespace orbis
