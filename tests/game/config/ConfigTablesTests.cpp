// The config loader, the economy tables and their indexes, the ID conversions and the shipped tables.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/log/Log.h"
#include "game/config/ConfigManager.h"
#include "game/config/ConsumableConfig.h"
#include "game/config/CurrencyConfig.h"
#include "game/config/LocalizationConfig.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta::playertest
{
namespace
{

TEST(CurrencyIds, ConvertBothWays)
{
    // Each pair is checked in both directions, so two currencies sharing an ID would fail on the
    // way back.
    const std::vector<std::pair<CurrencyType, std::string>> cases{
        {CurrencyType::Life, "Currency_001"}, {CurrencyType::Coin, "Currency_002"}, {CurrencyType::Gem, "Currency_003"}};
    for (const auto& [type, id] : cases)
    {
        EXPECT_EQ(CurrencyConfig::CurrencyTypeToID(type), id);
        EXPECT_EQ(CurrencyConfig::IDToCurrencyType(id), type);
    }
    EXPECT_EQ(CurrencyConfig::CurrencyTypeToID(CurrencyType::NotDefine), "");
    // A number outside the enumeration is handled like NotDefine: the answer is an empty ID, not
    // an invented one.
    EXPECT_EQ(CurrencyConfig::CurrencyTypeToID(static_cast<CurrencyType>(10004)), "");
    // The match is exact: a lower-case first letter or a trailing space is enough to make an ID
    // unknown.
    for (const char* other : {"", "Currency_004", "currency_001", "Item_0001_01", "Currency_001 "})
    {
        EXPECT_EQ(CurrencyConfig::IDToCurrencyType(other), CurrencyType::NotDefine) << other;
    }
    // These positions index the currencies in the player data, counted from 0.
    EXPECT_EQ(CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType::Life), 0);
    EXPECT_EQ(CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType::Coin), 1);
    EXPECT_EQ(CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType::Gem), 2);
    // The answer -1 means no position, so a caller has to test for it before indexing.
    EXPECT_EQ(CurrencyConfig::CurrencyIndexInPlayerData(CurrencyType::NotDefine), -1);
}

TEST(ItemIds, FollowTheItemNumberingNotTheEnumerationOrder)
{
    // The pairs are spelled out because the number cannot be derived from the enum value; adding
    // an item means adding a line with its own ID.
    const std::vector<std::pair<InventoryItemType, std::string>> cases{
        {InventoryItemType::Hint, "Item_0001_01"},     {InventoryItemType::Undo, "Item_0001_02"},
        {InventoryItemType::Shuffle, "Item_0001_03"},  {InventoryItemType::FullLife, "Item_0001_04"},
        {InventoryItemType::Revive1, "Item_0001_05"},  {InventoryItemType::Revive2, "Item_0001_06"},
        {InventoryItemType::Revive3, "Item_0001_07"}};
    for (const auto& [type, id] : cases)
    {
        EXPECT_EQ(ConsumableConfig::InventoryItemTypeToID(type), id);
        EXPECT_EQ(ConsumableConfig::IDToInventoryItemType(id), type);
    }
    // AddTime is an enumerator of its own but has no ID, so the result is as empty as for
    // NotDefine.
    EXPECT_EQ(ConsumableConfig::InventoryItemTypeToID(InventoryItemType::AddTime), "");
    EXPECT_EQ(ConsumableConfig::InventoryItemTypeToID(InventoryItemType::NotDefine), "");
    // "Item_0001_08" is one past the last known number, and "Item_0001_01_1" begins with a valid
    // ID, which must not be enough.
    for (const char* other : {"", "Item_0001_08", "Item_0001_01_1", "Currency_003"})
    {
        EXPECT_EQ(ConsumableConfig::IDToInventoryItemType(other), InventoryItemType::NotDefine) << other;
    }
}

class ConfigTest : public PlayerEngineTest
{
protected:
    // Hands out the shared manager without loading it. Tests call Initialize themselves, after
    // placing their overrides, because the tables are read at that point.
    ConfigManager& Configs() { return *ConfigManager::Instance(); }
};

TEST_F(ConfigTest, ShippedEconomyTablesHoldTheThreeCurrenciesAndTheSevenItemsPricedInGems)
{
    // Has to exist before Initialize, or messages written during loading would be missed by the
    // check at the end.
    orbis::LogCapture log;
    Configs().Initialize();

    // Comparing against a vector checks the order of the keys as well as their presence.
    EXPECT_EQ(Configs().GetCurrencyConfigs().Keys(),
              (std::vector<std::string>{"Currency_001", "Currency_002", "Currency_003"}));
    for (CurrencyType type : {CurrencyType::Life, CurrencyType::Coin, CurrencyType::Gem})
    {
        auto config = Configs().GetCurrencyConfig(type);
        ASSERT_NE(config, nullptr);
        // The record stores the type as a plain int, hence the cast of the enumerator.
        EXPECT_EQ(config->CosumableType, static_cast<int>(ConsumableType::Currency));
        EXPECT_FALSE(config->NameKey.empty());
    }
    EXPECT_EQ(Configs().GetCurrencyConfig(CurrencyType::NotDefine), nullptr);

    ASSERT_EQ(Configs().GetConsumableConfigs().Size(), 7u);
    for (const auto& [id, config] : Configs().GetConsumableConfigs())
    {
        // Adds the record's ID to each failure inside the loop, where the line number alone would
        // not tell which item is wrong.
        SCOPED_TRACE(id);
        // Together with the size of 7 this proves completeness: seven distinct keys that each name
        // one of seven known items leave none out.
        EXPECT_NE(ConsumableConfig::IDToInventoryItemType(id), InventoryItemType::NotDefine);
        EXPECT_EQ(config->CosumableType, static_cast<int>(ConsumableType::InGameBooster));
        EXPECT_EQ(config->CostType, "Currency_003") << "boosters, revives and the refill cost gems";
        EXPECT_GT(config->Cost, 0);
        EXPECT_FALSE(config->Icon.empty());
        EXPECT_FALSE(config->NameKey.empty());
        EXPECT_FALSE(config->DescKey.empty());
    }
    EXPECT_FALSE(log.Contains("array is null")) << "currency and consumable tables ship";
}

TEST_F(ConfigTest, ATableOverTheSizeLimitIsRefusedUnreadLikeABrokenOne)
{
    // Well-formed JSON, so only the size can be the reason for refusing it. The filler alone has
    // the length of the limit, and the 11 characters around it bring the total to 4194315.
    const std::string huge = R"([{"ID":")" + std::string(ConfigManager::MAX_TABLE_BYTES, 'x') + "\"}]";
    orbis::Resources::SetOverride("Config/CurrencyConfig", huge);
    orbis::LogCapture log;
    // The refusal is reported as no value, which callers can tell apart from a table that loaded
    // with zero records.
    EXPECT_FALSE(ConfigManager::GetConfigsFromJsonFile<CurrencyConfig>().has_value());
    EXPECT_TRUE(log.Contains("Config table Config/CurrencyConfig holds " + std::to_string(huge.size()) +
                             " bytes, more than the 4194304 any table needs; it is not read"));
}

TEST_F(ConfigTest, ItemLookupsByTypeAndId)
{
    Configs().Initialize();
    auto undo = Configs().GetCosumableConfig(InventoryItemType::Undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->ID, "Item_0001_02");
    EXPECT_EQ(Configs().GetCosumableConfig(InventoryItemType::AddTime), nullptr);
    EXPECT_EQ(Configs().GetCosumableConfig(InventoryItemType::NotDefine), nullptr);
    // Compares pointers, so both lookups must lead to the same record and not to two equal copies.
    EXPECT_EQ(Configs().GetConsumableConfigByID("Item_0001_04"), Configs().GetCosumableConfig(InventoryItemType::FullLife));
    // A well-formed ID without a record gives null, just as an item type without an ID does.
    EXPECT_EQ(Configs().GetConsumableConfigByID("Item_9999_99"), nullptr);
}

TEST_F(ConfigTest, RecordsTakeWhatTheObjectHasAndKeepNewValuesForTheRest)
{
    // "Color" and the nested "Extra" have no matching field, while the second object lacks Cost,
    // Icon and Items. One load therefore covers both surplus and absent members.
    orbis::Resources::SetOverride("Config/ConsumableConfig", R"([
        {"ID":"Item_0001_01","CosumableType":2,"CostType":"Currency_003","Cost":25,"Color":"red",
         "Items":[{"ID":"Item_0001_02","Count":2,"Extra":true}]},
        {"ID":"Item_0001_02","CosumableType":2,"CostType":"Currency_002"}])");
    orbis::LogCapture log;
    Configs().Initialize();

    auto hint = Configs().GetCosumableConfig(InventoryItemType::Hint);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->Cost, 25);
    ASSERT_EQ(hint->Items.size(), 1u);
    EXPECT_EQ(hint->Items[0], (ItemInPack{"Item_0001_02", 2}));
    auto undo = Configs().GetCosumableConfig(InventoryItemType::Undo);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->Cost, 0) << "an object without Cost is free";
    EXPECT_EQ(undo->Icon, "");
    EXPECT_TRUE(undo->Items.empty());
    // The loader's complaints about a broken or oversized table start with this prefix, so a count
    // of 0 shows that nothing was rejected.
    EXPECT_EQ(log.Count("Config table"), 0) << "extra members load without error";
}

TEST_F(ConfigTest, ADuplicateIdKeepsTheFirstRecordAndIsLogged)
{
    // The repeated ID is separated from the first by another record, so comparing neighbours alone
    // would not find it.
    orbis::Resources::SetOverride("Config/CurrencyConfig", R"([
        {"ID":"Currency_002","NameKey":"first"},
        {"ID":"Currency_003","NameKey":"gems"},
        {"ID":"Currency_002","NameKey":"second"}])");
    orbis::LogCapture log;
    Configs().Initialize();

    // The dropped record leaves no second key, and the order is that of first appearance.
    EXPECT_EQ(Configs().GetCurrencyConfigs().Keys(), (std::vector<std::string>{"Currency_002", "Currency_003"}));
    EXPECT_EQ(Configs().GetCurrencyConfig(CurrencyType::Coin)->NameKey, "first");
    EXPECT_TRUE(log.Contains("CurrencyConfig has a second record with ID 'Currency_002'; the first one is kept"));
}

struct BrokenTable
{
    // Also becomes the test name, so it may hold only letters, digits and underscores.
    const char* Name;
    const char* Text;  // nullptr: the table does not exist
    // A part of the message that must be logged, specific to the way the table is broken.
    const char* Logged;
};

void PrintTo(const BrokenTable& c, std::ostream* os) { *os << c.Name; }

// Takes only the parameter interface, because ConfigTest already brings in ::testing::Test and
// TestWithParam would add it a second time.
class BrokenTableTest : public ConfigTest, public ::testing::WithParamInterface<BrokenTable>
{
};

TEST_P(BrokenTableTest, LeavesAnEmptyIndexAndTheOtherTablesLoad)
{
    const BrokenTable& c = GetParam();
    // A resource root without any tables, so that only what the test serves exists.
    const std::string emptyAssets = MakeTempFolder("vorta-assets");
    orbis::Platform::SetShippedDataPath(emptyAssets);
    // Two intact tables are served next to the broken one, to show that its failure does not stop
    // the rest of the load.
    orbis::Resources::SetOverride("Config/CurrencyConfig", R"([{"ID":"Currency_001"}])");
    orbis::Resources::SetOverride("Config/DailyLevelConfig", R"([{"Level1":4,"Level2":9},{"Level1":2,"Level2":7}])");
    // Without an override the lookup falls through to the empty folder, which is how the missing
    // table is produced.
    if (c.Text != nullptr)
    {
        orbis::Resources::SetOverride("Config/ConsumableConfig", c.Text);
    }
    orbis::LogCapture log;
    Configs().Initialize();
    // The path is switched away before the folder is deleted, so the resource root does not point
    // at a removed directory. The checks below need neither, as Initialize has already built its
    // indexes.
    orbis::Platform::SetShippedDataPath("");
    std::filesystem::remove_all(emptyAssets);

    EXPECT_TRUE(Configs().GetConsumableConfigs().Empty());
    EXPECT_EQ(Configs().GetCosumableConfig(InventoryItemType::Hint), nullptr);
    EXPECT_TRUE(log.Contains(c.Logged)) << c.Logged;
    // Expected in all three cases: a table that cannot be parsed ends up reported like an absent
    // one, in addition to its own message.
    EXPECT_TRUE(log.Contains("ConsumableConfig array is null !!!"));
    EXPECT_NE(Configs().GetCurrencyConfig(CurrencyType::Life), nullptr);
    // These records are kept as a list, so {4, 9} stays ahead of {2, 7}; sorting them would break
    // the expectation.
    EXPECT_EQ(Configs().GetDailyLevelConfigs(), (std::vector<DailyLevelConfig>{{4, 9}, {2, 7}})) << "table order";
}

// One text breaks off inside an object and fails to parse. The other parses but is a single
// object, which must be refused even though its content would make a valid record.
INSTANTIATE_TEST_SUITE_P(
    Tables, BrokenTableTest,
    ::testing::Values(BrokenTable{"Missing", nullptr, "ConsumableConfig array is null !!!"},
                      BrokenTable{"NotJson", "[{\"ID\":", "Config table Config/ConsumableConfig: Invalid JSON string"},
                      BrokenTable{"NotAnArray", R"({"ID":"Item_0001_01"})",
                                  "Config table Config/ConsumableConfig is not a JSON array"}),
    [](const ::testing::TestParamInfo<BrokenTable>& info) { return std::string(info.param.Name); });

TEST_F(ConfigTest, TheGenericLoaderHandsRecordsOverInTableOrder)
{
    // The keys are deliberately unsorted, and the last row has no Text, so its callback sees an
    // empty one and yields "c=".
    orbis::Resources::SetOverride("Config/LocalizationConfig",
                                  R"([{"KeyID":"b","Text":"2"},{"KeyID":"a","Text":"1"},{"KeyID":"c"}])");
    std::vector<std::string> keys;
    ConfigManager::SetConfigsByJsonFile<LocalizationConfig>(
        [&keys](LocalizationConfig& record) { keys.push_back(record.KeyID + "=" + record.Text); });
    EXPECT_EQ(keys, (std::vector<std::string>{"b=2", "a=1", "c="}));

    auto records = ConfigManager::GetConfigsFromJsonFile<LocalizationConfig>();
    ASSERT_TRUE(records.has_value());
    EXPECT_EQ(records->size(), 3u);
    EXPECT_EQ(ConfigManager::TablePath("SlotConfig"), "Config/SlotConfig");
}

TEST_F(ConfigTest, WithoutATableTheGenericLoaderReturnsNoneAndDeliversNothing)
{
    orbis::LogCapture log;
    // ItemInPack serves as a record type without a table; normally it appears nested inside other
    // records.
    EXPECT_FALSE(ConfigManager::GetConfigsFromJsonFile<ItemInPack>().has_value());
    // Must come before the call to SetConfigsByJsonFile, which logs this very message when it
    // finds no table.
    EXPECT_FALSE(log.Contains("array is null")) << "asking is not an error";
    int calls = 0;
    ConfigManager::SetConfigsByJsonFile<ItemInPack>([&calls](ItemInPack&) { ++calls; });
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(log.Contains("ItemInPack array is null !!!"));
}

} // namespace
} // namespace vorta::playertest
