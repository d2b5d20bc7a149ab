// Writes a config table's rows into a new xlsx workbook laid out the way the compiler reads it back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/config/tools/ConfigRecordKind.h"

namespace vorta
{

// Turns a shipped JSON table into its spreadsheet source: one sheet per list (or "Sheet1"), row 0 a note
// for the authors, row 1 the member names, one row per record. Text members are text cells, numbers are
// number cells, booleans 1 or 0, lists and maps their JSON text.
class XlsxTableWriter final
{
public:
    // Writes the workbook of a table; false with the reason in error.
    static bool Write(const ConfigRecordKind& kind, std::string_view tableText, const std::string& workbookPath,
                      std::string& error);
    // Writes one sheet of text cells, row by row; false with the reason in error.
    static bool WriteTextRows(const std::string& sheetName, const std::vector<std::vector<std::string>>& rows,
                              const std::string& workbookPath, std::string& error);
};

} // namespace vorta
