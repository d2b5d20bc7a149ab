// One authored row of the audio table's "sounds" or "musics" list, as a spreadsheet holds it.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// The audio table is an object of two lists rather than one array, so its workbook has a sheet per list
// ("sounds", "musics") of these rows; the game's own reader turns audioType names into enumerators.
struct AudioSetRow final
{
    // The effect's or music's enumerator name ("CloseUI", "Drama").
    std::string audioType;
    // The clip's file name in the audio folders.
    std::string clip;
    float volume = 1.0f;
    float pitch = 1.0f;

    ORBIS_JSON_RECORD(AudioSetRow, audioType, clip, volume, pitch)
};

} // namespace vorta
