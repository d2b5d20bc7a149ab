/*
 * Builds the record of a first start. The constructor takes its identity from NewUserID and its
 * stock from NewInventory, and reads the clock and the device region itself. Two records
 * constructed one after the other therefore have different IDs and may differ in their times.
 */
#include "game/player/PlayerData.h"

#include <array>
#include <cstdint>

#include "engine/platform/DeviceInfo.h"
#include "engine/random/Random.h"
#include "engine/time/Time.h"
#include "game/app/GameTypes.h"

namespace vorta
{

namespace
{
constexpr std::array<InventoryItemType, 8> ITEM_TYPES{
    InventoryItemType::Hint,     InventoryItemType::AddTime, InventoryItemType::Shuffle, InventoryItemType::Undo,
    InventoryItemType::FullLife, InventoryItemType::Revive1, InventoryItemType::Revive2, InventoryItemType::Revive3,
};

constexpr std::size_t GUID_BYTES = 16;
} // namespace

PlayerData::PlayerData()
    : UserID(NewUserID()), LastChangeLifeTime(orbis::Time::UtcNowTicks()),
      CurrencyData{NEW_LIVES, NEW_COINS, NEW_GEMS}, InventoryItems(NewInventory()),
      RegistTimeString(orbis::DateTime::UtcNow().ToInvariantString()), RegistTime(orbis::DateTime::Now()),
      Region(orbis::DeviceInfo::RegionCode())
{
}

orbis::OrderedMap<InventoryItemData> PlayerData::NewInventory()
{
    orbis::OrderedMap<InventoryItemData> items;
    for (InventoryItemType type : ITEM_TYPES)
    {
        const bool isBooster =
            type == InventoryItemType::Hint || type == InventoryItemType::Shuffle || type == InventoryItemType::Undo;
        // Items that start at 0 get an entry too, because PlayerDataManager::UpdateInventoryItem
        // refuses an item that has none.
        items.Set(InventoryItemTypeToName(type),
                  InventoryItemData{static_cast<int>(type), isBooster ? NEW_BOOSTER_COUNT : 0, true});
    }
    return items;
}

std::string PlayerData::NewUserID()
{
    std::array<std::uint8_t, GUID_BYTES> bytes{};
    orbis::Random::FillCryptoBytes(bytes.data(), bytes.size());
    // Version 4 (random), variant 1.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Masking before setting leaves the other bits random: 0xFF becomes 0x4F in byte 6 and 0xBF in
    // byte 8.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);
    static constexpr char HEX[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Hyphens before these bytes group the digits as 8-4-4-4-12, so 32 digits and 4 hyphens
        // fill the 36 reserved characters.
        if (i == 4 || i == 6 || i == 8 || i == 10)
        {
            text.push_back('-');
        }
        text.push_back(HEX[bytes[i] >> 4]);
        text.push_back(HEX[bytes[i] & 0x0F]);
    }
    return text;
}

} // namespace vorta
