// The base of a scene's main screen (the story screen, the match screen): never on the panel stack.
#pragma once

#include "game/ui/BaseUI.h"

namespace vorta
{

// The scene's start-up calls InitializeUI; the UI manager's SetSceneMainUI calls ActiveUI and DeactiveUI.
// These are the screen's own show and hide, distinct from the panel stack's (a main screen is never pushed).
class SceneMainUIBase : public BaseUI
{
public:
    // Builds the screen once; empty here.
    void InitializeUI() override {}
    // Hides the screen; empty here.
    virtual void DeactiveUI() {}
    // Shows the screen; empty here.
    virtual void ActiveUI() {}
};

} // namespace vorta
