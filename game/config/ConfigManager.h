// The loader of the config tables, and the economy tables (currencies, consumables, challenge days) it keeps.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/json/Json.h"
#include "engine/json/JsonReadReport.h"
#include "engine/log/Log.h"
#include "game/app/GameTypes.h"
#include "game/app/SingletonObject.h"
#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/DailyLevelConfig.h"

namespace vorta
{

// Kept for the whole run. A table is the built-in text resource "Config/<record class>", a JSON array of
// objects mapped onto records by member name. The story and dress-up services load their own tables through
// the same two operations; the three economy tables are loaded and indexed here by Initialize.
class ConfigManager final : public SingletonObject<ConfigManager>
{
public:
    // Resource folder of the tables.
    static constexpr const char* CONFIG_FOLDER = "Config";
    // A table text larger than this is refused unread (logged), like a table that is not JSON. The shipped
    // tables are a few kilobytes.
    static constexpr std::size_t MAX_TABLE_BYTES = 4u << 20;

    // Every record of the table of T in table order; none when the table does not exist, is not JSON or is
    // not an array (the last two are logged).
    template <orbis::JsonRecord T>
    static std::optional<std::vector<T>> GetConfigsFromJsonFile()
    {
        std::optional<orbis::JsonTree> table = LoadTable(TablePath(orbis::JsonRecordName<T>()));
        if (!table)
        {
            return std::nullopt;
        }
        std::vector<T> records;
        orbis::Json::FromTreeInto(*table, records);
        return records;
    }

    // A record as read, with every value of it that did not fit its member (that member keeps a new record's
    // value, 0 for a number, which a loader must not take for the author's).
    template <class T> struct ReadRecord
    {
        T Record;
        std::vector<orbis::JsonReadReport::Problem> Problems;
        // A value of this member (or inside it) did not fit.
        bool HasProblemAt(std::string_view member) const
        {
            for (const orbis::JsonReadReport::Problem& problem : Problems)
            {
                const std::string_view path = problem.Path;
                const std::size_t at = path.find("." + std::string(member));
                const std::size_t end = at + member.size() + 1;
                if (at != std::string_view::npos &&
                    (end == path.size() || path[end] == '.' || path[end] == '['))
                {
                    return true;
                }
            }
            return false;
        }
    };

    // The table of T record by record, each with what did not fit it; none as GetConfigsFromJsonFile.
    template <orbis::JsonRecord T>
    static std::optional<std::vector<ReadRecord<T>>> ReadConfigsFromJsonFile()
    {
        std::optional<orbis::JsonTree> table = LoadTable(TablePath(orbis::JsonRecordName<T>()));
        if (!table)
        {
            return std::nullopt;
        }
        std::vector<ReadRecord<T>> records;
        records.reserve(table->size());
        for (const orbis::JsonTree& element : *table)
        {
            orbis::JsonReadReport report;
            ReadRecord<T> read;
            if (!orbis::Json::FromTreeInto(element, read.Record, report) && report.IsClean())
            {
                report.Add(std::string(orbis::JsonRecordName<T>()), "the record is not a JSON object");
            }
            read.Problems = report.Problems();
            records.push_back(std::move(read));
        }
        return records;
    }

    // Hands every record of the table of T, in table order, to onSetConfig (called with T&). Without a table
    // it logs "<record class> array is null !!!" and delivers nothing.
    template <orbis::JsonRecord T, class OnSetConfig>
    static void SetConfigsByJsonFile(OnSetConfig&& onSetConfig)
    {
        std::optional<std::vector<T>> records = GetConfigsFromJsonFile<T>();
        if (!records)
        {
            orbis::Log::Error(std::string(orbis::JsonRecordName<T>()) + " array is null !!!");
            return;
        }
        for (T& record : *records)
        {
            onSetConfig(record);
        }
    }

    // Resource path of a record class's table: "Config/" + the class name.
    static std::string TablePath(std::string_view recordClass);

    // Loads the currency, consumable and challenge-day tables. A missing table leaves its index empty; of two
    // records with the same ID the first is kept and the second logged.
    void Initialize();

    // The consumable record of an item type, or none (AddTime has no record).
    std::shared_ptr<const ConsumableConfig> GetCosumableConfig(InventoryItemType type) const;
    // The consumable record with this ID, or none.
    std::shared_ptr<const ConsumableConfig> GetConsumableConfigByID(std::string_view id) const;
    // The currency record of a type, or none.
    std::shared_ptr<const CurrencyConfig> GetCurrencyConfig(CurrencyType type) const;
    // The challenge days in table order. Shared and mutable: the daily challenge shuffles it in place.
    std::vector<DailyLevelConfig>& GetDailyLevelConfigs() { return m_DailyConfigs; }

    // The indexed records in table order.
    const orbis::OrderedMap<std::shared_ptr<const CurrencyConfig>>& GetCurrencyConfigs() const
    {
        return m_CurrencyConfigs;
    }
    const orbis::OrderedMap<std::shared_ptr<const ConsumableConfig>>& GetConsumableConfigs() const
    {
        return m_ConsumableConfigs;
    }

private:
    // The parsed table at the path, when it exists and is a JSON array.
    static std::optional<orbis::JsonTree> LoadTable(const std::string& path);

    orbis::OrderedMap<std::shared_ptr<const CurrencyConfig>> m_CurrencyConfigs;
    orbis::OrderedMap<std::shared_ptr<const ConsumableConfig>> m_ConsumableConfigs;
    std::vector<DailyLevelConfig> m_DailyConfigs;
};

} // namespace vorta
