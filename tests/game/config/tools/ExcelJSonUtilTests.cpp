// The config compiler: cell conversion, sheet rules, workbooks from two writers, the shipped tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <sys/wait.h>
#include <filesystem>
#include <fstream>

#include <xlsxwriter.h>
#include <zip.h>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/config/DailyLevelConfig.h"
#include "game/config/tools/ExcelJSonUtil.h"
#include "game/config/tools/XlsxTableWriter.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta
{
namespace
{

using playertest::MakeTempFolder;

// A record with one member of each cell kind, for sheets built by the tests.
struct FixtureRecord final
{
    std::string ID;
    std::string Title;
    // The default of -1 differs from the 0 that an empty Int32 cell compiles to, so a Count of 0
    // after reading back shows that the compiled value was read, not that the member kept its
    // default.
    int Count = -1;
    bool Enabled = false;
    float Ratio = 0;

    // The tests pass these members to the compiler through GetClassFields, and a sheet's header
    // must match them one for one. Adding a member here therefore means adding its column to each
    // accepted fixture header below and to FixtureTable.xlsx.
    ORBIS_JSON_RECORD(FixtureRecord, ID, Title, Count, Enabled, Ratio)
};

// Ends with a slash, so a file name can be appended directly.
const std::string FIXTURES = std::string(VORTA_TEST_FIXTURES) + "/game/config_tools/";

// Takes the rows as the compiler expects them: index 0 is a note row whose content is ignored,
// index 1 is the header, and records start at index 2. Rows may differ in length.
XlsxSheet MakeSheet(std::vector<std::vector<std::string>> rows)
{
    XlsxSheet sheet;
    sheet.Name = "Sheet1";
    sheet.Rows = std::move(rows);
    return sheet;
}

// Reading the compiled text back through the engine's JSON reader lets the sheet tests compare
// typed values, so they don't depend on spacing or key order in the output.
std::vector<FixtureRecord> ReadBack(const std::string& json)
{
    return orbis::Json::FromJson<std::vector<FixtureRecord>>(json);
}

// ---- strings and cells ----

struct EscapeCase
{
    // Also becomes the googletest parameter name, so it must be unique within its suite and made
    // of letters and digits, without spaces.
    const char* Name;
    std::string Cell;
    std::string Expected;
};

// ctest lists the case by its name.
void PrintTo(const EscapeCase& c, std::ostream* os)
{
    *os << c.Name;
}

class EscapeTest : public testing::TestWithParam<EscapeCase>
{
};

TEST_P(EscapeTest, WritesAStringBodyEveryReaderTakes)
{
    // The function returns the string body without its surrounding quotes, which is why the parse
    // check below adds them itself.
    EXPECT_EQ(ExcelJSonUtil::ReplaceJsonSpecialString(GetParam().Cell), GetParam().Expected);
    // Whatever the cell held, the quoted result is one JSON string holding the cell's text less its breaks.
    std::string json = "\"" + ExcelJSonUtil::ReplaceJsonSpecialString(GetParam().Cell) + "\"";
    EXPECT_TRUE(orbis::Json::TryParse(json).has_value()) << json;
}

// Trimming comes off the ends only: "  padded \t" loses its tab, while the tab inside "a\tb" is
// kept as an escape. Line breaks vanish without a space in their place, so "two\nlines" joins to
// "twolines". The explicit length 5 for the bell case counts four letters and the control
// character.
INSTANTIATE_TEST_SUITE_P(
    Cells, EscapeTest,
    testing::Values(EscapeCase{"QuotationMark", "say \"hi\"", "say \\\"hi\\\""},
                    EscapeCase{"Backslash", "a\\b", "a\\\\b"},
                    EscapeCase{"LineBreaksRemoved", "two\nlines\r\nhere", "twolineshere"},
                    EscapeCase{"SurroundingSpaceTrimmed", "  padded \t", "padded"},
                    EscapeCase{"InnerTabEscaped", "a\tb", "a\\tb"},
                    EscapeCase{"ControlCharacterEscaped", std::string("bell\x07", 5), "bell\\u0007"},
                    EscapeCase{"ChineseUntouched", "你好，世界", "你好，世界"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return std::string(info.param.Name); });

struct CellCase
{
    const char* Name;
    // Names the kind of member the cell is converted for, and so picks the rule: the same
    // "3000000000" is refused for Int32 and accepted for Int64.
    const char* Type;
    std::string Cell;
    // Empty when the cell must be refused.
    std::string Expected;
};

// ctest lists the case by its name.
void PrintTo(const CellCase& c, std::ostream* os)
{
    *os << c.Name;
}

class CellTest : public testing::TestWithParam<CellCase>
{
};

TEST_P(CellTest, ConvertsByTheMembersType)
{
    std::string error;
    // A result is the JSON text of the value, ready to be placed after a key. A refusal is an
    // empty optional, with the reason left in error.
    std::optional<std::string> value = ExcelJSonUtil::ConvertCell(ConfigField{GetParam().Type, "Member"},
                                                                  GetParam().Cell, error);
    // Empty text can stand for refusal because no accepted case here yields it: empty numbers give
    // 0, blank Json gives null, and a string keeps its quotes.
    if (GetParam().Expected.empty())
    {
        EXPECT_FALSE(value.has_value());
        // The member name given to ConfigField must appear in quotes, so an author can tell which
        // column the bad cell belongs to.
        EXPECT_NE(error.find("\"Member\""), std::string::npos) << error;
    }
    else
    {
        // Fatal, because the next line dereferences the optional.
        ASSERT_TRUE(value.has_value()) << error;
        EXPECT_EQ(*value, GetParam().Expected);
    }
}

// Integers are judged by value, not spelling: "5.0" becomes 5, but "2.5" is refused rather than
// rounded, and 3000000000 is above the Int32 limit of 2147483647. Booleans have no refused case:
// "yes" quietly becomes false. Json cells are parsed and written again, which is why the space
// after the colon disappears.
INSTANTIATE_TEST_SUITE_P(
    Cells, CellTest,
    testing::Values(CellCase{"EmptyIntegerIsZero", "Int32", "", "0"},
                    CellCase{"IntegerUpToItsFirstLineFeed", "Int32", "12\nnot this", "12"},
                    CellCase{"NegativeInteger", "Int32", "-7", "-7"},
                    CellCase{"WholeNumberStoredAsReal", "Int32", "5.0", "5"},
                    CellCase{"FractionIsNoInteger", "Int32", "2.5", ""},
                    CellCase{"WordIsNoInteger", "Int32", "five", ""},
                    CellCase{"IntegerBeyond32Bits", "Int32", "3000000000", ""},
                    CellCase{"LongInteger", "Int64", "3000000000", "3000000000"},
                    CellCase{"BooleanOne", "Boolean", "1", "true"},
                    CellCase{"BooleanZero", "Boolean", "0", "false"},
                    CellCase{"BooleanAnyOtherText", "Boolean", "yes", "false"},
                    CellCase{"Real", "Single", "0.75", "0.75"},
                    CellCase{"EmptyRealIsZero", "Single", "", "0"},
                    CellCase{"WordIsNoReal", "Single", "loud", ""},
                    CellCase{"MapAsJson", "Json", "{\"Currency_002\": 500}", "{\"Currency_002\":500}"},
                    CellCase{"EmptyJsonIsNull", "Json", " ", "null"},
                    CellCase{"BrokenJson", "Json", "{\"a\":", ""},
                    CellCase{"StringQuoted", "String", " Hat ", "\"Hat\""}),
    [](const testing::TestParamInfo<CellCase>& info) { return std::string(info.param.Name); });

// ---- sheets ----

TEST(ExcelSheet, CompilesRowsSkippingCommentColumnsAndRowsWithoutAFirstCell)
{
    // Four rows follow the header and two become records. Column B is dropped for its _Annotation
    // suffix and column D for its blank heading, so "stray" goes nowhere. Row B leaves Count
    // blank, which must compile to 0 and not be taken as a missing member.
    XlsxSheet sheet = MakeSheet({
        {"authors' note"},
        {"ID", "Notes_Annotation", "Title", "", "Count", "Enabled", "Ratio"},
        {"A", "hidden note", "Alpha", "stray", "3", "1", "0.5"},
        {"", "", "no ID, no record"},
        {"B", "", "Beta \"two\"", "", "", "0", "2"},
        {"", "trailing row"},
    });
    std::string error;
    std::optional<std::string> json =
        ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<FixtureRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    // These searches look at the raw text because FixtureRecord has no member in which a leaked
    // column would show up after reading back.
    EXPECT_EQ(json->find("hidden note"), std::string::npos);
    EXPECT_EQ(json->find("stray"), std::string::npos);
    EXPECT_EQ(json->find("_Annotation"), std::string::npos);

    // The rows skipped at the end leave no trailing comma: a strict reader takes the text.
    ASSERT_TRUE(orbis::Json::TryParse(*json).has_value()) << *json;
    std::vector<FixtureRecord> records = ReadBack(*json);
    // Fatal, since the checks below index both records.
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].ID, "A");
    EXPECT_EQ(records[0].Title, "Alpha");
    EXPECT_EQ(records[0].Count, 3);
    EXPECT_TRUE(records[0].Enabled);
    EXPECT_FLOAT_EQ(records[0].Ratio, 0.5f);
    EXPECT_EQ(records[1].Title, "Beta \"two\"");
    EXPECT_EQ(records[1].Count, 0);
    EXPECT_FALSE(records[1].Enabled);
}

TEST(ExcelSheet, ColumnsInAnyOrderFillTheirMembers)
{
    // Column A holds Ratio here, so a compiler that matched by position would put "1.5" into ID.
    // The blank first row shows that the note may be empty while still taking up its row.
    XlsxSheet sheet = MakeSheet({{""}, {"Ratio", "Count", "Title", "Enabled", "ID"}, {"1.5", "9", "T", "1", "Z"}});
    std::string error;
    std::optional<std::string> json =
        ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<FixtureRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    std::vector<FixtureRecord> records = ReadBack(*json);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].ID, "Z");
    EXPECT_EQ(records[0].Count, 9);
    EXPECT_FLOAT_EQ(records[0].Ratio, 1.5f);
}

TEST(ExcelSheet, AnEmptySheetIsAnEmptyTable)
{
    // A header with no rows under it is a success, not an error: the compiler must still produce
    // text that parses as an array with no elements.
    XlsxSheet sheet = MakeSheet({{"note"}, {"ID", "Title", "Count", "Enabled", "Ratio"}});
    std::string error;
    std::optional<std::string> json =
        ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<FixtureRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    EXPECT_TRUE(ReadBack(*json).empty());
}

struct HeaderCase
{
    const char* Name;
    std::vector<std::string> Header;
    // Every text the error must hold.
    std::vector<std::string> Reported;
};

// ctest lists the case by its name.
void PrintTo(const HeaderCase& c, std::ostream* os)
{
    *os << c.Name;
}

class HeaderTest : public testing::TestWithParam<HeaderCase>
{
};

TEST_P(HeaderTest, AHeaderThatIsNotExactlyTheMembersIsRefusedNamingTheColumns)
{
    // The single data row has six cells, as many as the widest header in the cases, and each value
    // suits the member above it. That leaves the header as the sole reason for a refusal.
    XlsxSheet sheet = MakeSheet({{"note"}, GetParam().Header, {"A", "B", "1", "1", "1", "1"}});
    std::string error;
    EXPECT_FALSE(ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<FixtureRecord>(), error).has_value());
    // Looking for fragments leaves the wording of the message free to change, as long as the
    // column letters and quoted names stay in it.
    for (const std::string& text : GetParam().Reported)
    {
        EXPECT_NE(error.find(text), std::string::npos) << error;
    }
}

// Letters count from A as in a spreadsheet: Colour is the sixth heading, hence F, and Title stands
// second and fourth, hence B and D. A missing member has no column to point at, so just its name
// is required.
INSTANTIATE_TEST_SUITE_P(
    Sheets, HeaderTest,
    testing::Values(HeaderCase{"MemberMissing", {"ID", "Title", "Count", "Enabled"}, {"\"Ratio\""}},
                    HeaderCase{"UnknownColumn",
                               {"ID", "Title", "Count", "Enabled", "Ratio", "Colour"},
                               {"column F", "\"Colour\""}},
                    HeaderCase{"MemberTwice",
                               {"ID", "Title", "Count", "Title", "Enabled", "Ratio"},
                               {"columns B and D", "\"Title\""}}),
    [](const testing::TestParamInfo<HeaderCase>& info) { return std::string(info.param.Name); });

TEST(ExcelSheet, ACellOfTheWrongKindNamesItsPlace)
{
    // "many" is the third cell of the third row, and the error must give it as C3: a one-based row
    // number that counts the note and header, so the author can jump straight to it.
    XlsxSheet sheet = MakeSheet({{"note"}, {"ID", "Title", "Count", "Enabled", "Ratio"}, {"A", "T", "many", "1", "1"}});
    std::string error;
    EXPECT_FALSE(ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<FixtureRecord>(), error).has_value());
    EXPECT_NE(error.find("cell C3"), std::string::npos) << error;
}

// ---- workbooks ----

TEST(ExcelWorkbook, ReadsASheetSavedByASpreadsheetProgram)
{
    // FixtureTable.xlsx was saved by LibreOffice Calc from FixtureTable.fods: shared strings with rich-text
    // runs, a line break inside a cell, cells left out of the XML, booleans stored as numbers, and the table
    // on the workbook's second sheet.
    std::optional<std::vector<XlsxSheet>> sheets = ExcelJSonUtil::ReadExcel(FIXTURES + "FixtureTable.xlsx");
    ASSERT_TRUE(sheets.has_value());
    // Both sheets are returned in workbook order, including the one that holds no table; picking
    // the right sheet is left to the caller.
    ASSERT_EQ(sheets->size(), 2u);
    EXPECT_EQ((*sheets)[0].Name, "Notes");
    const XlsxSheet& table = (*sheets)[1];
    EXPECT_EQ(table.Name, "Sheet1");
    // Cell takes a zero-based row and column, so (2, 1) is B3. The differently formatted runs of
    // the shared string must come back joined into one text.
    EXPECT_EQ(table.Cell(2, 1), "A bold and red \"title\"");
    // The reader keeps the line break; it is removed later, when the cell is compiled, so the same
    // text appears as "Twolines" in the record below.
    EXPECT_EQ(table.Cell(3, 1), "Two\nlines");
    // A cell that the XML leaves out reads as empty text, and the cells after it must still keep
    // their own columns.
    EXPECT_EQ(table.Cell(3, 3), "");

    std::string error;
    std::optional<std::string> json = ExcelJSonUtil::ParseExcelToJsonMKII(table, GetClassFields<FixtureRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    std::vector<FixtureRecord> records = ReadBack(*json);
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[0].Title, "A bold and red \"title\"");
    EXPECT_EQ(records[0].Count, 12);
    EXPECT_TRUE(records[0].Enabled);
    EXPECT_FLOAT_EQ(records[0].Ratio, 0.75f);
    EXPECT_EQ(records[1].Title, "Twolines");
    EXPECT_EQ(records[1].Count, 0);
    EXPECT_FALSE(records[1].Enabled);
    EXPECT_EQ(records[2].Title, "back\\slash");
    EXPECT_EQ(records[2].Count, -7);
    EXPECT_TRUE(records[2].Enabled);
}

// Writes a workbook by hand the way minimal writers do: inline strings, no shared strings, a boolean cell,
// cells without references, a sheet part in an unusual place found only through the relations.
void WriteHandMadeWorkbook(const std::string& path)
{
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    // A fatal assertion in a helper returns from the helper alone. The calling test goes on until
    // its own assertion on the sheets that were read.
    ASSERT_NE(archive, nullptr);
    auto add = [&](const char* name, const std::string& text) {
        // libzip reads the buffer when the archive is closed, after this lambda has returned, so
        // the text needs a copy that lives that long. It must come from malloc because the final
        // argument 1 below hands it to libzip, which releases it with free.
        char* copy = static_cast<char*>(std::malloc(text.size()));
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
        ASSERT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    };
    add("[Content_Types].xml", "<?xml version=\"1.0\"?><Types/>");
    // Elements carry an x: prefix, so a reader that compares literal tag names such as "sheet"
    // would find nothing. The sheetId of 7 matches no file name; the r:id is the link to follow.
    add("xl/workbook.xml",
        "<?xml version=\"1.0\"?><x:workbook xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
        "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><x:sheets>"
        "<x:sheet name=\"Sheet1\" sheetId=\"7\" r:id=\"rIdTable\"/></x:sheets></x:workbook>");
    // The target starts with a slash, which makes it relative to the package root and not to the
    // xl folder. rIdTable thus leads to xl/parts/table.xml.
    add("xl/_rels/workbook.xml.rels",
        "<?xml version=\"1.0\"?><Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
        "<Relationship Id=\"rIdTable\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
        "worksheet\" Target=\"/xl/parts/table.xml\"/></Relationships>");
    // Cells without a reference take the next column in turn, so the fifth heading lands in E. Row
    // 3 is absent, and row 4 must still land at index 3, leaving a blank row at index 2. In row 4
    // the two runs join to "Inline", B4 supplies its stored result and not its formula, and C4 is
    // skipped.
    add("xl/parts/table.xml",
        "<?xml version=\"1.0\"?><x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
        "<x:sheetData>"
        "<x:row r=\"1\"><x:c t=\"inlineStr\"><x:is><x:t>note</x:t></x:is></x:c></x:row>"
        "<x:row r=\"2\"><x:c t=\"inlineStr\"><x:is><x:t>ID</x:t></x:is></x:c>"
        "<x:c t=\"inlineStr\"><x:is><x:t>Title</x:t></x:is></x:c>"
        "<x:c t=\"inlineStr\"><x:is><x:t>Count</x:t></x:is></x:c>"
        "<x:c t=\"inlineStr\"><x:is><x:t>Enabled</x:t></x:is></x:c>"
        "<x:c t=\"inlineStr\"><x:is><x:t>Ratio</x:t></x:is></x:c></x:row>"
        "<x:row r=\"4\"><x:c r=\"A4\" t=\"inlineStr\"><x:is><x:r><x:t>In</x:t></x:r><x:r><x:t>line</x:t></x:r></x:is></x:c>"
        "<x:c r=\"B4\" t=\"str\"><x:f>A4</x:f><x:v>formula text</x:v></x:c>"
        "<x:c r=\"D4\" t=\"b\"><x:v>1</x:v></x:c><x:c r=\"E4\"><x:v>0.25</x:v></x:c></x:row>"
        "</x:sheetData></x:worksheet>");
    // libzip writes the file here, so a failure to store any of the parts shows up as a nonzero
    // result.
    ASSERT_EQ(zip_close(archive), 0);
}

TEST(ExcelWorkbook, ReadsInlineStringsAndPartsFoundThroughTheRelations)
{
    std::string folder = MakeTempFolder("vorta-configc");
    std::string path = folder + "/handmade.xlsx";
    WriteHandMadeWorkbook(path);
    std::optional<std::vector<XlsxSheet>> sheets = ExcelJSonUtil::ReadExcel(path);
    ASSERT_TRUE(sheets.has_value());
    ASSERT_EQ(sheets->size(), 1u);
    const XlsxSheet& sheet = (*sheets)[0];
    EXPECT_EQ(sheet.Cell(1, 4), "Ratio");
    EXPECT_EQ(sheet.Cell(2, 0), "");
    EXPECT_EQ(sheet.Cell(3, 0), "Inline");
    EXPECT_EQ(sheet.Cell(3, 1), "formula text");
    EXPECT_EQ(sheet.Cell(3, 2), "");
    // A boolean cell is handed over as its raw "1", the text that ConvertCell turns into true.
    EXPECT_EQ(sheet.Cell(3, 3), "1");
    EXPECT_EQ(sheet.Cell(3, 4), "0.25");
}

TEST(ExcelWorkbook, UnreadableFilesAreReportedWithTheirReason)
{
    std::string folder = MakeTempFolder("vorta-configc");
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the reader opens the file.
    std::ofstream(folder + "/junk.xlsx") << "this is no zip file";
    std::string error;
    // A missing file and a file of the wrong format must be told apart in the message, since the
    // author has to do something different about each.
    EXPECT_FALSE(XlsxWorkbook::Read(folder + "/missing.xlsx", error).has_value());
    EXPECT_NE(error.find("no workbook"), std::string::npos) << error;
    EXPECT_FALSE(XlsxWorkbook::Read(folder + "/junk.xlsx", error).has_value());
    EXPECT_NE(error.find("not an xlsx file"), std::string::npos) << error;
}

// Writes a one-sheet workbook with libxlsxwriter, cell by cell.
void WriteRows(const std::string& path, const std::vector<std::vector<std::string>>& rows)
{
    lxw_workbook* workbook = workbook_new(path.c_str());
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Sheet1");
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        for (std::size_t c = 0; c < rows[r].size(); ++c)
        {
            // Every value is stored as a text cell, numbers included, so the compile tests built
            // on this also show that "3" held as a string still becomes an integer. Row and column
            // are zero-based, the same as the vector indices.
            worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c].c_str(),
                                   nullptr);
        }
    }
    // libxlsxwriter writes the file and frees the workbook with its sheets here, so neither
    // pointer may be used afterwards.
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
}

TEST(ExcelCompile, WritesTheTableFileAndKeepsTheOldOneOnAnyFailure)
{
    std::string folder = MakeTempFolder("vorta-configc") + "/";
    WriteRows(folder + "good.xlsx", {{"days"}, {"Level1", "Level2"}, {"1", "2"}, {"3", "4"}});
    // Renaming one heading makes two errors at once: Level3 is unknown and Level2 is missing. The
    // checks below want both in the same message, so an author can correct them in one go.
    WriteRows(folder + "bad.xlsx", {{"days"}, {"Level1", "Level3"}, {"5", "6"}});

    // The test does not create this folder; the conversion has to.
    std::string out = folder + "out/";
    std::string error;
    ASSERT_TRUE(ExcelJSonUtil::ConvertConfigExcelToJson("DailyLevelConfig", folder + "good.xlsx", out, error)) << error;
    std::optional<std::string> written = orbis::FileSystem::ReadFile(out + "DailyLevelConfig.txt");
    ASSERT_TRUE(written.has_value());
    auto days = orbis::Json::FromJson<std::vector<DailyLevelConfig>>(*written);
    ASSERT_EQ(days.size(), 2u);
    EXPECT_EQ(days[1].Level2, 4);

    EXPECT_FALSE(ExcelJSonUtil::ConvertConfigExcelToJson("DailyLevelConfig", folder + "bad.xlsx", out, error));
    EXPECT_NE(error.find("\"Level3\""), std::string::npos) << error;
    EXPECT_NE(error.find("\"Level2\""), std::string::npos) << error;
    // Comparing with the contents saved earlier checks two things: the file still exists after the
    // failed run, and the 5 and 6 of the bad workbook never reached it.
    EXPECT_EQ(orbis::FileSystem::ReadFile(out + "DailyLevelConfig.txt"), written);

    // The workbook is the good one, so the unknown record name alone causes this refusal.
    EXPECT_FALSE(ExcelJSonUtil::ConvertConfigExcelToJson("NoSuchConfig", folder + "good.xlsx", out, error));
    EXPECT_NE(error.find("NoSuchConfig"), std::string::npos);
}

TEST(ExcelCompile, GetOrCreateFilePathMakesTheFolderAndAnEmptyFile)
{
    // Two levels are missing below the temporary folder, so creating just the last one would not
    // be enough. The trailing slash matters, because the returned path is the folder, name and
    // extension joined as they are.
    std::string folder = MakeTempFolder("vorta-configc") + "/deeper/still/";
    // Must exist before the call, or the logged path checked at the end would be missed.
    orbis::LogCapture capture;
    std::string path = ExcelJSonUtil::GetOrCreateFilePath(folder, "Table", ".txt");
    EXPECT_EQ(path, folder + "Table.txt");
    EXPECT_TRUE(std::filesystem::is_regular_file(path));
    EXPECT_EQ(std::filesystem::file_size(path), 0u);
    EXPECT_TRUE(capture.Contains(" FullPath : " + path));
}

TEST(ExcelCompile, SplitsATalkWorkbookIntoOneTablePerSceneSheet)
{
    std::string folder = MakeTempFolder("vorta-configc") + "/";
    lxw_workbook* workbook = workbook_new((folder + "talks.xlsx").c_str());
    // The sheets hold the same data, so their names alone decide. "Scene" followed by four digits
    // qualifies, and text after the digits is dropped: "Scene0001 the café" gives the prefix
    // Scene0001. "SceneXY01" has letters where digits belong and is passed over, as is "Notes".
    for (const char* name : {"Scene0001 the café", "Notes", "Scene0002", "SceneXY01"})
    {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name);
        // Row 0 is left unwritten, so the header sits at index 1 as in other config sheets and the
        // reader must cope with a missing note row.
        worksheet_write_string(sheet, 1, 0, "Level1", nullptr);
        worksheet_write_string(sheet, 1, 1, "Level2", nullptr);
        worksheet_write_number(sheet, 2, 0, 1, nullptr);
        worksheet_write_number(sheet, 2, 1, 2, nullptr);
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    std::string error;
    std::optional<int> written = ExcelJSonUtil::SplitTalkWorkbook("DailyLevelConfig", folder + "talks.xlsx", folder, error);
    ASSERT_TRUE(written.has_value()) << error;
    // Counts the tables written, which also covers "Notes", for which no file check is made.
    EXPECT_EQ(*written, 2);
    EXPECT_TRUE(std::filesystem::exists(folder + "Scene0001DailyLevelConfig.txt"));
    EXPECT_TRUE(std::filesystem::exists(folder + "Scene0002DailyLevelConfig.txt"));
    EXPECT_FALSE(std::filesystem::exists(folder + "SceneXY01DailyLevelConfig.txt"));
}

TEST(ExcelCompile, ExportsATranslationWorkbookPerTalkSheet)
{
    std::string folder = MakeTempFolder("vorta-configc") + "/";
    std::ofstream(folder + "en.txt") << R"([{"KeyID":"T1","Text":"Hello"},{"KeyID":"O1","Text":"Yes"},{"KeyID":"O2","Text":"No"}])";
    // O2 has no Chinese text here, so its row must still be exported, with an empty cell for the
    // translator to fill.
    std::ofstream(folder + "cn.txt") << R"([{"KeyID":"T1","Text":"你好"},{"KeyID":"O1","Text":"好"}])";
    lxw_workbook* workbook = workbook_new((folder + "talks.xlsx").c_str());
    for (const char* name : {"Scene0007", "Notes"})
    {
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, name);
        worksheet_write_string(sheet, 1, 0, "TalkID", nullptr);
        worksheet_write_string(sheet, 1, 1, "Content", nullptr);
        worksheet_write_string(sheet, 1, 2, "Options", nullptr);
        worksheet_write_string(sheet, 2, 0, "a", nullptr);
        worksheet_write_string(sheet, 2, 1, "T1", nullptr);
        // A vertical bar separates several keys in one cell; O1 and O2 must each get a row of
        // their own.
        worksheet_write_string(sheet, 2, 2, "O1|O2", nullptr);
        worksheet_write_string(sheet, 3, 0, "b", nullptr);
        // Repeats the key of the row above, to show that a key used twice is exported once.
        worksheet_write_string(sheet, 3, 1, "T1", nullptr);
    }
    ASSERT_EQ(workbook_close(workbook), LXW_NO_ERROR);

    std::string error;
    // The English table is passed before the Chinese one, while the exported workbook puts Chinese
    // in the column before English. Swapping the two paths would still run, but would exchange the
    // columns.
    std::optional<int> written = ExcelJSonUtil::ExportTalkTranslations(folder + "talks.xlsx", folder + "en.txt",
                                                                       folder + "cn.txt", folder + "out/", error);
    ASSERT_TRUE(written.has_value()) << error;
    EXPECT_EQ(*written, 1);
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(folder + "out/Scene0007_Translation.xlsx", error);
    ASSERT_TRUE(sheets.has_value()) << error;
    // Two heading rows come first, then the keys in the order they are met: the line's own T1,
    // followed by its options O1 and O2.
    const std::vector<std::vector<std::string>> expected = {{"KeyValue", "Chinese", "English"},
                                                            {"Key", "CN", "EN"},
                                                            {"T1", "你好", "Hello"},
                                                            {"O1", "好", "Yes"},
                                                            {"O2", "", "No"}};
    // The row count catches a duplicate T1 or an extra row, which the cell comparison below would
    // not reach.
    ASSERT_EQ((*sheets)[0].Rows.size(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
    {
        for (std::size_t column = 0; column < 3; ++column)
        {
            EXPECT_EQ((*sheets)[0].Cell(row, column), expected[row][column]) << "row " << row << " column " << column;
        }
    }
}

// ---- the shipped tables ----

// Every workbook under Assets/_Data/Configs compiles to the table the game ships, value for value, and
// every shipped table has its workbook.
TEST(ShippedWorkbooks, CompileToTheShippedTables)
{
    const std::string source = std::string(ORBIS_DEFAULT_ASSETS) + "/";
    const std::string workbooks = source + "_Data/Configs/";
    const std::string tables = source + "Resources/Config/";
    // Results go to a temporary folder, so compiling never overwrites the shipped tables being
    // compared.
    std::string out = MakeTempFolder("vorta-configc") + "/";
    int compiled = 0;
    for (const ConfigRecordKind& kind : ConfigRecordCatalog::All())
    {
        std::string shippedPath = tables + kind.Name + ExcelJSonUtil::JSON_FILE_EXTENSION;
        std::optional<std::string> shipped = orbis::FileSystem::ReadFile(shippedPath);
        // A record kind without a shipped table is passed over, whereas a shipped table without a
        // workbook fails the test further down.
        if (!shipped)
        {
            continue;
        }
        SCOPED_TRACE(kind.Name);
        std::string workbook = workbooks + kind.Name + ".xlsx";
        ASSERT_TRUE(std::filesystem::exists(workbook)) << "no workbook for the shipped table " << shippedPath;
        std::string error;
        ASSERT_TRUE(ExcelJSonUtil::ConvertConfigExcelToJson(kind.Name, workbook, out, error)) << error;
        std::optional<std::string> result = orbis::FileSystem::ReadFile(out + kind.Name + ".txt");
        ASSERT_TRUE(result.has_value());
        // Both sides are normalised by the record kind first, so differences in layout between the
        // two texts don't count as differences in value.
        EXPECT_EQ(kind.Normalise(*result, error), kind.Normalise(*shipped, error));
        ++compiled;
    }
    // Without this the test would pass having compared nothing, for instance if the assets path
    // were wrong and every kind was skipped.
    EXPECT_GT(compiled, 0);
}

TEST(ShippedWorkbooks, OurWriterRoundTripsATable)
{
    const ConfigRecordKind* kind = ConfigRecordCatalog::Find("ConsumableConfig");
    ASSERT_NE(kind, nullptr);
    std::string folder = MakeTempFolder("vorta-configc") + "/";
    // The record is chosen for what is hard to carry through a cell: an escaped quotation mark, an
    // empty string and a nested array of items. The two raw literals join into one JSON text, so
    // the comma ending the first is needed.
    std::string table = R"([{"ID":"Item_X","CosumableType":2,"Icon":"I","NameKey":"N \"q\"","DescKey":"",)"
                        R"("UseMode":1,"Duration":0,"CostType":"Currency_003","Cost":40,)"
                        R"("Items":[{"ID":"Item_0001_01","Count":2}],"UnlockLevel":3}])";
    std::string error;
    ASSERT_TRUE(XlsxTableWriter::Write(*kind, table, folder + "ConsumableConfig.xlsx", error)) << error;
    // The compiled table lands beside the workbook under the same base name; the different
    // extensions keep them apart.
    ASSERT_TRUE(ExcelJSonUtil::ConvertConfigExcelToJson("ConsumableConfig", folder + "ConsumableConfig.xlsx", folder,
                                                        error))
        << error;
    std::optional<std::string> result = orbis::FileSystem::ReadFile(folder + "ConsumableConfig.txt");
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(kind->Normalise(*result, error), kind->Normalise(table, error));
}

TEST(ConfigCompiler, TheCommandLineExitsOneWithTheReason)
{
    std::string folder = MakeTempFolder("vorta-configc") + "/";
    // Runs the built program with the record name, the workbook and the output folder, in that
    // order. Standard error goes to a file, as std::system hands back nothing but a status.
    std::string command = std::string(VORTA_CONFIGC) + " DailyLevelConfig " + folder + "missing.xlsx " + folder +
                          " 2> " + folder + "err.txt";
    int status = std::system(command.c_str());
    // The status packs how the process ended together with its code, so WEXITSTATUS has meaning
    // only after a normal exit. Requiring exactly 1 also tells the tool's own refusal from the 127
    // a shell gives when it can't find the program.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::optional<std::string> said = orbis::FileSystem::ReadFile(folder + "err.txt");
    ASSERT_TRUE(said.has_value());
    EXPECT_NE(said->find("no workbook"), std::string::npos) << *said;
}

} // namespace
} // namespace vorta
