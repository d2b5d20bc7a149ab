// The xlsx reader of the config compiler: the bytes as a workbook file, every sheet and cell read.
#include "fuzz/FuzzEnvironment.h"
#include "fuzz/FuzzTargets.h"
#include "game/config/tools/XlsxWorkbook.h"

namespace vorta::fuzz
{

int FuzzXlsx(const uint8_t* data, size_t size)
{
    const std::string path = FuzzEnvironment::Get().WriteInput("fuzz.xlsx", data, size);
    std::string error;
    auto sheets = XlsxWorkbook::Read(path, error);
    if (!sheets)
    {
        return 0;
    }
    for (const XlsxSheet& sheet : *sheets)
    {
        sheet.ColumnCount();
        sheet.Cell(0, 0);
    }
    return 0;
}

} // namespace vorta::fuzz
