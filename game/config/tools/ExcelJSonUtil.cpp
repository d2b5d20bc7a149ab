/*
 * Compiles worksheet grids into the JSON text of config tables, and exports the text keys of talk
 * sheets as translation workbooks. The public entry points read a workbook through
 * XlsxWorkbook::Read, pick sheets by name and pass them to ParseExcelToJsonMKII, which matches the
 * header row to the record's members and then converts cell by cell with ConvertCell. The
 * resulting text must pass the record kind's Normalise before the output path is created and
 * written. Nothing is kept between calls: a failure travels back as an empty result or false, with
 * its reason in the caller's error string.
 */
#include "game/config/tools/ExcelJSonUtil.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/json/Json.h"
#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/config/LocalizationConfig.h"
#include "game/config/tools/XlsxTableWriter.h"

namespace vorta
{

namespace
{

// Header row and the first record row of a sheet.
constexpr std::size_t HEADER_ROW = 1;
// Row and column indexes are zero-based throughout, so the first record is row 3 in a spreadsheet
// program. Messages add 1 when they print a row.
constexpr std::size_t FIRST_RECORD_ROW = 2;

// A fixed ASCII set that does not depend on the locale. Bytes of multi-byte UTF-8 characters are
// above 0x7F and do not match, so trimming cannot cut a character in half.
bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// The result is a view into the caller's characters, so it must not outlive them. Text of white
// space alone becomes an empty view.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && IsSpace(static_cast<unsigned char>(text.front())))
    {
        text.remove_prefix(1);
    }
    while (!text.empty() && IsSpace(static_cast<unsigned char>(text.back())))
    {
        text.remove_suffix(1);
    }
    return text;
}

// The column name as a person reads it in a spreadsheet program ("A", "AB").
std::string ColumnName(std::size_t column)
{
    std::string name;
    // Column names have no zero digit, so 1 is taken off before each division. Column 27 gives n =
    // 28: 27 % 26 = 1 is 'B', 27 / 26 = 1 is then 'A', and the name is "AB".
    std::size_t n = column + 1;
    while (n > 0)
    {
        name.insert(name.begin(), static_cast<char>('A' + (n - 1) % 26));
        n = (n - 1) / 26;
    }
    return name;
}

// Turns zero-based indexes into the reference a spreadsheet program shows: row 2, column 0 is
// "A3".
std::string CellName(std::size_t row, std::size_t column)
{
    return ColumnName(column) + std::to_string(row + 1);
}

// Parses the text as an integer first and falls back to a real number for other spellings. An
// empty optional means the text is no value of this type; ConvertCell turns that into the message.
template <class Int> std::optional<std::string> IntegerValue(std::string_view text)
{
    // The cell text up to its first line feed, as authors sometimes leave a note below the number.
    std::size_t feed = text.find('\n');
    // Without a line feed, find gives npos and substr keeps the whole text, so both cases share
    // this line.
    text = Trim(text.substr(0, feed));
    if (text.empty())
    {
        // A blank cell counts as zero and is no error.
        return "0";
    }
    Int value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so the end pointer has to be checked
    // too; otherwise "12abc" would pass as 12.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
    {
        // A whole number a spreadsheet stored as "5.0" or "5e0" is still that number.
        double real = 0;
        auto realResult = std::from_chars(text.data(), text.data() + text.size(), real);
        // The fallback refuses fractions ("5.5" differs from its floor), NaN (unequal to itself)
        // and infinities (outside the limits). For Int32, "2147483648" overflows the first parse
        // and is then refused here as above the maximum.
        if (realResult.ec != std::errc() || realResult.ptr != text.data() + text.size() || std::floor(real) != real ||
            real < static_cast<double>(std::numeric_limits<Int>::min()) ||
            real > static_cast<double>(std::numeric_limits<Int>::max()))
        {
            return std::nullopt;
        }
        value = static_cast<Int>(real);
    }
    // Printing the parsed value rather than the cell text gives one spelling that JSON accepts:
    // "007" becomes 7 and "5e0" becomes 5.
    return std::to_string(value);
}

// The parse serves as a check; the trimmed text itself is returned, so the digits are not rounded
// or reformatted here. "inf" and "nan" parse, but isfinite refuses them because JSON has no such
// numbers.
std::optional<std::string> RealValue(std::string_view text)
{
    text = Trim(text);
    if (text.empty())
    {
        return "0";
    }
    double value = 0;
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size() || !std::isfinite(value))
    {
        return std::nullopt;
    }
    return std::string(text);
}

bool WriteWhole(const std::string& path, const std::string& text, std::string& error)
{
    if (!orbis::FileSystem::WriteFileAtomic(path, text))
    {
        error = "could not write \"" + path + "\"";
        return false;
    }
    return true;
}

// The named columns of a sheet: column index to member name, after checking the header against the members.
std::optional<std::vector<std::pair<std::size_t, std::string>>> NamedColumns(const XlsxSheet& sheet,
                                                                            const std::vector<ConfigField>& fields,
                                                                            std::string& error)
{
    std::set<std::string> members;
    for (const ConfigField& field : fields)
    {
        members.insert(field.Name);
    }
    std::vector<std::pair<std::size_t, std::string>> columns;
    std::map<std::string, std::size_t> seen;
    // Problems are gathered rather than returned one at a time, so an author sees every mismatch
    // of the header in a single message.
    std::vector<std::string> problems;
    // The header row alone sets the width, so cells to the right of its end are not looked at. A
    // sheet without a header row has width 0, and every member is then reported as unfilled.
    std::size_t width = HEADER_ROW < sheet.Rows.size() ? sheet.Rows[HEADER_ROW].size() : 0;
    for (std::size_t column = 0; column < width; ++column)
    {
        std::string header(Trim(sheet.Cell(HEADER_ROW, column)));
        // Comment columns are skipped before the member check; otherwise an author's note column
        // would be reported as an unknown member.
        if (ExcelJSonUtil::IsAnnotationHeader(header))
        {
            continue;
        }
        if (!members.contains(header))
        {
            problems.push_back("column " + ColumnName(column) + " \"" + header + "\" is no member of the record");
            continue;
        }
        // emplace leaves an existing entry alone, so place->second is still the first column with
        // this header. "Id" in columns A and C is reported as "columns A and C both fill".
        auto [place, added] = seen.emplace(header, column);
        if (!added)
        {
            problems.push_back("columns " + ColumnName(place->second) + " and " + ColumnName(column) +
                               " both fill \"" + header + "\"");
            continue;
        }
        // Columns are kept in sheet order, left to right. ParseExcelToJsonMKII relies on this: the
        // front entry decides whether a row is a record.
        columns.emplace_back(column, header);
    }
    // The reverse check. Together with the loop above, it means a returned list covers the
    // record's members with one column apiece.
    for (const ConfigField& field : fields)
    {
        if (!seen.contains(field.Name))
        {
            problems.push_back("no column fills \"" + field.Name + "\"");
        }
    }
    if (!problems.empty())
    {
        error = "the sheet \"" + sheet.Name + "\" does not match the record's members: ";
        for (std::size_t i = 0; i < problems.size(); ++i)
        {
            error += (i == 0 ? "" : "; ") + problems[i];
        }
        return std::nullopt;
    }
    return columns;
}

// The name must match exactly, case included, and the first match wins. The pointer refers into
// the caller's vector, so it holds as long as that vector is unchanged.
const XlsxSheet* FindSheet(const std::vector<XlsxSheet>& sheets, std::string_view name)
{
    for (const XlsxSheet& sheet : sheets)
    {
        if (sheet.Name == name)
        {
            return &sheet;
        }
    }
    return nullptr;
}

// Compiles the sheets of a kind into its table text, checked with the game's own reader.
std::optional<std::string> CompileKind(const ConfigRecordKind& kind, const std::vector<XlsxSheet>& sheets,
                                       std::string& error)
{
    std::string text;
    if (kind.ListSheets.empty())
    {
        const XlsxSheet* sheet = FindSheet(sheets, ExcelJSonUtil::TABLE_SHEET_NAME);
        if (!sheet)
        {
            error = std::string("the workbook has no sheet \"") + ExcelJSonUtil::TABLE_SHEET_NAME + "\"";
            return std::nullopt;
        }
        std::optional<std::string> array = ExcelJSonUtil::ParseExcelToJsonMKII(*sheet, kind.Fields, error, kind.KeyMembers);
        if (!array)
        {
            return std::nullopt;
        }
        text = *array;
    }
    else
    {
        // A kind with several lists becomes one JSON object, with a member per list holding that
        // sheet's array. Members follow the order of ListSheets, whatever the order of sheets in
        // the workbook.
        text = "{\n";
        for (std::size_t i = 0; i < kind.ListSheets.size(); ++i)
        {
            const XlsxSheet* sheet = FindSheet(sheets, kind.ListSheets[i]);
            if (!sheet)
            {
                error = "the workbook has no sheet \"" + kind.ListSheets[i] + "\"";
                return std::nullopt;
            }
            // Every call keeps its own record of keys, so duplicates are looked for within one
            // list sheet and not across them.
            std::optional<std::string> array = ExcelJSonUtil::ParseExcelToJsonMKII(*sheet, kind.Fields, error, kind.KeyMembers);
            if (!array)
            {
                return std::nullopt;
            }
            text += "\"" + kind.ListSheets[i] + "\": " + *array + (i + 1 < kind.ListSheets.size() ? ",\n" : "\n");
        }
        text += "}";
    }
    std::string readError;
    // This step comes last, on the assembled text, so a table that Normalise refuses ends the
    // compile here and does not reach the code that writes files.
    if (!kind.Normalise(text, readError))
    {
        error = "the compiled table would not load: " + readError;
        return std::nullopt;
    }
    return text;
}

// A talk sheet's name: "Scene" and four digits at its start.
bool IsTalkSheet(std::string_view name)
{
    // The size test makes the indexing below valid. Longer names pass as well: "Scene0001 intro"
    // is a talk sheet, and callers cut the name to its first nine characters for the file name.
    if (name.size() < ExcelJSonUtil::TALK_SHEET_NAME_LENGTH || !name.starts_with(ExcelJSonUtil::TALK_SHEET_PREFIX))
    {
        return false;
    }
    for (std::size_t i = std::string_view(ExcelJSonUtil::TALK_SHEET_PREFIX).size();
         i < ExcelJSonUtil::TALK_SHEET_NAME_LENGTH; ++i)
    {
        if (name[i] < '0' || name[i] > '9')
        {
            return false;
        }
    }
    return true;
}

// A missing file, text that does not parse and a tree that is not an array are treated alike: a
// warning and an empty map. The export then goes on with blank texts for that language.
std::map<std::string, std::string> ReadTextTable(const std::string& path)
{
    std::map<std::string, std::string> texts;
    std::optional<std::string> text = orbis::FileSystem::ReadFile(path);
    std::optional<orbis::JsonTree> tree = text ? orbis::Json::TryParse(*text) : std::nullopt;
    if (!tree || !tree->is_array())
    {
        orbis::Log::Warning("ExportTalkTranslations: no text table at \"" + path + "\"");
        return texts;
    }
    for (const LocalizationConfig& row : orbis::Json::FromTree<std::vector<LocalizationConfig>>(*tree))
    {
        // emplace ignores a key that is already present, so the first row of a repeated KeyID
        // supplies the text.
        texts.emplace(row.KeyID, row.Text);
    }
    return texts;
}

} // namespace

// The mark may stand anywhere in the header and its case matters: "Note_Annotation" and
// "_Annotation2" are both comments.
bool ExcelJSonUtil::IsAnnotationHeader(std::string_view header)
{
    return Trim(header).empty() || header.find(ANNOTATION_MARK) != std::string_view::npos;
}

std::string ExcelJSonUtil::ReplaceJsonSpecialString(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : Trim(text))
    {
        // char may be signed, which would make UTF-8 bytes negative and thus below 0x20. As
        // unsigned values they reach the last branch and are copied unchanged.
        unsigned char byte = static_cast<unsigned char>(c);
        // Line breaks vanish without a space in their place, so "a", a line feed and "b" give
        // "ab".
        if (c == '\n' || c == '\r')
        {
            continue;
        }
        if (c == '\\' || c == '"')
        {
            out += '\\';
            out += c;
        }
        else if (c == '\t')
        {
            out += "\\t";
        }
        else if (byte < 0x20)
        {
            // Raw control characters make text no JSON reader accepts.
            static const char* HEX = "0123456789abcdef";
            out += "\\u00";
            out += HEX[byte >> 4];
            out += HEX[byte & 0xF];
        }
        else
        {
            out += c;
        }
    }
    return out;
}

// Dispatches on the member's type name. Text and booleans return at once; the other branches leave
// value empty when the cell does not fit, and an unknown type name does the same, so they all
// share the error at the end.
std::optional<std::string> ExcelJSonUtil::ConvertCell(const ConfigField& field, const std::string& cell,
                                                      std::string& error)
{
    std::optional<std::string> value;
    if (field.TypeName == "String")
    {
        return "\"" + ReplaceJsonSpecialString(cell) + "\"";
    }
    if (field.TypeName == "Boolean")
    {
        // The comparison is with the untrimmed text "1", which is what the workbook reader gives
        // for a true boolean cell. Other text, empty included, is false.
        return cell == "1" ? "true" : "false";
    }
    if (field.TypeName == "Int32")
    {
        value = IntegerValue<std::int32_t>(cell);
    }
    else if (field.TypeName == "Int64")
    {
        value = IntegerValue<std::int64_t>(cell);
    }
    else if (field.TypeName == "Single" || field.TypeName == "Double")
    {
        value = RealValue(cell);
    }
    else if (field.TypeName == "Json")
    {
        std::string_view trimmed = Trim(cell);
        if (trimmed.empty())
        {
            // A blank cell is a JSON null, whereas a blank number cell is 0 and a blank text cell
            // is an empty string.
            return "null";
        }
        std::optional<orbis::JsonTree> tree = orbis::Json::TryParse(trimmed);
        if (tree)
        {
            // The parsed tree is written out again instead of copying the cell, so the table
            // receives the library's own spelling of the value.
            value = orbis::Json::Dump(*tree);
        }
    }
    if (!value)
    {
        error = "\"" + cell + "\" is not a value of " + field.TypeName + " member \"" + field.Name + "\"";
    }
    return value;
}

std::optional<std::string> ExcelJSonUtil::ParseExcelToJsonMKII(const XlsxSheet& sheet,
                                                               const std::vector<ConfigField>& fields,
                                                               std::string& error,
                                                               const std::vector<std::string>& keyMembers)
{
    std::optional<std::vector<std::pair<std::size_t, std::string>>> columns = NamedColumns(sheet, fields, error);
    if (!columns)
    {
        return std::nullopt;
    }
    // The pointers refer into the caller's fields, which outlive this call. Every name in columns
    // came from the same fields, so the lookup for a cell below finds an entry.
    std::map<std::string, const ConfigField*> byName;
    for (const ConfigField& field : fields)
    {
        byName[field.Name] = &field;
    }
    // The columns of the record's key, and the row where each key was first seen.
    std::vector<std::size_t> keyColumns;
    // Key columns follow the order of keyMembers. With no key members the list stays empty and the
    // duplicate check is skipped, as happens for talk sheets.
    for (const std::string& member : keyMembers)
    {
        for (const auto& [column, name] : *columns)
        {
            if (name == member)
            {
                keyColumns.push_back(column);
            }
        }
    }
    std::map<std::vector<std::string>, std::size_t> keyRows;

    std::string text = "[\n";
    bool first = true;
    for (std::size_t row = FIRST_RECORD_ROW; row < sheet.Rows.size(); ++row)
    {
        // The test for no columns must come first, because front() on an empty list is undefined.
        // In that case the loop below has nothing to visit either.
        if (columns->empty() || Trim(sheet.Cell(row, columns->front().first)).empty())
        {
            for (const auto& [column, name] : *columns)
            {
                if (!Trim(sheet.Cell(row, column)).empty())
                {
                    orbis::Log::Warning("the sheet \"" + sheet.Name + "\", row " + std::to_string(row + 1) +
                                        ": the first cell (" + CellName(row, columns->front().first) +
                                        ") is empty, so the row is no record, but " + CellName(row, column) +
                                        " holds data");
                    // One warning per row is enough, so the search stops at the first filled cell.
                    break;
                }
            }
            continue;
        }
        if (!keyColumns.empty())
        {
            std::vector<std::string> key;
            for (std::size_t column : keyColumns)
            {
                // Keys are compared as trimmed cell text, before conversion. For a key of several
                // members, two rows clash when all the parts are equal.
                key.emplace_back(Trim(sheet.Cell(row, column)));
            }
            const auto [seen, added] = keyRows.emplace(key, row);
            // When the key exists, emplace returns the earlier entry, so seen->second is the row
            // that had it first.
            if (!added)
            {
                error = "the sheet \"" + sheet.Name + "\", row " + std::to_string(row + 1) + ": the record ID in " +
                        CellName(row, keyColumns.front()) + " is already the ID of row " +
                        std::to_string(seen->second + 1);
                return std::nullopt;
            }
        }
        // Records are joined by a comma before each but the first, so rows skipped at the end leave none
        // dangling.
        text += first ? "\t{\n" : ",\n\t{\n";
        first = false;
        for (std::size_t i = 0; i < columns->size(); ++i)
        {
            const auto& [column, name] = (*columns)[i];
            const ConfigField& field = *byName[name];
            std::string cellError;
            std::optional<std::string> value;
            // A date cell arrives as text such as "2024-01-01", not as the number stored in the
            // sheet. It is refused with its own message before ConvertCell sees it; a text member
            // takes it as it is.
            if (sheet.IsDate(row, column) && field.TypeName != "String")
            {
                cellError = "the cell holds the date " + sheet.Cell(row, column) + ", which is not a value of the " +
                            field.TypeName + " member " + name;
            }
            else
            {
                value = ConvertCell(field, sheet.Cell(row, column), cellError);
            }
            if (!value)
            {
                error = "the sheet \"" + sheet.Name + "\", cell " + CellName(row, column) + ": " + cellError;
                return std::nullopt;
            }
            text += "\t\t\"" + name + "\":" + *value;
            text += i + 1 == columns->size() ? "\n\t}" : ",\n";
        }
    }
    // Without records the result is an opening and a closing bracket with a line feed between,
    // which is a valid empty array.
    text += first ? "]" : "\n]";
    return text;
}

std::string ExcelJSonUtil::GetOrCreateFilePath(const std::string& folder, std::string_view name,
                                               std::string_view extension)
{
    std::error_code code;
    // The error_code overloads do not throw on file system errors. A folder that could not be made
    // shows up later, when the file is written.
    std::filesystem::create_directories(folder, code);
    // The parts are joined as they stand, so folder must already end with its separator.
    std::string path = folder + std::string(name) + std::string(extension);
    if (!std::filesystem::exists(path, code))
    {
        // Opening for output creates the file, and the stream closes at the end of the block. The
        // exists test matters because opening an existing file this way would empty it.
        std::ofstream create(path, std::ios::binary);
    }
    orbis::Log::Info(" FullPath : " + path);
    return path;
}

std::optional<std::vector<XlsxSheet>> ExcelJSonUtil::ReadExcel(const std::string& path)
{
    std::string error;
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(path, error);
    if (!sheets)
    {
        orbis::Log::Error("ReadExcel: " + error);
    }
    return sheets;
}

bool ExcelJSonUtil::ConvertConfigExcelToJson(std::string_view recordClass, const std::string& workbookPath,
                                             const std::string& outputFolder, std::string& error)
{
    const ConfigRecordKind* kind = ConfigRecordCatalog::Find(recordClass);
    if (!kind)
    {
        error = "\"" + std::string(recordClass) + "\" is not a config record class";
        return false;
    }
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(workbookPath, error);
    if (!sheets)
    {
        return false;
    }
    std::optional<std::string> text = CompileKind(*kind, *sheets, error);
    if (!text)
    {
        error = workbookPath + ": " + error;
        return false;
    }
    // The path is requested after the compile has succeeded, since GetOrCreateFilePath itself
    // creates a file. A failed compile therefore leaves no empty table behind.
    std::string path = GetOrCreateFilePath(outputFolder, kind->Name, JSON_FILE_EXTENSION);
    return WriteWhole(path, *text + "\n", error);
}

std::optional<int> ExcelJSonUtil::SplitTalkWorkbook(std::string_view recordClass, const std::string& workbookPath,
                                                    const std::string& outputFolder, std::string& error)
{
    const ConfigRecordKind* kind = ConfigRecordCatalog::Find(recordClass);
    // A talk sheet compiles to a single array, so a kind whose table is an object of several lists
    // cannot be used here.
    if (!kind || !kind->ListSheets.empty())
    {
        error = "\"" + std::string(recordClass) + "\" is not a one-sheet config record class";
        return std::nullopt;
    }
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(workbookPath, error);
    if (!sheets)
    {
        return std::nullopt;
    }
    // Compile every scene first, so a bad sheet leaves all the old files as they were.
    std::vector<std::pair<std::string, std::string>> outputs;
    for (const XlsxSheet& sheet : *sheets)
    {
        std::string_view name = sheet.Name;
        if (!IsTalkSheet(name))
        {
            continue;
        }
        std::optional<std::string> text = ParseExcelToJsonMKII(sheet, kind->Fields, error);
        std::string readError;
        if (!text || !kind->Normalise(*text, readError))
        {
            // If there is text, Normalise was the step that refused it and readError has the
            // reason; otherwise the sheet did not compile and error already holds it.
            error = workbookPath + ": " + (text ? readError : error);
            return std::nullopt;
        }
        // With a kind named "Talk", the sheet "Scene0001 intro" gives the file name
        // "Scene0001Talk", to which the extension is added when it is written.
        outputs.emplace_back(std::string(name.substr(0, TALK_SHEET_NAME_LENGTH)) + kind->Name, *text);
    }
    for (const auto& [fileName, text] : outputs)
    {
        if (!WriteWhole(GetOrCreateFilePath(outputFolder, fileName, JSON_FILE_EXTENSION), text + "\n", error))
        {
            return std::nullopt;
        }
    }
    // A workbook without talk sheets gives 0, which callers can tell apart from the empty result
    // of a failure.
    return static_cast<int>(outputs.size());
}

std::vector<ExcelJSonUtil::TranslationRow> ExcelJSonUtil::CollectTalkTexts(const XlsxSheet& sheet,
                                                                         const std::string& englishTable,
                                                                         const std::string& chineseTable)
{
    // Both tables are read again on every call, so an export reads them once per talk sheet.
    const std::map<std::string, std::string> english = ReadTextTable(englishTable);
    const std::map<std::string, std::string> chinese = ReadTextTable(chineseTable);
    std::vector<std::size_t> textColumns;
    std::size_t width = HEADER_ROW < sheet.Rows.size() ? sheet.Rows[HEADER_ROW].size() : 0;
    for (std::size_t column = 0; column < width; ++column)
    {
        std::string_view header = Trim(sheet.Cell(HEADER_ROW, column));
        if (header == "Content" || header == "Options")
        {
            textColumns.push_back(column);
        }
    }
    std::vector<TranslationRow> rows;
    std::set<std::string> seen;
    for (std::size_t row = FIRST_RECORD_ROW; row < sheet.Rows.size(); ++row)
    {
        for (std::size_t column : textColumns)
        {
            std::string_view cell = sheet.Cell(row, column);
            while (!cell.empty())
            {
                std::size_t bar = cell.find('|');
                std::string key(Trim(cell.substr(0, bar)));
                // The view moves past the bar before the tests below, so a skipped key cannot
                // stall the loop. "k1| k2||k1" gives k1 and k2: the empty part and the second k1
                // are dropped.
                cell = bar == std::string_view::npos ? std::string_view() : cell.substr(bar + 1);
                if (key.empty() || !seen.insert(key).second)
                {
                    continue;
                }
                auto cn = chinese.find(key);
                auto en = english.find(key);
                rows.push_back({key, cn != chinese.end() ? cn->second : std::string(),
                                en != english.end() ? en->second : std::string()});
            }
        }
    }
    return rows;
}

std::optional<int> ExcelJSonUtil::ExportTalkTranslations(const std::string& workbookPath,
                                                         const std::string& englishTable,
                                                         const std::string& chineseTable,
                                                         const std::string& outputFolder, std::string& error)
{
    std::optional<std::vector<XlsxSheet>> sheets = XlsxWorkbook::Read(workbookPath, error);
    if (!sheets)
    {
        return std::nullopt;
    }
    std::error_code code;
    std::filesystem::create_directories(outputFolder, code);
    int written = 0;
    for (const XlsxSheet& sheet : *sheets)
    {
        if (!IsTalkSheet(sheet.Name))
        {
            continue;
        }
        // The two heading rows match the layout the compiler reads: a row for people first, then
        // the names at HEADER_ROW, with data from the third row on.
        std::vector<std::vector<std::string>> table = {{"KeyValue", "Chinese", "English"}, {"Key", "CN", "EN"}};
        for (const TranslationRow& row : CollectTalkTexts(sheet, englishTable, chineseTable))
        {
            table.push_back({row.Key, row.Chinese, row.English});
        }
        // outputFolder is joined directly and needs its trailing separator.
        std::string path = outputFolder + sheet.Name.substr(0, TALK_SHEET_NAME_LENGTH) + "_Translation.xlsx";
        if (!XlsxTableWriter::WriteTextRows(TABLE_SHEET_NAME, table, path, error))
        {
            return std::nullopt;
        }
        ++written;
    }
    return written;
}

} // namespace vorta
