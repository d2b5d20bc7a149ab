/*
 * Pins down the exact text and tree values that the JSON writer produces for records, maps,
 * strings, numbers and dates. Most tests compare against a complete literal, so member order,
 * spacing and number form are all part of the contract. Where only a few members matter,
 * Json::ToTree gives a tree and the test looks them up by name. The records and their default
 * values come from TestRecords.h, so a changed default there can break an expectation here. The
 * date test alters the process-wide time zone and has to put it back before it ends.
 */
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "tests/engine/json/TestRecords.h"

namespace orbis::jsontest
{
namespace
{

// The pieces join into one line without spaces and must follow both the defaults of Save and the
// order in its ORBIS_JSON_RECORD list. The enum appears as its number (ItemKind::Hint is 1), and
// the empty optional and the null pointer appear as null instead of being left out.
constexpr const char* NEW_SAVE_TEXT =
    R"({"UserID":"new-user","Level":{"CurrentIndex":3,"FailedCount":1,"Finished":["intro"]},)"
    R"("LastChange":637876000000000000,"Count":1,"Ratio":0.5,"Exact":0.25,"Flag":true,"Kind":1,)"
    R"("Currency":[5,0,0],"Items":{"Hint":{"Type":1,"Count":3,"IsLocked":true},)"
    R"("Undo":{"Type":4,"Count":3,"IsLocked":true}},"Registered":"2022-05-10T06:36:00Z",)"
    R"("Daily":null,"Extra":null,"Region":"US"})";

TEST(JsonWrite, RecordIsOneLineWithMembersInDeclarationOrder)
{
    EXPECT_EQ(Json::ToJson(Save{}), NEW_SAVE_TEXT);
}

TEST(JsonWrite, PresentOptionalsAndPointersAreWrittenAsValues)
{
    Save save;
    save.Daily = std::vector<Pair>{{1, 2}, {3, 4}};
    save.Extra = std::make_shared<Progress>(Progress{9, 0, {}});
    JsonTree tree = Json::ToTree(save);
    EXPECT_EQ(Json::Dump(tree["Daily"]), R"([{"Level1":1,"Level2":2},{"Level1":3,"Level2":4}])");
    EXPECT_EQ(Json::Dump(tree["Extra"]), R"({"CurrentIndex":9,"FailedCount":0,"Finished":[]})");
}

TEST(JsonWrite, MapsKeepInsertionOrderNotKeyOrder)
{
    OrderedMap<int> slots;
    slots.Set("Zeta", 1);
    slots.Set("Alpha", 2);
    slots.Set("Mid", 3);
    slots.Set("Zeta", 4); // replacing keeps the place
    EXPECT_EQ(Json::ToJson(slots), R"({"Zeta":4,"Alpha":2,"Mid":3})");

    // Erasing gives up the place, so setting the key again appends it: Zeta, Mid, Alpha. Replacing
    // Zeta above did not move it.
    slots.Erase("Alpha");
    slots.Set("Alpha", 5);
    EXPECT_EQ(Json::ToJson(slots), R"({"Zeta":4,"Mid":3,"Alpha":5})");
}

TEST(JsonWrite, StringEscapes)
{
    struct Case
    {
        std::string Value;
        std::string Json;
    };
    // The value with an embedded zero byte needs its length, 3 + 1 + 4 = 8, because construction
    // from a plain literal would stop at the zero.
    const Case cases[] = {
        {"plain", R"("plain")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"back\\slash", R"("back\\slash")"},
        {"\b\f\n\r\t", R"("\b\f\n\r\t")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"a/b", R"("a/b")"},  // the slash is not escaped
        {"\x7f", "\"\x7f\""}, // DEL is not a control character here
        {"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80",
         "\"caf\xc3\xa9 \xe4\xb8\xad \xf0\x9f\x98\x80\""}, // raw UTF-8
        {"bad \xff byte", "\"bad \xef\xbf\xbd byte\""},    // not UTF-8: replacement character
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Json::ToJson(c.Value), c.Json) << c.Json;
    }
}

TEST(JsonWrite, StringsReadBackUnchanged)
{
    const std::string values[] = {"line\nbreak", "tab\tand \"quote\"", std::string("\0\x1f", 2),
                                  "\xe4\xb8\xad/\\"};
    for (const auto& value : values)
    {
        // The value travels as a member of a record, so writing and reading must agree on the
        // escapes.
        Text text{value};
        EXPECT_EQ(Json::FromJson<Text>(Json::ToJson(text)).Value, value);
    }
}

TEST(JsonWrite, NumbersKeepTheirForm)
{
    struct Case
    {
        Numbers Value;
        const char* Json;
    };
    // Values fill Int, Long, Unsigned, Short, Float and Double in that order. 0.1f has to come out
    // as 0.1, not with the extra digits it would show once widened to double. The whole float 1.0
    // keeps its decimal point and negative zero keeps its sign.
    const Case cases[] = {
        {{0, 0, 0, 0, 0.1f, 0.1}, R"({"Int":0,"Long":0,"Unsigned":0,"Short":0,"Float":0.1,"Double":0.1})"},
        {{std::numeric_limits<int>::min(), std::numeric_limits<std::int64_t>::max(), 4294967295u, -32768,
          1.0f, 1e21},
         R"({"Int":-2147483648,"Long":9223372036854775807,"Unsigned":4294967295,"Short":-32768,"Float":1.0,"Double":1e+21})"},
        {{0, std::numeric_limits<std::int64_t>::min(), 0, 0, -2.5f, -0.0},
         R"({"Int":0,"Long":-9223372036854775808,"Unsigned":0,"Short":0,"Float":-2.5,"Double":-0.0})"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Json::ToJson(c.Value), c.Json);
    }
}

TEST(JsonWrite, NonFiniteNumbersBecomeNull)
{
    // JSON has no notation for infinity or NaN, so null stands in for them.
    Numbers numbers;
    numbers.Float = std::numeric_limits<float>::infinity();
    numbers.Double = std::nan("");
    JsonTree tree = Json::ToTree(numbers);
    EXPECT_TRUE(tree["Float"].is_null());
    EXPECT_TRUE(tree["Double"].is_null());
}

TEST(JsonWrite, LocalDateTimeIsWrittenInUtc)
{
    const char* old = std::getenv("TZ");
    // Copied before setenv, which may invalidate the pointer from getenv. Afterwards the pointer
    // is only compared with null, to tell an unset variable from an empty one.
    std::string saved = old != nullptr ? old : "";
    // POSIX counts zones west of UTC as positive, so CST-8 lies eight hours ahead of UTC. The C
    // library takes up the change with tzset.
    setenv("TZ", "CST-8", 1);
    tzset();
    Save save;
    // 14:36 local time less eight hours is 06:36 UTC. The 1200000 ticks of 100 ns are 0.12 s,
    // written without trailing zeros.
    save.Registered = DateTime(2022, 5, 10, 14, 36, 0, 0, DateTimeKind::Local).AddTicks(1200000);
    EXPECT_EQ(Json::ToTree(save)["Registered"], "2022-05-10T06:36:00.12Z");
    if (old != nullptr)
    {
        setenv("TZ", saved.c_str(), 1);
    }
    else
    {
        unsetenv("TZ");
    }
    tzset();
}

TEST(JsonWrite, ExternalRecordsAndTopLevelArrays)
{
    std::vector<Foreign> rows{{"a", 1}, {"b", 2}};
    EXPECT_EQ(Json::ToJson(rows), R"([{"Name":"a","Amount":1},{"Name":"b","Amount":2}])");
    EXPECT_EQ(Json::ToJson(Empty{}), "{}");
    // A std::map iterates by key, so "a" comes first although "b" was listed first, unlike the
    // insertion order of OrderedMap.
    std::map<std::string, int> sorted{{"b", 2}, {"a", 1}};
    EXPECT_EQ(Json::ToJson(sorted), R"({"a":1,"b":2})");
}

} // namespace
} // namespace orbis::jsontest
