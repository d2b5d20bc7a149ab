// Scope of one player transaction: every save write inside it becomes one write at its end.
#pragma once

namespace vorta
{

class PlayerDataManager;

// Begins a transaction on the player data service (if there is one) and ends it when the scope is left, so
// the values changed inside reach the disk in one write, or not at all if the game stops before.
class SaveTransaction final
{
public:
    // The running player data service, or none.
    SaveTransaction();
    explicit SaveTransaction(PlayerDataManager* player);
    ~SaveTransaction();
    SaveTransaction(const SaveTransaction&) = delete;
    SaveTransaction& operator=(const SaveTransaction&) = delete;

private:
    PlayerDataManager* m_Player;
};

} // namespace vorta
