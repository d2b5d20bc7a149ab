// The click target of the test ad's close button (and of its backdrop, which swallows every other tap).
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/input/PointerHandlers.h"

namespace orbis
{

// Calls OnClick when the pointer clicks its object; without OnClick the click is simply taken.
class TestAdCloseButton final : public Component, public IPointerClickHandler
{
public:
    std::function<void()> OnClick;

    void OnPointerClick(const PointerEventData& eventData) override;
};

} // namespace orbis
