/*
 * Reads an xlsx workbook, an archive of XML parts, into plain grids of text. XlsxWorkbook::Read
 * loads the relations first, because they name the part of every sheet as well as the shared
 * strings and styles. Strings and styles come next, since cells refer to both by index, and the
 * sheets follow in workbook order. ReadCell turns a cell element into text, and dates are
 * converted by DateText and also noted in the sheet's DateCells. The first problem sets the error
 * text and fails the whole read, so a caller does not get part of a workbook.
 */
#include "game/config/tools/XlsxWorkbook.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "engine/assets/BundleArchive.h"

namespace vorta
{

namespace
{

// Letters of the widest column name a reference may have ("XFD").
constexpr std::size_t MAX_COLUMN_LETTERS = 3;
// The built-in number formats that show a date or a time.
constexpr int FIRST_DATE_FORMAT = 14;
// Both ranges include their ends: DateStyles treats ids 14 to 22 and 45 to 47 as dates or times
// unless the workbook defines a format of its own under that id.
constexpr int LAST_DATE_FORMAT = 22;
constexpr int FIRST_TIME_FORMAT = 45;
constexpr int LAST_TIME_FORMAT = 47;
// The 1900 date system: serial 1 is 1900-01-01 and serial 60 the 29 February 1900 that never was, so from
// serial 61 on day 0 is 1899-12-30.
constexpr double FIRST_REAL_LEAP_SERIAL = 61.0;
// The serial number of 1970-01-01, subtracted to turn a serial into days since that date.
constexpr long long DAYS_FROM_1899_12_30_TO_1970 = 25569;
constexpr long long SECONDS_PER_DAY_WHOLE = 86400;
constexpr double SECONDS_PER_DAY = static_cast<double>(SECONDS_PER_DAY_WHOLE);
// The last whole day. DateText accepts anything below this plus 1, so that times during that day
// still count.
constexpr double MAX_DATE_SERIAL = 2958465.0; // 9999-12-31

// XlsxSheet::Cell returns a reference, so it needs an empty string that outlives the call for
// places outside the grid.
const std::string EMPTY_TEXT;

const char* WORKBOOK_PART = "xl/workbook.xml";
const char* WORKBOOK_RELATIONS_PART = "xl/_rels/workbook.xml.rels";
// A relation type is a full URI whose leading part differs between the transitional and strict
// forms of the format, so the ending alone is compared.
const char* SHARED_STRINGS_TYPE_SUFFIX = "/sharedStrings";
const char* STYLES_TYPE_SUFFIX = "/styles";
// Text nodes of spaces only are content in a workbook (a rich-text run of one space).
constexpr unsigned int PARSE_OPTIONS = pugi::parse_default | pugi::parse_ws_pcdata;

// Element names without their namespace prefix ("x:row" and "row" are the same element).
std::string_view LocalName(const pugi::xml_node& node)
{
    // The view points into the document's memory and must not outlive the document.
    std::string_view name = node.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Children of a node with a local name, whatever prefix the writer used.
template <class Visit> void ForEachChild(const pugi::xml_node& node, std::string_view local, Visit&& visit)
{
    // The walk cannot be stopped from inside a visitor. That is why the visitors in Read test a
    // failed flag on entry.
    for (pugi::xml_node child : node.children())
    {
        if (child.type() == pugi::node_element && LocalName(child) == local)
        {
            visit(child);
        }
    }
}

// With no match the result is a null node, on which pugixml calls are harmless and yield nothing.
// Chains such as ForEachChild(FirstChild(...)) therefore visit nothing when an element is absent.
pugi::xml_node FirstChild(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_node child : node.children())
    {
        if (child.type() == pugi::node_element && LocalName(child) == local)
        {
            return child;
        }
    }
    return {};
}

// An attribute by local name ("r:id" is found as "id").
pugi::xml_attribute Attribute(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_attribute attribute : node.attributes())
    {
        std::string_view name = attribute.name();
        std::size_t colon = name.find(':');
        std::string_view bare = colon == std::string_view::npos ? name : name.substr(colon + 1);
        // The whole local name must match, so looking for "id" on a sheet element finds "r:id" and
        // passes over "sheetId". Without a match, the null attribute reads as empty text or as the
        // default given.
        if (bare == local)
        {
            return attribute;
        }
    }
    return {};
}

// The text of a string item: a plain <t>, or the <t> of every rich-text run <r> joined; phonetic runs
// (<rPh>) are not part of the text.
std::string StringItemText(const pugi::xml_node& item)
{
    std::string text;
    for (pugi::xml_node child : item.children())
    {
        if (child.type() != pugi::node_element)
        {
            continue;
        }
        std::string_view name = LocalName(child);
        if (name == "t")
        {
            text += child.text().get();
        }
        else if (name == "r")
        {
            // Runs are joined with nothing between them: "Hel" and "lo" give "Hello". Spaces that
            // belong to the text are in the runs themselves.
            ForEachChild(child, "t", [&](const pugi::xml_node& run) { text += run.text().get(); });
        }
    }
    return text;
}

// A stored number in the shortest decimal form that reads back to the same value ("5", "0.8").
std::string NumberText(const std::string& stored)
{
    char* end = nullptr;
    double value = std::strtod(stored.c_str(), &end);
    // Text that is not a number to its very end, and an empty value, are handed back unchanged
    // instead of failing.
    if (stored.empty() || end == stored.c_str() || *end != '\0')
    {
        return stored;
    }
    char buffer[64];
    // The shortest form may use an exponent: 0.80000000000000004 becomes "0.8", but 100000 becomes
    // "1e+05", which is one character shorter. IntegerValue in ExcelJSonUtil.cpp relies on its
    // real-number fallback to read that as 100000.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : stored;
}

// Resolves a relation target against the folder of the part that names it ("worksheets/sheet1.xml" from
// xl/workbook.xml is "xl/worksheets/sheet1.xml"; "/xl/x.xml" is absolute).
std::string ResolveTarget(const std::string& target, const std::string& baseFolder)
{
    if (!target.empty() && target.front() == '/')
    {
        // Names inside the archive have no leading slash, so it is dropped.
        return target.substr(1);
    }
    std::string path = baseFolder + target;
    // Fold "a/../" away; relation targets of real writers only ever climb out of one folder.
    std::size_t up;
    while ((up = path.find("/../")) != std::string::npos)
    {
        // Finds the start of the folder in front of "/../". For "xl/../docs/a.xml", up is 2 and no
        // earlier slash exists, so start is 0 and six characters go, leaving "docs/a.xml". Every
        // pass removes characters, so the loop ends.
        std::size_t start = path.rfind('/', up == 0 ? 0 : up - 1);
        start = start == std::string::npos ? 0 : start + 1;
        path.erase(start, up + 4 - start);
    }
    return path;
}

// Reads one part of the archive, limited to MAX_PART_BYTES, and parses it into document. A part
// that cannot be read and one that is not XML give different messages, both naming the part.
bool LoadPart(orbis::BundleArchive& archive, const std::string& part, pugi::xml_document& document,
              std::string& error)
{
    std::string readError;
    std::optional<std::string> text = archive.Read(part, readError, XlsxWorkbook::MAX_PART_BYTES);
    if (!text)
    {
        error = "the workbook has no part \"" + part + "\"" + (readError.empty() ? "" : " (" + readError + ")");
        return false;
    }
    // load_buffer works on its own copy of the data, so the document stays valid after text is
    // destroyed.
    pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size(), PARSE_OPTIONS);
    if (!parsed)
    {
        error = "the part \"" + part + "\" is not XML: " + parsed.description();
        return false;
    }
    return true;
}

// The letters of a zero-based column ("A", "AB").
std::string ColumnName(int column)
{
    std::string name;
    for (int rest = column + 1; rest > 0; rest = (rest - 1) / 26)
    {
        // Works without a zero digit, so names grow from "ZZ" to "AAA": column 701 starts with
        // rest = 702 and gives Z, Z, while column 702 starts with 703 and gives A, A, A.
        name.insert(name.begin(), static_cast<char>('A' + (rest - 1) % 26));
    }
    return name;
}

bool HasSuffix(std::string_view text, std::string_view suffix)
{
    // The size comparison has to come first, since the unsigned subtraction would wrap for a text
    // shorter than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// Whether a custom number format shows a date or time: a day, month, year, hour or second code outside
// quoted text and [colour] or [$-locale] brackets.
bool IsDateFormatCode(std::string_view code)
{
    // Scans once, tracking whether it is inside quotes or brackets. "yyyy-mm-dd" is a date at its
    // first letter, while "[Red]0.00" is not, because its only matching letter stands in brackets.
    bool quoted = false;
    bool bracket = false;
    for (std::size_t i = 0; i < code.size(); ++i)
    {
        const char c = code[i];
        if (c == '"')
        {
            quoted = !quoted;
        }
        else if (quoted)
        {
            // Inside quotes nothing but the closing quotation mark has a meaning, so backslashes
            // and brackets there are plain text.
            continue;
        }
        else if (c == '\\')
        {
            // A backslash makes the next character literal, so it is stepped over: in 0\d the d is
            // no day code.
            ++i;
        }
        else if (c == '[')
        {
            bracket = true;
        }
        else if (c == ']')
        {
            bracket = false;
        }
        else if (!bracket && std::string_view("dmyhsDMYHS").find(c) != std::string_view::npos)
        {
            return true;
        }
    }
    return false;
}

// For each cell style (the s attribute of a cell), whether it shows the number as a date or time.
std::vector<bool> DateStyles(const pugi::xml_document& styles)
{
    std::map<int, bool> customIsDate;
    ForEachChild(FirstChild(styles.document_element(), "numFmts"), "numFmt", [&](const pugi::xml_node& format) {
        // A format without an id is filed under -1, clear of the ids 0 and up that number formats
        // use.
        customIsDate[Attribute(format, "numFmtId").as_int(-1)] = IsDateFormatCode(Attribute(format, "formatCode").value());
    });
    std::vector<bool> isDate;
    ForEachChild(FirstChild(styles.document_element(), "cellXfs"), "xf", [&](const pugi::xml_node& style) {
        // Styles are pushed in document order, one entry for every xf, because a cell's s
        // attribute is the position in this list. Skipping an entry would shift all later ones.
        const int id = Attribute(style, "numFmtId").as_int(0);
        const auto custom = customIsDate.find(id);
        // A format defined in the workbook takes precedence over the built-in ranges for the same
        // id.
        isDate.push_back(custom != customIsDate.end()
                             ? custom->second
                             : (id >= FIRST_DATE_FORMAT && id <= LAST_DATE_FORMAT) ||
                                   (id >= FIRST_TIME_FORMAT && id <= LAST_TIME_FORMAT));
    });
    return isDate;
}

// The text of one <c> element, or why the cell cannot be read (in problem).
struct CellRead
{
    std::string Text;
    // When set, Text holds a written-out date and not a serial number.
    bool IsDate = false;
    // Empty means success. Read checks this before it uses Text, and adds the sheet and cell name
    // to the message.
    std::string Problem;
};

// Chooses by the cell's t attribute. The typed cases return one after another, so what is left at
// the end is a number, which the cell's style may turn into a date.
CellRead ReadCell(const pugi::xml_node& cell, const std::vector<std::string>& sharedStrings,
                  const std::vector<bool>& dateStyles)
{
    CellRead read;
    std::string type = Attribute(cell, "t").value();
    // Inline text sits in an is element and not in v, so it is handled before v is looked at.
    if (type == "inlineStr")
    {
        pugi::xml_node inlineString = FirstChild(cell, "is");
        read.Text = inlineString ? StringItemText(inlineString) : std::string();
        return read;
    }
    pugi::xml_node stored = FirstChild(cell, "v");
    std::string value = stored.text().get();
    // The reader does not calculate formulas; it takes the result saved with the cell. This test
    // stands before the type cases, so it holds for formulas of the remaining types.
    if (!stored && FirstChild(cell, "f"))
    {
        read.Problem = "a formula without a cached value (open and save the workbook in a spreadsheet program)";
        return read;
    }
    if (type == "e")
    {
        read.Problem = "an error value \"" + value + "\"";
        return read;
    }
    if (type == "s")
    {
        unsigned long index = 0;
        const auto [end, code] = std::from_chars(value.data(), value.data() + value.size(), index);
        // The index must be a whole unsigned number within the list. "-1", "2x" and an empty value
        // are refused here, before the list is accessed.
        if (value.empty() || code != std::errc() || end != value.data() + value.size() || index >= sharedStrings.size())
        {
            read.Problem = "the shared-string index \"" + value + "\" is not one of the workbook's " +
                           std::to_string(sharedStrings.size()) + " strings";
            return read;
        }
        read.Text = sharedStrings[index];
        return read;
    }
    if (type == "b")
    {
        // Gives "1" or "0", the form in which ConvertCell expects boolean members.
        read.Text = value == "1" || value == "true" ? "1" : "0";
        return read;
    }
    // "str" is the text result of a formula. "d" is a date already stored as text, so it is passed
    // on as written and merely marked as a date.
    if (type == "str" || type == "d")
    {
        read.Text = value;
        read.IsDate = type == "d";
        return read;
    }
    const int style = Attribute(cell, "s").as_int(0);
    // A cell that has a date style but no value stays empty. A style index outside the list, or a
    // workbook without styles, makes the cell a plain number.
    if (!value.empty() && style >= 0 && static_cast<std::size_t>(style) < dateStyles.size() &&
        dateStyles[static_cast<std::size_t>(style)])
    {
        char* end = nullptr;
        const double serial = std::strtod(value.c_str(), &end);
        // DateText runs only if the whole value parsed as a number. Trailing characters end in the
        // same message as a serial out of range.
        std::optional<std::string> date = *end == '\0' ? XlsxWorkbook::DateText(serial) : std::nullopt;
        if (!date)
        {
            read.Problem = "the date \"" + value + "\" is not a day of the years 1900 to 9999";
            return read;
        }
        read.Text = *date;
        read.IsDate = true;
        return read;
    }
    read.Text = NumberText(value);
    return read;
}

// The column of a cell reference that is letters then a row number ("B12"), or -1 when it is not one.
int StrictColumnOf(const std::string& reference, long& row)
{
    // Stricter than ColumnOfReference and RowOfReference: the entire reference must be letters and
    // then a row number. "B12" gives column 1 and row 11, while "$B$12" has no leading letters and
    // gives -1.
    std::size_t letters = 0;
    while (letters < reference.size() && std::isalpha(static_cast<unsigned char>(reference[letters])))
    {
        ++letters;
    }
    if (letters == 0 || letters > MAX_COLUMN_LETTERS || letters == reference.size())
    {
        return -1;
    }
    long number = 0;
    const char* digits = reference.data() + letters;
    const auto [end, code] = std::from_chars(digits, reference.data() + reference.size(), number);
    // from_chars accepts a minus sign for a signed type, so the test for less than 1 refuses "B-3"
    // along with "B0". row is assigned after this test and keeps its old value on failure.
    if (code != std::errc() || end != reference.data() + reference.size() || number < 1)
    {
        return -1;
    }
    row = number - 1;
    return XlsxWorkbook::ColumnOfReference(reference);
}

} // namespace

// Rows may differ in length, as each ends at its last stored cell, so a place outside the grid
// reads as empty text instead of being an error. The reference stays valid until the sheet is
// changed.
const std::string& XlsxSheet::Cell(std::size_t row, std::size_t column) const
{
    if (row >= Rows.size() || column >= Rows[row].size())
    {
        return EMPTY_TEXT;
    }
    return Rows[row][column];
}

// The length of the longest row, and 0 for a sheet without rows.
std::size_t XlsxSheet::ColumnCount() const
{
    std::size_t count = 0;
    for (const std::vector<std::string>& row : Rows)
    {
        count = std::max(count, row.size());
    }
    return count;
}

int XlsxWorkbook::ColumnOfReference(const std::string& reference)
{
    int column = 0;
    std::size_t letters = 0;
    for (char c : reference)
    {
        if (c >= 'A' && c <= 'Z')
        {
            // Reads the letters as base-26 digits from 1 to 26: for "AB7", A gives 1 and B gives 1
            // * 26 + 2 = 28. Taking off 1 at the end makes the zero-based column 27.
            column = column * 26 + (c - 'A' + 1);
        }
        else if (c >= 'a' && c <= 'z')
        {
            column = column * 26 + (c - 'a' + 1);
        }
        else
        {
            break;
        }
        // A fourth letter ends the parse with -1, which also keeps the sum far below the limit of
        // int.
        if (++letters > 3)
        {
            return -1;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

long XlsxWorkbook::RowOfReference(const std::string& reference)
{
    // Starts at the first digit and ignores what stands before it, so "B12" gives 11. No digits,
    // or row 0, gives -1.
    std::size_t digits = reference.find_first_of("0123456789");
    if (digits == std::string::npos)
    {
        return -1;
    }
    char* end = nullptr;
    long row = std::strtol(reference.c_str() + digits, &end, 10);
    return row >= 1 ? row - 1 : -1;
}

std::optional<std::string> XlsxWorkbook::DateText(double serial)
{
    // The condition is written as a negated range so that NaN, for which both comparisons are
    // false, is refused too.
    if (!(serial >= 1.0 && serial < MAX_DATE_SERIAL + 1.0))
    {
        return std::nullopt;
    }
    // Serial 60 names a day that never was; it is shown as the day after 28 February.
    const double fromRealDays = serial < FIRST_REAL_LEAP_SERIAL ? serial + 1.0 : serial;
    // Serial 59 is moved up to 60, which counted from 1899-12-30 is 1900-02-28. Serial 60 becomes
    // 61, so it shows 1900-03-01, the same day as serial 61.
    const double wholeDays = std::floor(fromRealDays);
    // Rounding to whole seconds hides the inexact fractions of stored times. It can reach 86400
    // just before midnight; the division below then carries one day over and the remainder is 0.
    const auto seconds = static_cast<long long>(std::llround((fromRealDays - wholeDays) * SECONDS_PER_DAY));
    // Days since 1970-01-01, then the civil date (proleptic Gregorian; the usual era arithmetic: eras of
    // 400 years of 146097 days, years counted from 1 March).
    long long z = static_cast<long long>(wholeDays) - DAYS_FROM_1899_12_30_TO_1970 + seconds / SECONDS_PER_DAY_WHOLE;
    const long long secondOfDay = seconds % SECONDS_PER_DAY_WHOLE;
    // An example with serial 45292: 45292 - 25569 = 19723 days since 1970, and z becomes 739191.
    // That is era 5, day 8706 of the era, year 23, day 306 of the year and shifted month 10, hence
    // 2024-01-01.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long shiftedMonth = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const long long month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    // Years are counted from March, so January and February still belong to the year before and
    // need 1 added.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    // Room for any value the arithmetic could give, though the serial's range keeps them to their widths.
    char text[128];
    // A whole number of days is printed without a time: 45292 is "2024-01-01" and 45292.5 is
    // "2024-01-01 12:00:00".
    if (secondOfDay == 0)
    {
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", year, month, day);
    }
    else
    {
        std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld %02lld:%02lld:%02lld", year, month, day,
                      secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    }
    return std::string(text);
}

std::optional<std::vector<XlsxSheet>> XlsxWorkbook::Read(const std::string& path, std::string& error)
{
    orbis::BundleOpenStatus status = orbis::BundleOpenStatus::Ok;
    std::string openError;
    std::shared_ptr<orbis::BundleArchive> archive = orbis::BundleArchive::Open(path, status, openError);
    if (!archive)
    {
        error = status == orbis::BundleOpenStatus::NotFound ? "no workbook at \"" + path + "\""
                                                            : "\"" + path + "\" is not an xlsx file (" + openError + ")";
        return std::nullopt;
    }

    pugi::xml_document relations;
    if (!LoadPart(*archive, WORKBOOK_RELATIONS_PART, relations, error))
    {
        return std::nullopt;
    }
    std::map<std::string, std::string> targets;
    std::string sharedStringsPart;
    std::string stylesPart;
    ForEachChild(relations.document_element(), "Relationship", [&](const pugi::xml_node& relation) {
        // Targets are relative to the folder of the workbook part. They are stored under their
        // relation id, by which the sheet entries refer to them further down.
        std::string target = ResolveTarget(Attribute(relation, "Target").value(), "xl/");
        targets[Attribute(relation, "Id").value()] = target;
        if (HasSuffix(Attribute(relation, "Type").value(), SHARED_STRINGS_TYPE_SUFFIX))
        {
            sharedStringsPart = target;
        }
        if (HasSuffix(Attribute(relation, "Type").value(), STYLES_TYPE_SUFFIX))
        {
            stylesPart = target;
        }
    });
    std::vector<bool> dateStyles;
    // A workbook may lack a styles part. The list then stays empty and no number is taken for a
    // date.
    if (!stylesPart.empty())
    {
        pugi::xml_document styles;
        if (!LoadPart(*archive, stylesPart, styles, error))
        {
            return std::nullopt;
        }
        dateStyles = DateStyles(styles);
    }

    std::vector<std::string> sharedStrings;
    // The shared strings are optional as well. If a cell refers to one all the same, ReadCell
    // refuses the index, as the list is empty.
    if (!sharedStringsPart.empty())
    {
        pugi::xml_document strings;
        if (!LoadPart(*archive, sharedStringsPart, strings, error))
        {
            return std::nullopt;
        }
        // Empty items are added too, since cells refer to strings by position.
        ForEachChild(strings.document_element(), "si",
                     [&](const pugi::xml_node& item) { sharedStrings.push_back(StringItemText(item)); });
    }

    pugi::xml_document workbook;
    if (!LoadPart(*archive, WORKBOOK_PART, workbook, error))
    {
        return std::nullopt;
    }
    std::vector<XlsxSheet> sheets;
    // Shared by the nested visitors below. Once set, they return at once, so the error text of the
    // first failure is not overwritten.
    bool failed = false;
    ForEachChild(FirstChild(workbook.document_element(), "sheets"), "sheet", [&](const pugi::xml_node& entry) {
        if (failed)
        {
            return;
        }
        XlsxSheet sheet;
        sheet.Name = Attribute(entry, "name").value();
        auto target = targets.find(Attribute(entry, "id").value());
        if (target == targets.end())
        {
            error = "the sheet \"" + sheet.Name + "\" has no part in the workbook's relations";
            failed = true;
            return;
        }
        pugi::xml_document part;
        if (!LoadPart(*archive, target->second, part, error))
        {
            failed = true;
            return;
        }
        // The lowest index the next row may have, and the index it takes if it carries no number.
        long nextRow = 0;
        ForEachChild(FirstChild(part.document_element(), "sheetData"), "row", [&](const pugi::xml_node& row) {
            if (failed)
            {
                return;
            }
            pugi::xml_attribute number = Attribute(row, "r");
            // The number is clamped before it is narrowed to long, so that a huge value cannot
            // wrap into a valid row. Both ends of the clamp give an index that the next test
            // refuses; "3" gives index 2.
            long rowIndex = number ? static_cast<long>(std::clamp<long long>(number.as_llong(), -1, MAX_ROWS + 1)) - 1
                                   : nextRow;
            // Rows must ascend. A repeated or earlier number would make the resize below cut off
            // rows already read.
            if (rowIndex < nextRow || rowIndex >= MAX_ROWS)
            {
                error = "the sheet \"" + sheet.Name + "\" has a row numbered \"" + std::string(number.value()) +
                        "\": out of order or beyond " + std::to_string(MAX_ROWS) + " rows";
                failed = true;
                return;
            }
            nextRow = rowIndex + 1;
            // Rows absent from the file are filled in as empty ones, so a sheet that starts at row
            // 3 gets two empty rows and indexes stay in step with row numbers. cells refers to the
            // new last row and is used before the next resize.
            sheet.Rows.resize(static_cast<std::size_t>(rowIndex) + 1);
            std::vector<std::string>& cells = sheet.Rows.back();
            int nextColumn = 0;
            ForEachChild(row, "c", [&](const pugi::xml_node& cell) {
                if (failed)
                {
                    return;
                }
                pugi::xml_attribute reference = Attribute(cell, "r");
                int column = nextColumn;
                if (reference)
                {
                    long referenceRow = -1;
                    column = StrictColumnOf(reference.value(), referenceRow);
                    // The row in the reference has to agree with the row element around it, so a
                    // cell cannot land in another row than the one its reference names.
                    if (column < 0 || column >= MAX_COLUMNS || referenceRow != rowIndex)
                    {
                        error = "the sheet \"" + sheet.Name + "\", row " + std::to_string(rowIndex + 1) +
                                ": the cell reference \"" + reference.value() +
                                "\" is not a cell of that row within " + std::to_string(MAX_COLUMNS) + " columns";
                        failed = true;
                        return;
                    }
                }
                else if (column >= MAX_COLUMNS)
                {
                    error = "the sheet \"" + sheet.Name + "\", row " + std::to_string(rowIndex + 1) +
                            " has more than " + std::to_string(MAX_COLUMNS) + " cells";
                    failed = true;
                    return;
                }
                // A cell without a reference goes right after the previous cell, whether that one
                // had a reference or not.
                nextColumn = column + 1;
                CellRead read = ReadCell(cell, sharedStrings, dateStyles);
                if (!read.Problem.empty())
                {
                    error = "the sheet \"" + sheet.Name + "\", cell " + ColumnName(column) +
                            std::to_string(rowIndex + 1) + ": " + read.Problem;
                    failed = true;
                    return;
                }
                // The row grows when needed and does not shrink, so cells may come in any order
                // within it. Columns skipped in between stay empty.
                if (cells.size() <= static_cast<std::size_t>(column))
                {
                    cells.resize(static_cast<std::size_t>(column) + 1);
                }
                cells[static_cast<std::size_t>(column)] = std::move(read.Text);
                if (read.IsDate)
                {
                    // Stored as a zero-based pair of row and column, the same indexes that Rows
                    // uses.
                    sheet.DateCells.emplace(static_cast<std::size_t>(rowIndex), static_cast<std::size_t>(column));
                }
            });
        });
        if (!failed)
        {
            sheets.push_back(std::move(sheet));
        }
    });
    // Sheets read before the failure are dropped, so the result is either all sheets or none.
    if (failed)
    {
        return std::nullopt;
    }
    return sheets;
}

} // namespace vorta
