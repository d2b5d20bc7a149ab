// Owns every tween and sequence and steps them once per frame with game time.
#pragma once

namespace orbis
{

// The tween manager of the process. The engine steps it in the tween phase of every frame.
class TweenManager final
{
public:
    static TweenManager& Instance();
    // Advances every playing tween by dt seconds of game time.
    void Update(float dt);
    // Kills every tween and sequence, completing them first when complete is true.
    void KillAll(bool complete = false);
};

} // namespace orbis
