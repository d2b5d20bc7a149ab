#include "engine/tween/TweenManager.h"

namespace orbis
{

TweenManager& TweenManager::Instance()
{
    static TweenManager manager;
    return manager;
}

void TweenManager::Update(float /*dt*/) {}

void TweenManager::KillAll(bool /*complete*/) {}

} // namespace orbis
