// configc: compiles config workbooks into the game's JSON tables, and makes workbooks from tables.
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "game/config/tools/ExcelJSonUtil.h"
#include "game/config/tools/XlsxTableWriter.h"

namespace
{

// Must be kept in step with the argument checks in main, which compare the exact number of
// arguments for each form.
const char* USAGE =
    "usage:\n"
    "  configc CLASS WORKBOOK OUTDIR/              compile the workbook's table of CLASS into OUTDIR/CLASS.txt\n"
    "  configc --make-workbook CLASS TABLE WORKBOOK  write the workbook of a JSON table\n"
    "  configc --split-talks CLASS WORKBOOK OUTDIR/  one table per \"Scene0000\" sheet of a talk workbook\n"
    "  configc --export-translations WORKBOOK OUTDIR/  a translation workbook per talk sheet, texts from the\n"
    "                                              shipped English and Chinese tables\n"
    "  configc --list                              the record classes it knows\n";

// Returns the exit code, so main can report and leave in one statement.
int Fail(const std::string& reason)
{
    std::cerr << "configc: " << reason << "\n";
    return 1;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    orbis::Log::SetConsoleLevel(orbis::LogLevel::Warning);
    std::string error;
    // Each form requires its exact argument count. An option with the wrong count matches no
    // branch and falls through to the usage text at the end.
    if (args.size() == 1 && args[0] == "--list")
    {
        for (const vorta::ConfigRecordKind& kind : vorta::ConfigRecordCatalog::All())
        {
            std::cout << kind.Name << "\n";
        }
        return 0;
    }
    if (args.size() == 4 && args[0] == "--make-workbook")
    {
        const vorta::ConfigRecordKind* kind = vorta::ConfigRecordCatalog::Find(args[1]);
        // The class name is checked before any file is read, so a misspelt class is reported as
        // such.
        if (!kind)
        {
            return Fail("\"" + args[1] + "\" is not a config record class");
        }
        std::optional<std::string> table = orbis::FileSystem::ReadFile(args[2]);
        if (!table)
        {
            return Fail("cannot read \"" + args[2] + "\"");
        }
        if (!vorta::XlsxTableWriter::Write(*kind, *table, args[3], error))
        {
            return Fail(args[2] + ": " + error);
        }
        return 0;
    }
    if (args.size() == 4 && args[0] == "--split-talks")
    {
        std::optional<int> written = vorta::ExcelJSonUtil::SplitTalkWorkbook(args[1], args[2], args[3], error);
        // This tests whether a count came back and not its value: zero tables written would still
        // be a success.
        if (!written)
        {
            return Fail(error);
        }
        std::cout << "configc: " << *written << " talk tables written\n";
        return 0;
    }
    if (args.size() == 3 && args[0] == "--export-translations")
    {
        // The path is relative, so this form has to be run from the folder that contains Assets.
        const std::string texts = "Assets/Resources/Localization/LocalizationConfig_";
        std::optional<int> written =
            vorta::ExcelJSonUtil::ExportTalkTranslations(args[1], texts + "EN.txt", texts + "CN.txt", args[2], error);
        if (!written)
        {
            return Fail(error);
        }
        std::cout << "configc: " << *written << " translation workbooks written\n";
        return 0;
    }
    // Without the "--" test, an option given two further arguments would be taken for a class
    // name.
    if (args.size() == 3 && !args[0].starts_with("--"))
    {
        if (!vorta::ExcelJSonUtil::ConvertConfigExcelToJson(args[0], args[1], args[2], error))
        {
            return Fail(error);
        }
        return 0;
    }
    // Calls that match no form end with exit code 1, like other failures.
    std::cerr << USAGE;
    return 1;
}
