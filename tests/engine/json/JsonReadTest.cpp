/*
 * Exercises reading JSON through `Json`: into new records with `FromJson`, onto existing ones with
 * `FromJsonInto` or `FromTreeInto`, and into raw trees with `Parse` and `TryParse`. Two outcomes
 * are kept apart: text that is not JSON is refused as a whole with `JsonError`, while a value that
 * does not suit its member is logged and the rest is still read. Expected values that a test never
 * sets, such as -1 in `Numbers`, are the ones a new record starts with. Where warnings are
 * checked, a `LogCapture` is created before the read that should log them.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "tests/engine/json/TestRecords.h"

namespace orbis::jsontest
{
namespace
{

TEST(JsonRead, RoundTripOfAFullRecord)
{
    Save save;
    save.UserID = "3f2a";
    save.Level = Progress{41, 2, {"t1", "t2"}};
    // The largest 64-bit value shows that integers do not pass through a double, which would round
    // it up to 2^63.
    save.LastChange = std::numeric_limits<std::int64_t>::max();
    // 0.1 has no exact binary form, so the text must carry enough digits to give back the same
    // float.
    save.Ratio = 0.1f;
    save.Kind = ItemKind::Undo;
    save.Currency = {4, 1200, 35};
    // A new `Save` already holds "Hint" and "Undo"; this adds a third key, and the read must
    // return them in this order.
    save.Items.Set("Shuffle", Item{3, 0, false});
    // A tick is a ten-millionth of a second, so 6789 ticks lie below one millisecond and survive
    // only if all seven fraction digits are written and read.
    save.Registered = DateTime(2023, 1, 2, 3, 4, 5, 0, DateTimeKind::Utc).AddTicks(6789);
    save.Daily = std::vector<Pair>{{7, 8}};
    save.Extra = std::make_shared<Progress>(Progress{1, 1, {}});
    save.Region = "";

    std::string text = Json::ToJson(save);
    Save back = Json::FromJson<Save>(text);
    // Comparing texts covers each written member at once. A value already lost in writing would
    // leave both texts equal, so the lines below also check against the values set above.
    EXPECT_EQ(Json::ToJson(back), text);
    EXPECT_EQ(back.Items.Keys(), (std::vector<std::string>{"Hint", "Undo", "Shuffle"}));
    EXPECT_EQ(back.Kind, ItemKind::Undo);
    EXPECT_EQ(back.Ratio, 0.1f);
    EXPECT_EQ(back.Registered.Ticks(), save.Registered.Ticks());
    EXPECT_EQ(back.Registered.Kind(), DateTimeKind::Utc);
}

TEST(JsonRead, AbsentMembersKeepTheNewRecordValues)
{
    Save save = Json::FromJson<Save>(R"({"UserID":"old","Count":9})");
    Save fresh;
    EXPECT_EQ(save.UserID, "old");
    EXPECT_EQ(save.Count, 9);
    // The two members that were read are put back, so that the comparison of the texts covers all
    // the others.
    save.UserID = fresh.UserID;
    save.Count = fresh.Count;
    EXPECT_EQ(Json::ToJson(save), Json::ToJson(fresh));
}

TEST(JsonRead, PresentListsAndMapsReplaceTheNewRecordValues)
{
    Save save = Json::FromJson<Save>(R"({"Currency":[1],"Items":{"Revive1":{"Type":6}}})");
    // The new record's list has three elements. One element here means that the list was replaced,
    // not appended to or overwritten in part.
    EXPECT_EQ(save.Currency, std::vector<int>{1});
    ASSERT_EQ(save.Items.Size(), 1u);
    // The map entry is a new Item overlaid with the file's members.
    EXPECT_EQ(save.Items.At("Revive1").Type, 6);
    EXPECT_EQ(save.Items.At("Revive1").Count, 0);
}

TEST(JsonRead, UnknownMembersAreIgnored)
{
    LogCapture log;
    // Unknown members stand before, between and after the known ones, and some hold nested values.
    // Each must be skipped as a whole for the next known member to be found.
    Progress progress = Json::FromJson<Progress>(
        R"({"Gone":{"Deep":[1,{"x":null}]},"CurrentIndex":5,"Other":"text","FailedCount":2,"Tail":[[]]})");
    EXPECT_EQ(progress.CurrentIndex, 5);
    EXPECT_EQ(progress.FailedCount, 2);
    EXPECT_TRUE(log.Messages().empty());
}

TEST(JsonRead, NullListsAndRecords)
{
    struct Case
    {
        const char* Json;
        bool DailyPresent;
        bool ExtraPresent;
        std::size_t CurrencySize;
    };
    // Null and empty differ for the optional members: null leaves `Daily` and `Extra` absent,
    // while `[]` and `{}` make them present with no elements or with a new record's values.
    // `Currency` cannot be absent, so null empties it.
    const Case cases[] = {
        {R"({})", false, false, 3}, // absent: the new record's values
        {R"({"Daily":null,"Extra":null,"Currency":null})", false, false, 0}, // null list: empty
        {R"({"Daily":[],"Extra":{}})", true, true, 3},
        {R"({"Daily":[{"Level1":2}],"Extra":{"CurrentIndex":4}})", true, true, 3},
    };
    for (const auto& c : cases)
    {
        Save save = Json::FromJson<Save>(c.Json);
        EXPECT_EQ(save.Daily.has_value(), c.DailyPresent) << c.Json;
        EXPECT_EQ(save.Extra != nullptr, c.ExtraPresent) << c.Json;
        EXPECT_EQ(save.Currency.size(), c.CurrencySize) << c.Json;
    }
    // The loop checks only presence, so the last case is read again for its contents.
    Save save = Json::FromJson<Save>(R"({"Daily":[{"Level1":2}],"Extra":{"CurrentIndex":4}})");
    EXPECT_EQ((*save.Daily)[0].Level1, 2);
    EXPECT_EQ(save.Extra->CurrentIndex, 4);
}

TEST(JsonRead, NullOverwritesPresentOptionalsWhenReadOntoARecord)
{
    Save save;
    save.Daily = std::vector<Pair>{{1, 1}};
    save.Extra = std::make_shared<Progress>();
    // In a new record both members are already absent, so only a read onto filled ones shows that
    // null clears them instead of being skipped.
    Json::FromJsonInto(R"({"Daily":null,"Extra":null})", save);
    EXPECT_FALSE(save.Daily.has_value());
    EXPECT_EQ(save.Extra, nullptr);
}

TEST(JsonRead, NullDocumentGivesNoRecord)
{
    EXPECT_EQ(Json::FromJson<std::shared_ptr<Progress>>("null"), nullptr);
    EXPECT_FALSE(Json::FromJson<std::optional<Progress>>(" null ").has_value());
    auto present = Json::FromJson<std::shared_ptr<Progress>>(R"({"CurrentIndex":2})");
    // Must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->CurrentIndex, 2);
}

TEST(JsonRead, StringEscapesIncludingSurrogatePairs)
{
    struct Case
    {
        const char* Json;
        // A `std::string` rather than a C string, since one expected value is a single NUL byte,
        // which a C string would show as empty.
        std::string Value;
    };
    const Case cases[] = {
        {R"("a\/b")", "a/b"},
        {R"("\"\\\b\f\n\r\t")", "\"\\\b\f\n\r\t"},
        {R"("\u0041\u00e9")", "A\xc3\xa9"},
        {R"("\u4E2D\u6587")", "\xe4\xb8\xad\xe6\x96\x87"},
        {R"("\ud83d\ude00")", "\xf0\x9f\x98\x80"}, // U+1F600 from a surrogate pair
        {R"("\uD83C\uDDFA\uD83C\uDDF8")", "\xf0\x9f\x87\xba\xf0\x9f\x87\xb8"}, // two pairs in a row
        {R"("\u0000")", std::string(1, '\0')},
        {"\"raw \xe4\xb8\xad\"", "raw \xe4\xb8\xad"},
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Json::FromJson<std::string>(c.Json), c.Value) << c.Json;
    }
}

TEST(JsonRead, InvalidTextFailsWithTheOneMessage)
{
    // Held as `std::string` because the last text is eight characters long: seven of valid JSON
    // and then a NUL. Reading it as a C string would drop the NUL and accept it.
    const std::string cases[] = {
        "",
        "   ",
        "{",
        "{\"a\":}",
        "[1,]",
        "{\"a\":1,}",
        "{'a':1}",
        "{\"a\":1} trailing",
        "nul",
        "NaN",
        "01",
        "\"unterminated",
        "\"bad escape \\x\"",
        "\"lone surrogate \\ud83d\"",
        "\"lone low surrogate \\ude00\"",
        "\"raw control \x01 char\"",
        "\"not utf-8 \xff\"",
        "// comment\n{}",
        std::string("{\"a\":1}\0", 8),
    };
    for (const auto& text : cases)
    {
        // Filled beforehand, so that a failed read which cleared or replaced the record would
        // show.
        Progress progress{7, 7, {"keep"}};
        try
        {
            Json::FromJsonInto(text, progress);
            // Records the failure without leaving the loop, so the remaining texts are still
            // tried.
            ADD_FAILURE() << "accepted: " << text;
        }
        catch (const JsonError& error)
        {
            // The message is the same for every broken text; what went wrong is told by
            // `Detail()`.
            EXPECT_STREQ(error.what(), "Invalid JSON string") << text;
            EXPECT_FALSE(error.Detail().empty());
        }
        // A failed read leaves the record as it was.
        EXPECT_EQ(progress.CurrentIndex, 7);
        EXPECT_EQ(progress.Finished, std::vector<std::string>{"keep"});
        EXPECT_FALSE(Json::TryParse(text).has_value()) << text;
    }
}

TEST(JsonRead, DeepNestingDoesNotCrash)
{
    // Balanced brackets, so depth is the only reason to refuse this text. One call per level at
    // this depth could exhaust the stack.
    std::string deep(200000, '[');
    deep += std::string(200000, ']');
    // Refused as not JSON (beyond Json::MAX_DEPTH), neither parsed nor copied.
    EXPECT_THROW(Json::Parse(deep), JsonError);
    EXPECT_THROW(Json::Parse(std::string(200000, '[')), JsonError);
}

TEST(JsonRead, SixtyFourBitNumbersAreNarrowedToTheMemberType)
{
    struct Case
    {
        const char* Json;
        int Int;
        std::int64_t Long;
        std::uint32_t Unsigned;
        bool Warned;
    };
    // A new `Numbers` has -1, -1 and 1, which are the values expected where a number is refused.
    // 2147483648 is one more than an int holds, so `Int` stays -1; an `Unsigned` of -1 stays 1 and
    // does not wrap to 4294967295. 12.0 and 1e3 are whole despite their form and are taken without
    // a warning, but 2.5 is not.
    const Case cases[] = {
        {R"({"Int":2147483647,"Long":9223372036854775807,"Unsigned":4294967295})", 2147483647,
         std::numeric_limits<std::int64_t>::max(), 4294967295u, false},
        {R"({"Int":-2147483648,"Long":-9223372036854775808,"Unsigned":0})", std::numeric_limits<int>::min(),
         std::numeric_limits<std::int64_t>::min(), 0, false},
        {R"({"Int":12.0,"Long":1e3,"Unsigned":7})", 12, 1000, 7,
         false}, // whole numbers written with a fraction
        // Too large for the member: the member keeps its value, the others are read.
        {R"({"Int":2147483648,"Long":5,"Unsigned":6})", -1, 5, 6, true},
        {R"({"Int":3,"Long":9223372036854775808,"Unsigned":6})", 3, -1, 6, true},
        {R"({"Int":3,"Long":4,"Unsigned":-1})", 3, 4, 1, true},
        {R"({"Int":3,"Long":18446744073709551616,"Unsigned":6})", 3, -1, 6, true},
        {R"({"Int":2.5,"Long":4,"Unsigned":6})", -1, 4, 6, true},
    };
    for (const auto& c : cases)
    {
        // Made anew for each case, so a warning from one case cannot satisfy the next.
        LogCapture log;
        Numbers numbers = Json::FromJson<Numbers>(c.Json);
        EXPECT_EQ(numbers.Int, c.Int) << c.Json;
        EXPECT_EQ(numbers.Long, c.Long) << c.Json;
        EXPECT_EQ(numbers.Unsigned, c.Unsigned) << c.Json;
        EXPECT_EQ(log.Contains("JSON value Numbers."), c.Warned) << c.Json;
    }
}

TEST(JsonRead, FloatsTakeNumbersWithOrWithoutAFraction)
{
    Numbers numbers = Json::FromJson<Numbers>(R"({"Float":3,"Double":-2.5e-3,"Short":-7})");
    EXPECT_EQ(numbers.Float, 3.0f);
    EXPECT_EQ(numbers.Double, -0.0025);
    EXPECT_EQ(numbers.Short, -7);
    // This is 2^63, one past the signed 64-bit maximum, yet a float holds it exactly, so it must
    // not be refused for its size as an integer.
    numbers = Json::FromJson<Numbers>(R"({"Float":9223372036854775808,"Double":1})");
    EXPECT_EQ(numbers.Float, 9223372036854775808.0f);
    LogCapture log;
    // 1e39 is above the float maximum of about 3.4e38, and 40000 is above the 16-bit maximum of
    // 32767. Both members keep -1 and each logs a warning.
    numbers = Json::FromJson<Numbers>(R"({"Float":1e39,"Short":40000})");
    EXPECT_EQ(numbers.Float, -1.0f);
    EXPECT_EQ(numbers.Short, -1);
    EXPECT_EQ(log.Count("does not fit"), 2);
}

TEST(JsonRead, AMemberOfTheWrongKindKeepsItsValueAndTheRestIsRead)
{
    struct Case
    {
        const char* Json;
        const char* Place;
    };
    // `Region` follows the wrong value in each text and so proves that reading goes on. Null
    // counts as a wrong kind for `Level` and `Count`, unlike for lists and optional members.
    const Case cases[] = {
        {R"({"Count":"12","Region":"DE"})", "Save.Count: expected an integer but found a string"},
        {R"({"Flag":1,"Region":"DE"})", "Save.Flag: expected true or false but found an integer"},
        {R"({"UserID":5,"Region":"DE"})", "Save.UserID: expected a string but found an integer"},
        {R"({"Currency":{"a":1},"Region":"DE"})", "Save.Currency: expected an array but found an object"},
        {R"({"Level":[1],"Region":"DE"})", "Save.Level: expected an object but found an array"},
        {R"({"Level":null,"Region":"DE"})", "Save.Level: expected an object but found null"},
        {R"({"Level":{"CurrentIndex":true},"Region":"DE"})", "Save.Level.CurrentIndex: expected an integer"},
        {R"({"Registered":"yesterday","Region":"DE"})", "Save.Registered: expected a date-time text"},
        {R"({"Count":null,"Region":"DE"})", "Save.Count: expected an integer but found null"},
        {R"({"Kind":"Hint","Region":"DE"})", "Save.Kind: expected an integer but found a string"},
        {R"({"Daily":5,"Region":"DE"})", "Save.Daily: expected an array but found an integer"},
    };
    for (const auto& c : cases)
    {
        LogCapture log;
        Save save = Json::FromJson<Save>(c.Json);
        Save fresh;
        EXPECT_EQ(save.Region, "DE") << c.Json;
        // `Region` was read properly, so it is put back before the whole records are compared.
        save.Region = fresh.Region;
        // Every other member, the mismatched one included, still has the new record's value.
        EXPECT_EQ(Json::ToJson(save), Json::ToJson(fresh)) << c.Json;
        // One bad value gives exactly one warning; the check must stop the test because the first
        // message is indexed next.
        ASSERT_EQ(log.Messages().size(), 1u) << c.Json;
        EXPECT_EQ(log.Messages()[0].Level, LogLevel::Warning);
        EXPECT_TRUE(log.Contains(c.Place)) << log.Messages()[0].Text;
    }
}

TEST(JsonRead, AReportListsEveryValueThatDidNotFitAndMayTakeWholeParts)
{
    const JsonTree tree =
        Json::Parse(R"({"Count":5.7,"Currency":[1,-2.5,"x"],"Level":{"CurrentIndex":1e30},"Region":"DE"})");
    Save plain;
    // This read happens before `log` exists, so its warnings are not among the four counted at the
    // end.
    Json::FromTreeInto(tree, plain);
    EXPECT_EQ(plain.Count, Save{}.Count) << "without a report a fraction is refused";

    JsonReadReport report;
    report.TakeWholePartOfFractions = true;
    LogCapture log;
    Save save;
    Json::FromTreeInto(tree, save, report);
    EXPECT_EQ(save.Count, 5);
    // The whole part is cut toward zero, so -2.5 gives -2 and not -3. The string has no whole
    // part, and its place is filled with 0.
    EXPECT_EQ(save.Currency, (std::vector<int>{1, -2, 0}));
    EXPECT_EQ(save.Level.CurrentIndex, Save{}.Level.CurrentIndex) << "no int holds 1e30";
    EXPECT_EQ(save.Region, "DE");
    std::vector<std::string> places;
    for (const JsonReadReport::Problem& problem : report.Problems())
    {
        places.push_back(problem.Path);
    }
    // In the record's member order.
    EXPECT_EQ(places, (std::vector<std::string>{"Save.Level.CurrentIndex", "Save.Count", "Save.Currency[1]",
                                                "Save.Currency[2]"}));
    // A fraction whose whole part is taken still counts as a problem, so the caller can tell that
    // the value was changed.
    EXPECT_TRUE(log.Contains("Save.Count: the number 5.7 is not whole; its whole part 5 is taken"));
    EXPECT_EQ(log.Messages().size(), 4u) << "each also logged once";
}

TEST(JsonRead, ABadMapEntryMemberIsNamedWithItsKey)
{
    LogCapture log;
    Save save = Json::FromJson<Save>(R"({"Items":{"Hint":{"Type":1,"Count":"x"},"Undo":{"Count":2}}})");
    // The entry with the bad `Count` stays in the map; only that member falls back to a new
    // `Item`'s value.
    EXPECT_EQ(save.Items.Keys(), (std::vector<std::string>{"Hint", "Undo"}));
    EXPECT_EQ(save.Items.At("Hint").Type, 1);
    EXPECT_EQ(save.Items.At("Hint").Count, 0);
    EXPECT_EQ(save.Items.At("Undo").Count, 2);
    EXPECT_TRUE(log.Contains("Save.Items[\"Hint\"].Count: expected an integer but found a string"));
}

TEST(JsonRead, ABadListElementKeepsTheOthersInPlace)
{
    LogCapture log;
    Save save = Json::FromJson<Save>(R"({"Currency":[5,"x",20],"Daily":[{"Level1":1},7,{"Level1":3}]})");
    // A bad element becomes a default one instead of being dropped, so 20 stays at index 2. Code
    // that finds elements by position relies on this.
    EXPECT_EQ(save.Currency, (std::vector<int>{5, 0, 20}));
    ASSERT_TRUE(save.Daily.has_value());
    ASSERT_EQ(save.Daily->size(), 3u);
    EXPECT_EQ((*save.Daily)[2].Level1, 3);
    EXPECT_TRUE(log.Contains("Save.Currency[1]"));
    EXPECT_TRUE(log.Contains("Save.Daily[1]"));
}

TEST(JsonRead, DateTimesReadAsUtc)
{
    struct Case
    {
        const char* Json;
        // Expected ticks beyond the whole second. Fraction digits fill from the left, so ".1" is
        // 1000000 ticks, not 1.
        std::int64_t Fraction;
    };
    // The second text has no zone mark and is still read as UTC, not as local time.
    const Case cases[] = {
        {R"({"Registered":"2021-03-04T05:06:07Z"})", 0},
        {R"({"Registered":"2021-03-04T05:06:07"})", 0},
        {R"({"Registered":"2021-03-04T05:06:07.1Z"})", 1000000},
        {R"({"Registered":"2021-03-04T05:06:07.1234567Z"})", 1234567},
    };
    DateTime base(2021, 3, 4, 5, 6, 7, 0, DateTimeKind::Utc);
    for (const auto& c : cases)
    {
        Save save = Json::FromJson<Save>(c.Json);
        EXPECT_EQ(save.Registered.Kind(), DateTimeKind::Utc) << c.Json;
        EXPECT_EQ(save.Registered.Ticks(), base.Ticks() + c.Fraction) << c.Json;
    }
}

TEST(JsonRead, ConfigTablesAreTopLevelArrays)
{
    // The two literals join into one text. `Extra` is not a member of the row and is skipped, and
    // `{}` still yields a row with a new record's values.
    auto rows = Json::FromJson<std::vector<CurrencyRow>>(
        R"([{"ID":"Currency_001","NameKey":"Life","CosumableType":1,"Extra":[1]},)"
        R"({"ID":"Currency_002","Cost":5},{}])");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].ID, "Currency_001");
    EXPECT_EQ(rows[0].CosumableType, 1);
    EXPECT_EQ(rows[0].Cost, 0);
    EXPECT_EQ(rows[1].Cost, 5);
    EXPECT_EQ(rows[2].ID, "");

    LogCapture log;
    // The text is valid JSON of the wrong kind, so the result is an empty list and a warning, not
    // a `JsonError`. With no member to name, the message gives the element type and "list".
    EXPECT_TRUE(Json::FromJson<std::vector<CurrencyRow>>(R"({"ID":"x"})").empty());
    EXPECT_TRUE(log.Contains("JSON value CurrencyRow list: expected an array but found an object"));
}

TEST(JsonRead, ExternalRecordsRead)
{
    auto rows = Json::FromJson<std::vector<Foreign>>(R"([{"Name":"a"},{"Amount":3}])");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Name, "a");
    // The first row has no `Amount`, so 7 is what a new `Foreign` starts with.
    EXPECT_EQ(rows[0].Amount, 7);
    EXPECT_EQ(rows[1].Amount, 3);
}

TEST(JsonRead, DuplicateMembersTakeTheLastValue)
{
    EXPECT_EQ(Json::FromJson<Progress>(R"({"CurrentIndex":1,"CurrentIndex":2})").CurrentIndex, 2);
}

TEST(JsonRead, RawTreesKeepMemberOrder)
{
    JsonTree tree = Json::Parse(R"({"b":1,"a":{"z":[],"y":null}})");
    // "b" comes before "a" in the output, which a tree that sorts its keys would reverse.
    EXPECT_EQ(Json::Dump(tree), R"({"b":1,"a":{"z":[],"y":null}})");
    EXPECT_THROW(Json::Parse("{"), JsonError);
}

// Trees that every reader gets: a repeated key keeps its first place and takes its last value (also when the
// value is a container), numbers keep their kind, and a broken text is not JSON at any depth.
TEST(JsonRead, RawTreesOfEveryKindAndRepeatedKeys)
{
    // The second "a" replaces the value 1 but stays ahead of "b", and inside it the second "c"
    // replaces an array with an object. The value of "f" is 2^64 - 1, which fits only an unsigned
    // 64-bit integer.
    JsonTree tree = Json::Parse(R"({"a":1,"b":[true,null,-2,3.5,"x"],"a":{"c":[{"d":1}],"c":{"e":2}},"f":18446744073709551615})");
    EXPECT_EQ(Json::Dump(tree), R"({"a":{"c":{"e":2}},"b":[true,null,-2,3.5,"x"],"f":18446744073709551615})");
    EXPECT_TRUE(tree["b"][2].is_number_integer());
    EXPECT_TRUE(tree["f"].is_number_unsigned());
    // 1e400 is well formed but beyond the range of a double, so parsing itself refuses it, whereas
    // 1e39 parses and merely does not fit a float member.
    for (const char* broken : {"{\"a\":[1,2}", "[1,,2]", "{\"a\" 1}", "1e400", ""})
    {
        EXPECT_FALSE(Json::TryParse(broken).has_value()) << broken;
        EXPECT_THROW(Json::Parse(broken), JsonError) << broken;
    }
}

// An object of a hundred thousand members reads whole and in order (the reader's work grows with the text,
// not with the square of an object's size).
TEST(JsonRead, AnObjectOfAHundredThousandMembersKeepsItsOrder)
{
    constexpr int MEMBERS = 100000;
    std::string text = "{";
    for (int i = 0; i < MEMBERS; ++i)
    {
        // Keys count down while values count up: the first member is "k100000" with 0 and the last
        // is "k1" with 99999. Sorted keys would therefore not pass as text order.
        text += (i == 0 ? "\"k" : ",\"k") + std::to_string(MEMBERS - i) + "\":" + std::to_string(i);
    }
    text += "}";
    const JsonTree tree = Json::Parse(text);
    ASSERT_EQ(tree.size(), static_cast<std::size_t>(MEMBERS));
    EXPECT_EQ(tree.begin().key(), "k100000");
    EXPECT_EQ(tree["k1"], MEMBERS - 1);
}

// Nesting beyond what any game file needs is refused before the parser builds a tree (trees are copied
// recursively); brackets inside strings do not count, and the limit itself still reads.
TEST(JsonRead, NestingDeeperThanTheLimitIsNotJson)
{
    // Builds arrays nested to the given depth; a depth of 2 gives `[[]]`.
    const auto nest = [](std::size_t depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(Json::TryParse(nest(Json::MAX_DEPTH)).has_value());
    EXPECT_FALSE(Json::TryParse(nest(Json::MAX_DEPTH + 1)).has_value());
    EXPECT_FALSE(Json::TryParse(nest(100000)).has_value());
    EXPECT_TRUE(Json::TryParse("[\"" + std::string(1000, '[') + "\"]").has_value());
    try
    {
        // The object is level 1, so the 256th bracket is level 257. Five characters precede the
        // brackets, which puts that one at offset 5 + 255 = 260. The object is also left unclosed,
        // yet the depth is what gets reported.
        Json::Parse("{\"a\":" + nest(Json::MAX_DEPTH));
        ADD_FAILURE() << "no error";
    }
    catch (const JsonError& error)
    {
        EXPECT_NE(error.Detail().find("nesting deeper than 256 levels at offset 260"), std::string::npos)
            << error.Detail();
    }
}

} // namespace
} // namespace orbis::jsontest
