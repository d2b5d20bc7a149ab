/*
 * Maps a currency type to its table ID, an ID back to its type, and a type to a small index. The
 * three functions each list the currencies themselves, so a new currency has to be added to all of
 * them.
 */
#include "game/config/CurrencyConfig.h"

namespace vorta
{

std::string CurrencyConfig::CurrencyTypeToID(CurrencyType type)
{
    switch (type)
    {
    case CurrencyType::Life:
        return LIFE_ID;
    case CurrencyType::Coin:
        return COIN_ID;
    case CurrencyType::Gem:
        return GEM_ID;
    default:
        return {};
    }
}

CurrencyType CurrencyConfig::IDToCurrencyType(std::string_view id)
{
    if (id == LIFE_ID)
    {
        return CurrencyType::Life;
    }
    if (id == COIN_ID)
    {
        return CurrencyType::Coin;
    }
    if (id == GEM_ID)
    {
        return CurrencyType::Gem;
    }
    return CurrencyType::NotDefine;
}

// Test for -1 before using the result as a subscript; Life, Coin and Gem give 0, 1 and 2.
int CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType type)
{
    switch (type)
    {
    case CurrencyType::Life:
        return 0;
    case CurrencyType::Coin:
        return 1;
    case CurrencyType::Gem:
        return 2;
    default:
        return -1;
    }
}

} // namespace vorta
