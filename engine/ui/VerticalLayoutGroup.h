// Arranges the children in one column, top to bottom.
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace orbis
{

// See HorizontalOrVerticalLayoutGroup for the rules and the file fields.
class VerticalLayoutGroup final : public HorizontalOrVerticalLayoutGroup
{
public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

} // namespace orbis
