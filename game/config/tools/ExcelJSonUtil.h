// The authoring compiler of config tables: an xlsx sheet in, the JSON table the game loads out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/config/tools/ConfigField.h"
#include "game/config/tools/ConfigRecordKind.h"
#include "game/config/tools/XlsxWorkbook.h"

namespace vorta
{

// Compiles one worksheet into a JSON array with one object per row. Sheet layout: row 0 is free text for
// the authors; row 1 names the record member each column fills (a column whose header is empty or holds
// "_Annotation" is a comment); every later row is one record, except rows whose first named cell is empty.
//
// Beyond the plain rule, the compiler refuses what would give a table the game cannot read: a sheet whose
// named columns are not exactly the record's members (one missing, one unknown, one twice), a cell that is
// not a value of its member's type. On any failure nothing is written and the old table stays.
class ExcelJSonUtil final
{
public:
    // Where the workbooks and the compiled tables live, relative to the repository.
    static constexpr const char* CONFIG_XLSX_FOLDER_PATH = "Assets/_Data/Configs";
    static constexpr const char* CONFIG_JSON_FOLDER_PATH = "Assets/Resources/Config";
    static constexpr const char* JSON_FILE_EXTENSION = ".txt";
    // The sheet a one-sheet table is authored in.
    static constexpr const char* TABLE_SHEET_NAME = "Sheet1";
    // Marks a comment column when its header contains it.
    static constexpr const char* ANNOTATION_MARK = "_Annotation";
    // Talk workbooks keep one scene per sheet, named "Scene" and four digits.
    static constexpr const char* TALK_SHEET_PREFIX = "Scene";
    static constexpr std::size_t TALK_SHEET_NAME_LENGTH = 9;

    // The workbook's sheets as tables; none (logged with the reason) when it cannot be read.
    static std::optional<std::vector<XlsxSheet>> ReadExcel(const std::string& path);

    // Compiles the table of a record class from its workbook into outputFolder + class + ".txt" (the folder
    // given with its trailing separator). False with the reason in error on any failure; the old file is kept.
    static bool ConvertConfigExcelToJson(std::string_view recordClass, const std::string& workbookPath,
                                         const std::string& outputFolder, std::string& error);

    // The JSON text of one sheet for these members; none with the reason in error. Two records with the same
    // values in the keyMembers columns are an error (the game would keep one of them); a date in a member
    // that is not text is an error; a row whose first named cell is empty but that holds data elsewhere is
    // no record and is logged as a warning.
    static std::optional<std::string> ParseExcelToJsonMKII(const XlsxSheet& sheet,
                                                           const std::vector<ConfigField>& fields,
                                                           std::string& error,
                                                           const std::vector<std::string>& keyMembers = {});

    // The JSON value of one cell for a member of that type; none with the reason in error.
    static std::optional<std::string> ConvertCell(const ConfigField& field, const std::string& cell,
                                                  std::string& error);

    // folder + name + extension; makes the folder and an empty file when missing, and logs the path.
    static std::string GetOrCreateFilePath(const std::string& folder, std::string_view name,
                                           std::string_view extension);

    // A cell text as a JSON string body: backslashes doubled, quotation marks escaped, line breaks removed,
    // other control characters escaped, surrounding white space trimmed.
    static std::string ReplaceJsonSpecialString(std::string_view text);

    // Whether a column header marks a comment column.
    static bool IsAnnotationHeader(std::string_view header);

    // Writes one table file per talk sheet ("Scene" and four digits) of a talk workbook, each named after
    // the sheet's first nine characters and the record class. The number of files written, or none.
    static std::optional<int> SplitTalkWorkbook(std::string_view recordClass, const std::string& workbookPath,
                                                const std::string& outputFolder, std::string& error);

    // One translation row: a text key and its text in both languages.
    struct TranslationRow
    {
        std::string Key;
        std::string Chinese;
        std::string English;
    };
    // The text keys of a talk sheet (its "Content" cells and every "|"-separated "Options" key), each once, in
    // sheet order, with their texts from the two text tables (empty text where a table lacks the key).
    static std::vector<TranslationRow> CollectTalkTexts(const XlsxSheet& sheet, const std::string& englishTable,
                                                        const std::string& chineseTable);
    // Writes one translation workbook per talk sheet ("Scene0001_Translation.xlsx"), columns "KeyValue",
    // "Chinese", "English" over the keys "Key", "CN", "EN". The number written, or none.
    static std::optional<int> ExportTalkTranslations(const std::string& workbookPath, const std::string& englishTable,
                                                     const std::string& chineseTable, const std::string& outputFolder,
                                                     std::string& error);
};

} // namespace vorta
