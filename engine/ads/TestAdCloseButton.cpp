/*
 * Passes a pointer click on to OnClick when one is set.
 */
#include "engine/ads/TestAdCloseButton.h"

namespace orbis
{

void TestAdCloseButton::OnPointerClick(const PointerEventData& /*eventData*/)
{
    if (OnClick)
    {
        OnClick();
    }
}

} // namespace orbis
