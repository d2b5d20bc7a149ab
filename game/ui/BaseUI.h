// The root of every screen and panel of the game: one set-up call and the show and hide that keep the panel stack.
#pragma once

#include "engine/core/Component.h"

namespace vorta
{

// A screen or panel component. The UI manager calls InitializeUI once, right after creating a panel from
// its template; ActiveUI and DeactiveUI show and hide the object and keep the UI manager's panel stack.
class BaseUI : public orbis::Component
{
public:
    // One-time set-up after creation; empty here.
    virtual void InitializeUI() {}

protected:
    // Activates the object, then pushes this panel on the stack unless it is on top already.
    void ActiveUI();
    // Deactivates the object, then pops this panel (the stack logs an error when it is not on top).
    void DeactiveUI();
};

} // namespace vorta
