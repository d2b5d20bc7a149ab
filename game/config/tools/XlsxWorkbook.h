// A read-only xlsx workbook: every worksheet as a table of cell texts, read with libzip and pugixml.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vorta
{

// One worksheet as rows of cell texts. Rows and cells the file leaves out are empty texts, so a cell's
// place is its column index whatever the writer chose to store.
struct XlsxSheet final
{
    std::string Name;
    std::vector<std::vector<std::string>> Rows;

    // The cell text, or empty text outside the stored rows and columns.
    const std::string& Cell(std::size_t row, std::size_t column) const;
    // The number of columns of the widest row.
    std::size_t ColumnCount() const;
};

// Reads the worksheets of an xlsx file (an Office Open XML zip). Cell texts are what a person sees typed:
// shared and inline strings (rich-text runs joined), numbers in their shortest exact decimal form, booleans
// as "1" and "0", formula results as their cached value.
class XlsxWorkbook final
{
public:
    // The sheets in workbook order, found through the workbook's relations; none with the reason in error
    // when the file is missing, not a zip, or lacks the parts a workbook needs.
    static std::optional<std::vector<XlsxSheet>> Read(const std::string& path, std::string& error);

    // The zero-based column of a cell reference ("A1" is 0, "AB12" is 27); -1 when it has no letters.
    static int ColumnOfReference(const std::string& reference);
    // The zero-based row of a cell reference ("A1" is 0); -1 when it has no digits.
    static long RowOfReference(const std::string& reference);
};

} // namespace vorta
