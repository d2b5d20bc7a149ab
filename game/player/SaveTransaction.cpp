/*
 * The pointer stored at construction decides both ends, so a begun transaction is ended on the
 * same service.
 */
#include "game/player/SaveTransaction.h"

#include "game/player/PlayerDataManager.h"

namespace vorta
{

// Closing is tested first, so Instance is not called then and the scope does nothing.
SaveTransaction::SaveTransaction()
    : SaveTransaction(PlayerDataManager::IsClosing() ? nullptr : PlayerDataManager::Instance())
{
}

SaveTransaction::SaveTransaction(PlayerDataManager* player) : m_Player(player)
{
    if (m_Player != nullptr)
    {
        m_Player->BeginTransaction();
    }
}

SaveTransaction::~SaveTransaction()
{
    if (m_Player != nullptr)
    {
        m_Player->EndTransaction();
    }
}

} // namespace vorta
