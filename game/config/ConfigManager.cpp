/*
 * Turns JSON text resources into typed records and answers lookups by ID or by enum type.
 * Initialize fills two ID indexes and one plain list, so lookups made before it find nothing. A
 * table must be found, stay within the size limit, parse, and be an array at the top level;
 * otherwise no records are delivered.
 */
#include "game/config/ConfigManager.h"

#include "engine/assets/Resources.h"

namespace vorta
{

namespace
{
// Adds each record under its ID in table order; a repeated ID keeps the first record.
template <class T>
void IndexByID(orbis::OrderedMap<std::shared_ptr<const T>>& index)
{
    // Without this a second Initialize would keep the old records, since the first record of an ID
    // wins.
    index.Clear();
    ConfigManager::SetConfigsByJsonFile<T>([&index](T& record) {
        // Copied out first because the record is moved from while the call's arguments are built,
        // even when the insert is then refused; the error text still needs the ID.
        const std::string id = record.ID;
        if (!index.TryAdd(id, std::make_shared<const T>(std::move(record))))
        {
            orbis::Log::Error(std::string(orbis::JsonRecordName<T>()) + " has a second record with ID '" + id +
                              "'; the first one is kept");
        }
    });
}
} // namespace

std::string ConfigManager::TablePath(std::string_view recordClass)
{
    return std::string(CONFIG_FOLDER) + "/" + std::string(recordClass);
}

std::optional<orbis::JsonTree> ConfigManager::LoadTable(const std::string& path)
{
    std::optional<std::string> text = orbis::Resources::LoadText(path);
    if (!text)
    {
        return std::nullopt;
    }
    // Checked before parsing, so an oversized text costs no tree. The limit 4u << 20 is 4,194,304
    // bytes, and a text of exactly that size passes.
    if (text->size() > MAX_TABLE_BYTES)
    {
        orbis::Log::Error("Config table " + path + " holds " + std::to_string(text->size()) +
                          " bytes, more than the " + std::to_string(MAX_TABLE_BYTES) +
                          " any table needs; it is not read");
        return std::nullopt;
    }
    orbis::JsonTree table;
    try
    {
        table = orbis::Json::Parse(*text);
    }
    catch (const orbis::JsonError& error)
    {
        orbis::Log::Error("Config table " + path + ": " + error.what() + " (" + error.Detail() + ")");
        return std::nullopt;
    }
    if (!table.is_array())
    {
        orbis::Log::Error("Config table " + path + " is not a JSON array of records");
        return std::nullopt;
    }
    return table;
}

void ConfigManager::Initialize()
{
    IndexByID(m_CurrencyConfigs);
    IndexByID(m_ConsumableConfigs);
    // The list is appended to, so it is emptied first; unlike the two indexes it has no check for
    // repeated IDs.
    m_DailyConfigs.clear();
    SetConfigsByJsonFile<DailyLevelConfig>([this](DailyLevelConfig& record) { m_DailyConfigs.push_back(record); });
}

std::shared_ptr<const ConsumableConfig> ConfigManager::GetCosumableConfig(InventoryItemType type) const
{
    const std::string id = ConsumableConfig::InventoryItemTypeToID(type);
    if (id.empty())
    {
        return nullptr;
    }
    return GetConsumableConfigByID(id);
}

std::shared_ptr<const ConsumableConfig> ConfigManager::GetConsumableConfigByID(std::string_view id) const
{
    const auto* found = m_ConsumableConfigs.Find(id);
    // The returned pointer shares ownership, so a record a caller holds stays valid even if
    // Initialize clears the index later.
    return found != nullptr ? *found : nullptr;
}

std::shared_ptr<const CurrencyConfig> ConfigManager::GetCurrencyConfig(CurrencyType type) const
{
    const std::string id = CurrencyConfig::CurrencyTypeToID(type);
    // An empty ID means the type has no currency record, so the index is not searched.
    if (id.empty())
    {
        return nullptr;
    }
    const auto* found = m_CurrencyConfigs.Find(id);
    return found != nullptr ? *found : nullptr;
}

} // namespace vorta
