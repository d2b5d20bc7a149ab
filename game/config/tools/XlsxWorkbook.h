// A read-only xlsx workbook: every worksheet as a table of cell texts, read with libzip and pugixml.
#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace vorta
{

// One worksheet as rows of cell texts. Rows and cells the file leaves out are empty texts, so a cell's
// place is its column index whatever the writer chose to store.
struct XlsxSheet final
{
    std::string Name;
    std::vector<std::vector<std::string>> Rows;
    // The cells (row, column) whose number is shown as a date or time: their text is the date ("2024-01-05",
    // "2024-01-05 13:30:00"), which no number member takes.
    std::set<std::pair<std::size_t, std::size_t>> DateCells;

    bool IsDate(std::size_t row, std::size_t column) const { return DateCells.contains({row, column}); }

    // The cell text, or empty text outside the stored rows and columns.
    const std::string& Cell(std::size_t row, std::size_t column) const;
    // The number of columns of the widest row.
    std::size_t ColumnCount() const;
};

// Reads the worksheets of an xlsx file (an Office Open XML zip). Cell texts are what a person sees typed:
// shared and inline strings (rich-text runs joined, spaces kept), numbers in their shortest exact decimal
// form, dates as their text, booleans as "1" and "0", formula results as their cached value.
//
// What a config table cannot hold is refused with an error naming the sheet and the cell: a shared-string
// index that is not one of the file's strings, a cell reference that is not letters then a row number inside
// the table limits or that is not on its row, an error value ("#DIV/0!"), a formula without a cached value,
// a row beyond MAX_ROWS. A part that would inflate beyond MAX_PART_BYTES is refused before it is inflated.
class XlsxWorkbook final
{
public:
    // The limits of a config table's sheet: far beyond any table, small enough that a damaged file cannot
    // ask for gigabytes of empty cells.
    static constexpr long MAX_ROWS = 100'000;
    static constexpr int MAX_COLUMNS = 1'024;
    // The most one part of the workbook may hold uncompressed (the largest shipped sheet is well under 1 MB).
    static constexpr std::size_t MAX_PART_BYTES = 64u << 20;

    // The sheets in workbook order, found through the workbook's relations; none with the reason in error
    // when the file is missing, not a zip, or lacks the parts a workbook needs.
    static std::optional<std::vector<XlsxSheet>> Read(const std::string& path, std::string& error);

    // The zero-based column of a cell reference ("A1" is 0, "AB12" is 27); -1 when it has no letters.
    static int ColumnOfReference(const std::string& reference);
    // The zero-based row of a cell reference ("A1" is 0); -1 when it has no digits.
    static long RowOfReference(const std::string& reference);
    // The text of an Excel date serial (1900 date system): "2024-01-05" for a whole day, with the time of day
    // ("2024-01-05 13:30:00") otherwise; none outside the years 1900 to 9999.
    static std::optional<std::string> DateText(double serial);
};

} // namespace vorta
