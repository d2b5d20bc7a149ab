// The start scene's component that brings the services up in their fixed order.
#pragma once

#include "engine/core/Component.h"

namespace vorta
{

// Runs the start-up once, when the start scene has loaded and the component runs its first frame,
// and reacts to the application coming back to the foreground. Its object is kept across scene loads,
// so the foreground handler lives as long as the run.
class GameMain final : public orbis::Component
{
public:
    // The state the application moved to (0 background, 1 foreground).
    void OnAppStateChanged(int state);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // The start-up, step by step, in its order.
    void RunStartUp();
    // What the transition mask runs once it first shows: loading the player's data.
    static void OnFirstTransition();

    int m_AppStateListener = 0;
};

} // namespace vorta
