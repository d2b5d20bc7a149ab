// One localised text: its key and the text in one language.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of the tables Localization/LocalizationConfig_EN and _CN.
struct LocalizationConfig final
{
    // The text key and the text in the table's language.
    std::string KeyID;
    std::string Text;

    ORBIS_JSON_RECORD(LocalizationConfig, KeyID, Text)
};

} // namespace vorta
