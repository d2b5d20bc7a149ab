/*
 * Checks a JSON table against its record kind, then writes it through libxlsxwriter into a
 * workbook the config compiler can take back in. Write has the kind normalise the text first, so a
 * refused table creates no file, then hands the tree, or one named list of it at a time, to
 * WriteSheet. WriteTextRows is a separate path for plain text grids without note, header or types.
 * Both end in workbook_close, which produces the file and frees the workbook, so an opened
 * workbook has to reach it on failure too.
 */
#include "game/config/tools/XlsxTableWriter.h"

#include <xlsxwriter.h>

#include "game/config/tools/ExcelJSonUtil.h"

namespace vorta
{

namespace
{

constexpr lxw_row_t NOTE_ROW = 0;
constexpr lxw_row_t HEADER_ROW = 1;
// Indices are zero-based, so the first record is what a spreadsheet program shows as row 3.
constexpr lxw_row_t FIRST_RECORD_ROW = 2;

bool WriteSheet(lxw_workbook* workbook, const std::string& sheetName, const ConfigRecordKind& kind,
                const orbis::JsonTree& rows, std::string& error)
{
    lxw_worksheet* sheet = workbook_add_worksheet(workbook, sheetName.c_str());
    if (!sheet)
    {
        error = "could not add the sheet \"" + sheetName + "\"";
        return false;
    }
    // The note counts from one, as authors see it: its "row 2" is HEADER_ROW, index 1.
    std::string note = kind.Name + ": row 2 names the member each column fills; one record per row below it.";
    worksheet_write_string(sheet, NOTE_ROW, 0, note.c_str(), nullptr);
    for (std::size_t column = 0; column < kind.Fields.size(); ++column)
    {
        worksheet_write_string(sheet, HEADER_ROW, static_cast<lxw_col_t>(column), kind.Fields[column].Name.c_str(),
                               nullptr);
    }
    lxw_row_t row = FIRST_RECORD_ROW;
    for (const orbis::JsonTree& record : rows)
    {
        for (std::size_t column = 0; column < kind.Fields.size(); ++column)
        {
            const ConfigField& field = kind.Fields[column];
            auto member = record.find(field.Name);
            if (member == record.end() || member->is_null())
            {
                // The cell stays blank, and later members keep their columns because positions
                // come from kind.Fields, not from the record.
                continue;
            }
            lxw_col_t col = static_cast<lxw_col_t>(column);
            if (field.TypeName == "String" && member->is_string())
            {
                std::string text = member->get<std::string>();
                if (!text.empty())
                {
                    worksheet_write_string(sheet, row, col, text.c_str(), nullptr);
                }
            }
            else if (field.TypeName == "Boolean" && member->is_boolean())
            {
                // XlsxWorkbook gives boolean cells as "1" and "0" too, so a number cell reads back
                // the same.
                worksheet_write_number(sheet, row, col, member->get<bool>() ? 1 : 0, nullptr);
            }
            else if (member->is_number())
            {
                worksheet_write_number(sheet, row, col, member->get<double>(), nullptr);
            }
            else
            {
                // Besides lists and maps, this takes a value whose JSON kind does not fit a String
                // or Boolean member, so it is stored as JSON text and not dropped.
                std::string json = orbis::Json::Dump(*member);
                worksheet_write_string(sheet, row, col, json.c_str(), nullptr);
            }
        }
        ++row;
    }
    return true;
}

} // namespace

bool XlsxTableWriter::Write(const ConfigRecordKind& kind, std::string_view tableText, const std::string& workbookPath,
                            std::string& error)
{
    std::optional<std::string> canonical = kind.Normalise(tableText, error);
    if (!canonical)
    {
        return false;
    }
    orbis::JsonTree tree = orbis::Json::Parse(*canonical);
    lxw_workbook* workbook = workbook_new(workbookPath.c_str());
    if (!workbook)
    {
        error = "could not create \"" + workbookPath + "\"";
        return false;
    }
    bool written = true;
    if (kind.ListSheets.empty())
    {
        written = WriteSheet(workbook, ExcelJSonUtil::TABLE_SHEET_NAME, kind, tree, error);
    }
    else
    {
        for (const std::string& list : kind.ListSheets)
        {
            // The && skips the remaining lists after a failure, which keeps the first failing
            // sheet's message in error.
            written = written && WriteSheet(workbook, list, kind, tree[list], error);
        }
    }
    // Closing also frees the workbook, so it happens after a failed sheet as well; its own error
    // is reported only when no earlier one is.
    lxw_error closed = workbook_close(workbook);
    if (written && closed != LXW_NO_ERROR)
    {
        error = "could not write \"" + workbookPath + "\": " + lxw_strerror(closed);
        written = false;
    }
    return written;
}

bool XlsxTableWriter::WriteTextRows(const std::string& sheetName, const std::vector<std::vector<std::string>>& rows,
                                    const std::string& workbookPath, std::string& error)
{
    lxw_workbook* workbook = workbook_new(workbookPath.c_str());
    // A null workbook leaves the sheet null as well, so one test covers both failures.
    lxw_worksheet* sheet = workbook ? workbook_add_worksheet(workbook, sheetName.c_str()) : nullptr;
    if (!sheet)
    {
        error = "could not create \"" + workbookPath + "\"";
        if (workbook)
        {
            workbook_close(workbook);
        }
        return false;
    }
    for (std::size_t r = 0; r < rows.size(); ++r)
    {
        // Rows may differ in length. Indices map straight to cells: rows[2][1] lands in B3.
        for (std::size_t c = 0; c < rows[r].size(); ++c)
        {
            if (!rows[r][c].empty())
            {
                worksheet_write_string(sheet, static_cast<lxw_row_t>(r), static_cast<lxw_col_t>(c), rows[r][c].c_str(),
                                       nullptr);
            }
        }
    }
    lxw_error closed = workbook_close(workbook);
    if (closed != LXW_NO_ERROR)
    {
        error = "could not write \"" + workbookPath + "\": " + lxw_strerror(closed);
        return false;
    }
    return true;
}

} // namespace vorta
