/*
 * Shows or hides a panel's object, then tells the UI manager's stack, which is updated even when
 * the panel's destruction is already requested.
 */
#include "game/ui/BaseUI.h"

#include "engine/core/SceneObject.h"
#include "game/ui/UIManager.h"

namespace vorta
{

void BaseUI::ActiveUI()
{
    if (!IsDestroyRequested())
    {
        GetSceneObject().SetActive(true);
    }
    if (auto* ui = UIManager::Instance())
    {
        ui->ActiveUI(this);
    }
}

void BaseUI::DeactiveUI()
{
    if (!IsDestroyRequested())
    {
        GetSceneObject().SetActive(false);
    }
    if (auto* ui = UIManager::Instance())
    {
        ui->DeactiveUI(this);
    }
}

} // namespace vorta
