/*
 * Opens an xlsx archive and rebuilds its worksheets as grids of text. Read takes the parts in a
 * fixed order: the relations give each sheet's part by id and name the shared string part, the
 * shared strings come next because cells refer to them by index, and the workbook part then lists
 * the sheets. Rows and cells are placed by their own references, gaps become empty text, and
 * CellText turns a stored cell into text according to its type. A part that cannot be loaded ends
 * the whole read with no sheets.
 */
#include "game/config/tools/XlsxWorkbook.h"

#include <charconv>
#include <cstdlib>
#include <map>
#include <memory>

#include <pugixml.hpp>

#include "engine/assets/BundleArchive.h"

namespace vorta
{

namespace
{

// A sheet beyond this many rows or columns is not a config table; refusing it keeps a damaged file from
// asking for gigabytes of empty cells.
constexpr long MAX_ROWS = 1'000'000;
// The last column of an xlsx sheet is XFD: 24 * 676 + 6 * 26 + 4 = 16384, so its index is 16383.
// Three letters can spell more (ZZZ is index 18277), so Read needs this limit besides the -1 of
// ColumnOfReference.
constexpr int MAX_COLUMNS = 16'384;

// XlsxSheet::Cell returns a reference, so its empty answer must be an object that outlives the
// call.
const std::string EMPTY_TEXT;

const char* WORKBOOK_PART = "xl/workbook.xml";
const char* WORKBOOK_RELATIONS_PART = "xl/_rels/workbook.xml.rels";
// Only the ending is compared, because the start of a relation type differs between the
// transitional and strict forms of the format.
const char* SHARED_STRINGS_TYPE_SUFFIX = "/sharedStrings";

// Element names without their namespace prefix ("x:row" and "row" are the same element).
std::string_view LocalName(const pugi::xml_node& node)
{
    std::string_view name = node.name();
    std::size_t colon = name.find(':');
    return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Children of a node with a local name, whatever prefix the writer used.
template <class Visit> void ForEachChild(const pugi::xml_node& node, std::string_view local, Visit&& visit)
{
    for (pugi::xml_node child : node.children())
    {
        if (child.type() == pugi::node_element && LocalName(child) == local)
        {
            visit(child);
        }
    }
}

pugi::xml_node FirstChild(const pugi::xml_node& node, std::string_view local)
{
    for (pugi::xml_node child : node.children())
    {
        if (child.type() == pugi::node_element && LocalName(child) == local)
        {
            return child;
        }
    }
    // An empty pugixml handle has no children and reads as empty text, so callers can chain
    // lookups without testing each step.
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
    // Text that is not a number from start to end is kept as stored: "12abc" stops at "a" and
    // comes back unchanged.
    if (stored.empty() || end == stored.c_str() || *end != '\0')
    {
        return stored;
    }
    char buffer[64];
    // Files often store the long form of a double: "0.80000000000000004" parses to the same value
    // as 0.8 and comes out as "0.8".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : stored;
}

// Resolves a relation target against the folder of the part that names it ("worksheets/sheet1.xml" from
// xl/workbook.xml is "xl/worksheets/sheet1.xml"; "/xl/x.xml" is absolute).
std::string ResolveTarget(const std::string& target, const std::string& baseFolder)
{
    if (!target.empty() && target.front() == '/')
    {
        return target.substr(1);
    }
    std::string path = baseFolder + target;
    // Fold "a/../" away; relation targets of real writers only ever climb out of one folder.
    std::size_t up;
    while ((up = path.find("/../")) != std::string::npos)
    {
        // For "xl/worksheets/../x.xml", up is 13 and the slash before the folder is at 2, so start
        // is 3 and 14 characters go, leaving "xl/x.xml". With no earlier slash the cut starts at
        // 0: "xl/../a.xml" becomes "a.xml".
        std::size_t start = path.rfind('/', up == 0 ? 0 : up - 1);
        start = start == std::string::npos ? 0 : start + 1;
        path.erase(start, up + 4 - start);
    }
    return path;
}

bool LoadPart(orbis::BundleArchive& archive, const std::string& part, pugi::xml_document& document,
              std::string& error)
{
    std::string readError;
    std::optional<std::string> text = archive.Read(part, readError);
    if (!text)
    {
        error = "the workbook has no part \"" + part + "\"" + (readError.empty() ? "" : " (" + readError + ")");
        return false;
    }
    // load_buffer parses its own copy, so the document stays valid after text goes out of scope.
    pugi::xml_parse_result parsed = document.load_buffer(text->data(), text->size());
    if (!parsed)
    {
        error = "the part \"" + part + "\" is not XML: " + parsed.description();
        return false;
    }
    return true;
}

bool HasSuffix(std::string_view text, std::string_view suffix)
{
    // The size test comes first because the subtraction would wrap round for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// The cell text of one <c> element.
std::string CellText(const pugi::xml_node& cell, const std::vector<std::string>& sharedStrings)
{
    std::string type = Attribute(cell, "t").value();
    if (type == "inlineStr")
    {
        pugi::xml_node inlineString = FirstChild(cell, "is");
        return inlineString ? StringItemText(inlineString) : std::string();
    }
    std::string value = FirstChild(cell, "v").text().get();
    if (type == "s")
    {
        char* end = nullptr;
        unsigned long index = std::strtoul(value.c_str(), &end, 10);
        // A damaged index gives empty text and does not fail the read. With three shared strings,
        // "2" is the last one and "3" is empty.
        if (value.empty() || *end != '\0' || index >= sharedStrings.size())
        {
            return std::string();
        }
        return sharedStrings[index];
    }
    if (type == "b")
    {
        return value == "1" || value == "true" ? "1" : "0";
    }
    if (type == "str" || type == "e" || type == "d")
    {
        // Formula text, error codes and ISO dates bypass NumberText, which would turn a formula's
        // text "007" into "7".
        return value;
    }
    // Numbers carry the type "n" or none. A cell that holds only formatting has no <v>, so its
    // empty value passes through as empty text.
    return NumberText(value);
}

} // namespace

const std::string& XlsxSheet::Cell(std::size_t row, std::size_t column) const
{
    // Rows have their own lengths, so the column is tested against this row and not against
    // ColumnCount.
    if (row >= Rows.size() || column >= Rows[row].size())
    {
        return EMPTY_TEXT;
    }
    return Rows[row][column];
}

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
            // Letters are digits from 1 to 26 with no zero. For "AB12", A gives 1 and B gives 1 *
            // 26 + 2 = 28; the final minus one makes it 27.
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
        if (++letters > 3)
        {
            // Giving up at the fourth letter also keeps column from overflowing on a long run of
            // letters.
            return -1;
        }
    }
    return letters == 0 ? -1 : column - 1;
}

long XlsxWorkbook::RowOfReference(const std::string& reference)
{
    std::size_t digits = reference.find_first_of("0123456789");
    if (digits == std::string::npos)
    {
        return -1;
    }
    char* end = nullptr;
    long row = std::strtol(reference.c_str() + digits, &end, 10);
    return row >= 1 ? row - 1 : -1;
}

std::optional<std::vector<XlsxSheet>> XlsxWorkbook::Read(const std::string& path, std::string& error)
{
    orbis::BundleOpenStatus status = orbis::BundleOpenStatus::Ok;
    std::string openError;
    std::shared_ptr<orbis::BundleArchive> archive = orbis::BundleArchive::Open(path, status, openError);
    if (!archive)
    {
        // A missing file gets its own message; every other open failure is reported as not being
        // an xlsx file, with the archive's reason.
        error = status == orbis::BundleOpenStatus::NotFound ? "no workbook at \"" + path + "\""
                                                            : "\"" + path + "\" is not an xlsx file (" + openError + ")";
        return std::nullopt;
    }

    pugi::xml_document relations;
    if (!LoadPart(*archive, WORKBOOK_RELATIONS_PART, relations, error))
    {
        return std::nullopt;
    }
    // Relation id to part path. Sheet entries name their part by this id, so the map must be full
    // before the sheets are walked.
    std::map<std::string, std::string> targets;
    std::string sharedStringsPart;
    ForEachChild(relations.document_element(), "Relationship", [&](const pugi::xml_node& relation) {
        std::string target = ResolveTarget(Attribute(relation, "Target").value(), "xl/");
        targets[Attribute(relation, "Id").value()] = target;
        if (HasSuffix(Attribute(relation, "Type").value(), SHARED_STRINGS_TYPE_SUFFIX))
        {
            sharedStringsPart = target;
        }
    });

    std::vector<std::string> sharedStrings;
    // A workbook may come without this part; the list then stays empty. A part that is named but
    // cannot be loaded is an error.
    if (!sharedStringsPart.empty())
    {
        pugi::xml_document strings;
        if (!LoadPart(*archive, sharedStringsPart, strings, error))
        {
            return std::nullopt;
        }
        ForEachChild(strings.document_element(), "si",
                     [&](const pugi::xml_node& item) { sharedStrings.push_back(StringItemText(item)); });
    }

    pugi::xml_document workbook;
    if (!LoadPart(*archive, WORKBOOK_PART, workbook, error))
    {
        return std::nullopt;
    }
    std::vector<XlsxSheet> sheets;
    // ForEachChild cannot be stopped from inside, so the visitors return at once when this is set,
    // and error keeps the first failure.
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
        long nextRow = 0;
        ForEachChild(FirstChild(part.document_element(), "sheetData"), "row", [&](const pugi::xml_node& row) {
            if (failed)
            {
                return;
            }
            pugi::xml_attribute number = Attribute(row, "r");
            // Stored row numbers start at 1; a row without one follows the previous row. A number
            // that is not numeric reads as 0, gives -1 and is refused below.
            long rowIndex = number ? number.as_llong() - 1 : nextRow;
            // Rows must ascend strictly, because the resize below has to grow the table for
            // Rows.back() to be this row. A second row 5 gives index 4 while nextRow is 5, and
            // fails.
            if (rowIndex < nextRow || rowIndex >= MAX_ROWS)
            {
                error = "the sheet \"" + sheet.Name + "\" has a row out of order or beyond " +
                        std::to_string(MAX_ROWS) + " rows";
                failed = true;
                return;
            }
            nextRow = rowIndex + 1;
            // Left-out rows appear here as empty ones: row 4 straight after row 1 grows the table
            // from 1 to 4, and indices 1 and 2 stay empty.
            sheet.Rows.resize(static_cast<std::size_t>(rowIndex) + 1);
            std::vector<std::string>& cells = sheet.Rows.back();
            int nextColumn = 0;
            ForEachChild(row, "c", [&](const pugi::xml_node& cell) {
                pugi::xml_attribute reference = Attribute(cell, "r");
                int column = reference ? ColumnOfReference(reference.value()) : nextColumn;
                if (column < 0 || column >= MAX_COLUMNS)
                {
                    // A cell with an unusable reference is skipped without failing the sheet, and
                    // nextColumn stays where it was.
                    return;
                }
                // A cell without a reference goes right after the last placed one: after C2 it
                // lands in column index 3.
                nextColumn = column + 1;
                if (cells.size() <= static_cast<std::size_t>(column))
                {
                    cells.resize(static_cast<std::size_t>(column) + 1);
                }
                cells[static_cast<std::size_t>(column)] = CellText(cell, sharedStrings);
            });
        });
        if (!failed)
        {
            sheets.push_back(std::move(sheet));
        }
    });
    if (failed)
    {
        return std::nullopt;
    }
    return sheets;
}

} // namespace vorta
