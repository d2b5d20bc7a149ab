// The workbook reader on damaged and unusual workbooks: every cell it cannot read is named, dates become
// their text, spaces of rich text are kept, a part too large is refused before it is inflated.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <zip.h>

#include "engine/log/Log.h"
#include "game/config/tools/ExcelJSonUtil.h"
#include "game/config/tools/XlsxWorkbook.h"
#include "tests/game/player/PlayerTestSupport.h"

namespace vorta
{
namespace
{

using playertest::MakeTempFolder;

// Namespaces shared by the XML parts below. REL_NS serves twice: as the prefix of the relationship
// types and as the namespace of the r:id attribute that links the sheet to its part.
constexpr const char* MAIN_NS = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
constexpr const char* REL_NS = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

// A record of a text, a number and a text key, for sheets compiled by these tests.
struct WorkbookRecord final
{
    std::string ID;
    std::string Title;
    int Count = 0;

    // The members named here are what GetClassFields hands to the sheet compiler in the tests
    // below; their names match the header cells ID, Title and Count.
    ORBIS_JSON_RECORD(WorkbookRecord, ID, Title, Count)
};

// The parts of a one-sheet workbook: its sheet data, shared strings and styles.
struct WorkbookParts
{
    // Each member holds only the inner XML; WriteWorkbook adds the root element around it. When
    // SharedStrings or Styles is empty, that part and its relationship are left out of the file.
    // SheetData goes in unchecked, which is how the tests place damaged cells.
    std::string SheetData;
    std::string SharedStrings;
    std::string Styles;
};

// Writes a workbook with a header row (ID, Title, Count) above the given rows of sheet data.
std::string WriteWorkbook(const WorkbookParts& parts, const std::string& stem = "book")
{
    const std::string path = MakeTempFolder("vorta-xlsx") + "/" + stem + ".xlsx";
    int code = 0;
    zip* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    EXPECT_NE(archive, nullptr);
    // Adds one part to the archive. libzip reads the buffer only when the archive is closed, after
    // the strings passed in are gone, so it needs a copy of its own. The final argument 1 hands
    // that copy over to libzip, which releases it with free, so it has to come from malloc. The
    // extra byte keeps the request above zero for an empty text.
    auto add = [&](const char* name, const std::string& text) {
        char* copy = static_cast<char*>(std::malloc(text.size() + 1));
        std::memcpy(copy, text.data(), text.size());
        zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
        EXPECT_GE(zip_file_add(archive, name, source, ZIP_FL_OVERWRITE), 0);
    };
    // rId1 is the id by which workbook.xml names its sheet, so the two must stay equal. The string
    // stays open while the optional parts add their own relationships and is closed just before it
    // is written.
    std::string relations = std::string("<?xml version=\"1.0\"?><Relationships "
                                        "xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">") +
                            "<Relationship Id=\"rId1\" Type=\"" + REL_NS + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    if (!parts.SharedStrings.empty())
    {
        relations += std::string("<Relationship Id=\"rId2\" Type=\"") + REL_NS +
                     "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        add("xl/sharedStrings.xml", std::string("<?xml version=\"1.0\"?><sst xmlns=\"") + MAIN_NS + "\">" +
                                        parts.SharedStrings + "</sst>");
    }
    if (!parts.Styles.empty())
    {
        relations += std::string("<Relationship Id=\"rId3\" Type=\"") + REL_NS + "/styles\" Target=\"styles.xml\"/>";
        add("xl/styles.xml",
            std::string("<?xml version=\"1.0\"?><styleSheet xmlns=\"") + MAIN_NS + "\">" + parts.Styles + "</styleSheet>");
    }
    relations += "</Relationships>";
    add("xl/_rels/workbook.xml.rels", relations);
    add("xl/workbook.xml", std::string("<?xml version=\"1.0\"?><workbook xmlns=\"") + MAIN_NS + "\" xmlns:r=\"" + REL_NS +
                               "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    // Row 1 is a note and row 2 the header, so the rows a test supplies start at row 3.
    add("xl/worksheets/sheet1.xml",
        std::string("<?xml version=\"1.0\"?><worksheet xmlns=\"") + MAIN_NS + "\"><sheetData>" +
            "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>note</t></is></c></row>"
            "<row r=\"2\"><c r=\"A2\" t=\"inlineStr\"><is><t>ID</t></is></c><c r=\"B2\" t=\"inlineStr\"><is><t>Title</t></is></c>"
            "<c r=\"C2\" t=\"inlineStr\"><is><t>Count</t></is></c></row>" +
            parts.SheetData + "</sheetData></worksheet>");
    // The file is written here; until then the parts are only queued, and a failure to write shows
    // up in this result.
    EXPECT_EQ(zip_close(archive), 0);
    return path;
}

// One record row 3 from the given cells of B3 and C3, after an ID in A3.
std::string Row3(const std::string& b3, const std::string& c3 = "<c r=\"C3\"><v>1</v></c>")
{
    // b3 is raw XML for a whole cell, so a test can give it a wrong type or even a wrong
    // reference. The default C3 is a valid number, which leaves b3 as the only possible cause of a
    // refusal.
    return "<row r=\"3\"><c r=\"A3\" t=\"inlineStr\"><is><t>K</t></is></c>" + b3 + c3 + "</row>";
}

// Two shared strings and a date style (style 1 is a built-in date, style 2 a custom time format).
const char* TWO_STRINGS = "<si><t>zero</t></si><si><t>one</t></si>";
// A cell's s attribute counts from zero through cellXfs: s="2" picks numFmtId 170, which numFmts
// above defines as "hh:mm". The id 170 says nothing by itself, so the reader has to look at the
// format code to see a time.
const char* DATE_STYLES = "<numFmts count=\"1\"><numFmt numFmtId=\"170\" formatCode=\"hh:mm\"/></numFmts>"
                          "<cellXfs count=\"3\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"170\"/></cellXfs>";

// Workbooks the reader refuses, each naming the place.
struct RefusedCase
{
    // SheetData is one or more complete rows. Named is only a piece of the expected error, the
    // place and the offending value, so the rest of the message may be reworded freely.
    const char* Name;
    std::string SheetData;
    const char* Named;
};

// ctest lists the case by its name.
void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.Name;
}

class ARefusedWorkbook : public testing::TestWithParam<RefusedCase>
{
};

TEST_P(ARefusedWorkbook, IsAnErrorNamingTheCell)
{
    const std::string path = WriteWorkbook({GetParam().SheetData, TWO_STRINGS, DATE_STYLES});
    std::string error;
    EXPECT_FALSE(XlsxWorkbook::Read(path, error).has_value());
    EXPECT_NE(error.find(GetParam().Named), std::string::npos) << error;
    // The compiler keeps the old table.
    const std::string out = MakeTempFolder("vorta-xlsx-out") + "/";
    // The same file goes through the converter too: the reader's refusal has to come out as a
    // failed conversion.
    EXPECT_FALSE(ExcelJSonUtil::ConvertConfigExcelToJson("QuestConfig", path, out, error));
}

// TWO_STRINGS has the indices 0 and 1, so 2 is the first one out of range. A bad reference is
// reported by its row, since the cell cannot be named by a reference that is itself wrong.
// XFD1048576 and B9 are well-formed references, but they stand in row 3. Row 1000000 is refused
// even though the sheet format goes up to 1048576.
INSTANTIATE_TEST_SUITE_P(
    Cells, ARefusedWorkbook,
    testing::Values(
        RefusedCase{"SharedStringIndexOutOfRange", Row3("<c r=\"B3\" t=\"s\"><v>2</v></c>"),
                    "cell B3: the shared-string index \"2\""},
        RefusedCase{"SharedStringIndexNegative", Row3("<c r=\"B3\" t=\"s\"><v>-1</v></c>"),
                    "cell B3: the shared-string index \"-1\""},
        RefusedCase{"SharedStringIndexNotANumber", Row3("<c r=\"B3\" t=\"s\"><v>x1</v></c>"),
                    "cell B3: the shared-string index \"x1\""},
        RefusedCase{"ReferenceAtTheSheetsLastCell", Row3("<c r=\"XFD1048576\"><v>1</v></c>"),
                    "row 3: the cell reference \"XFD1048576\""},
        RefusedCase{"ReferenceDigitsFirst", Row3("<c r=\"3B\"><v>1</v></c>"), "row 3: the cell reference \"3B\""},
        RefusedCase{"ReferenceRowZero", Row3("<c r=\"A0\"><v>1</v></c>"), "row 3: the cell reference \"A0\""},
        RefusedCase{"ReferenceEmpty", Row3("<c r=\"\"><v>1</v></c>"), "row 3: the cell reference \"\""},
        RefusedCase{"ReferenceOfAnotherRow", Row3("<c r=\"B9\"><v>1</v></c>"), "row 3: the cell reference \"B9\""},
        RefusedCase{"RowNumberedAMillion", "<row r=\"1000000\"><c r=\"A1000000\"><v>1</v></c></row>",
                    "a row numbered \"1000000\""},
        RefusedCase{"FormulaWithoutCachedValue", Row3("<c r=\"B3\"><f>A3&amp;\"x\"</f></c>"),
                    "cell B3: a formula without a cached value"},
        RefusedCase{"ErrorCell", Row3("<c r=\"B3\" t=\"e\"><v>#DIV/0!</v></c>"), "cell B3: an error value \"#DIV/0!\""}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return std::string(info.param.Name); });

// Cells the reader takes, and the text each becomes.
struct ReadCase
{
    // B3 is the cell's XML, Text what the reader has to make of it, and IsDate whether the reader
    // must also mark the cell as a date, which the sheet compiler uses later.
    const char* Name;
    std::string B3;
    const char* Text;
    bool IsDate;
};

// ctest lists the case by its name.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.Name;
}

class AReadCell : public testing::TestWithParam<ReadCase>
{
};

TEST_P(AReadCell, BecomesTheTextAPersonSees)
{
    // A third shared string is appended at index 2, built from three runs of which the middle one
    // is a single space. A reader that drops text made only of white space would give
    // "HelloWorld".
    const std::string path = WriteWorkbook(
        {Row3(GetParam().B3), std::string(TWO_STRINGS) + "<si><r><t>Hello</t></r><r><t xml:space=\"preserve\"> </t></r>"
                                                         "<r><t>World</t></r></si>",
         DATE_STYLES});
    std::string error;
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(path, error);
    ASSERT_TRUE(sheets.has_value()) << error;
    // Rows and columns count from zero here, so (2, 1) is B3.
    EXPECT_EQ((*sheets)[0].Cell(2, 1), GetParam().Text);
    EXPECT_EQ((*sheets)[0].IsDate(2, 1), GetParam().IsDate);
}

// Serial 45296 is 2024-01-05, and the fraction .5625 is 13.5 hours, or 13:30. The date is kept
// even where the format shows only a time. The 1900 date system counts a 29 February 1900 that
// never existed as day 60, so 61 has to be 1 March. The same 45296 without a date style stays a
// number.
INSTANTIATE_TEST_SUITE_P(
    Cells, AReadCell,
    testing::Values(ReadCase{"RichTextWithASpaceRun", "<c r=\"B3\" t=\"s\"><v>2</v></c>", "Hello World", false},
                    ReadCase{"DateStyledNumber", "<c r=\"B3\" s=\"1\"><v>45296</v></c>", "2024-01-05", true},
                    ReadCase{"TimeStyledNumber", "<c r=\"B3\" s=\"2\"><v>45296.5625</v></c>", "2024-01-05 13:30:00", true},
                    ReadCase{"FirstOfMarch1900", "<c r=\"B3\" s=\"1\"><v>61</v></c>", "1900-03-01", true},
                    ReadCase{"PlainNumber", "<c r=\"B3\"><v>45296</v></c>", "45296", false},
                    ReadCase{"FormulaWithItsCachedValue", "<c r=\"B3\" t=\"str\"><f>A3</f><v>K</v></c>", "K", false}),
    [](const testing::TestParamInfo<ReadCase>& info) { return std::string(info.param.Name); });

// Builds a sheet in memory, so the compile tests need no file. Rows[0] is sheet row 1, and
// DateCells starts out empty: a text that looks like a date is no date until a test marks it.
XlsxSheet MakeSheet(std::vector<std::vector<std::string>> rows)
{
    XlsxSheet sheet;
    sheet.Name = "Sheet1";
    sheet.Rows = std::move(rows);
    return sheet;
}

TEST(WorkbookCompile, ADateIsTextInATextMemberAndAnErrorInANumberMember)
{
    XlsxSheet sheet = MakeSheet({{"note"}, {"ID", "Title", "Count"}, {"K", "2024-01-05", "2024-01-06"}});
    // The pairs are row and column from zero: {2, 1} is B3. C3 is not marked yet, so its
    // "2024-01-06" is just a text that cannot become the number Count.
    sheet.DateCells = {{2, 1}};
    std::string error;
    std::optional<std::string> json = ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error);
    EXPECT_FALSE(json.has_value());
    // Now C3 is marked as a date as well. It fails again, but the error can say that the cell
    // holds a date.
    sheet.DateCells = {{2, 1}, {2, 2}};
    json = ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error);
    EXPECT_FALSE(json.has_value());
    EXPECT_NE(error.find("cell C3: the cell holds the date 2024-01-06"), std::string::npos) << error;
    // With a real number in C3, the date left in B3 is no obstacle, because Title is a text member
    // and takes it as written.
    sheet.Rows[2][2] = "4";
    sheet.DateCells = {{2, 1}};
    json = ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    EXPECT_NE(json->find("\"Title\":\"2024-01-05\""), std::string::npos) << *json;
}

TEST(WorkbookCompile, TwoRecordsWithOneIDAreAnError)
{
    const XlsxSheet sheet = MakeSheet({{"note"}, {"ID", "Title", "Count"}, {"K", "a", "1"}, {"L", "b", "2"}, {"K", "c", "3"}});
    std::string error;
    // Without key members a repeated ID is accepted; the check runs only on the members named in
    // the last argument.
    EXPECT_TRUE(ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error).has_value());
    EXPECT_FALSE(ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error, {"ID"}).has_value());
    // The records start at row 3, so the second "K" is in row 5 and the first in row 3. The error
    // names both, so the author of the sheet can find the pair.
    EXPECT_NE(error.find("row 5: the record ID in A5 is already the ID of row 3"), std::string::npos) << error;
}

TEST(WorkbookCompile, ARowWithoutAFirstCellButWithDataIsWarnedAbout)
{
    // Row 4 has no ID but a Title, row 5 is wholly empty. Both are skipped and the conversion
    // still succeeds, but only row 4 may be warned about, since only there is data lost.
    const XlsxSheet sheet = MakeSheet({{"note"}, {"ID", "Title", "Count"}, {"K", "a", "1"}, {"", "lost", ""}, {"", "", ""}});
    orbis::LogCapture log;
    std::string error;
    std::optional<std::string> json = ExcelJSonUtil::ParseExcelToJsonMKII(sheet, GetClassFields<WorkbookRecord>(), error);
    ASSERT_TRUE(json.has_value()) << error;
    EXPECT_TRUE(log.Contains("row 4: the first cell (A4) is empty, so the row is no record, but B4 holds data"));
    EXPECT_FALSE(log.Contains("row 5"));
}

TEST(WorkbookRead, APartThatWouldInflateBeyondTheLimitIsRefusedBeforeInflating)
{
    // A sheet of MAX_PART_BYTES and a little more: one long comment of spaces compresses to almost nothing.
    std::string padding(XlsxWorkbook::MAX_PART_BYTES, ' ');
    // The padding alone reaches the limit, and the XML around it takes the part over. As a comment
    // it keeps the sheet well formed, so size is the only ground for refusal.
    const std::string path = WriteWorkbook({"<!--" + padding + "-->", "", ""});
    std::string error;
    EXPECT_FALSE(XlsxWorkbook::Read(path, error).has_value());
    // The error has to name both the part and the limit, so it cannot be mistaken for a general
    // failure to open or parse the workbook.
    EXPECT_NE(error.find("xl/worksheets/sheet1.xml"), std::string::npos) << error;
    EXPECT_NE(error.find("more than the " + std::to_string(XlsxWorkbook::MAX_PART_BYTES) + " allowed"),
              std::string::npos)
        << error;
}

} // namespace
} // namespace vorta
