// The config record of one camera framing of the character.
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// Row of the table Config/WatchViewConfig: the background's local scale, and the character root's local scale
// and position for that framing. IDs are unique; "Center_Far" frames the reveal's closet.
class WatchViewConfig final
{
public:
    std::string WatchViewID;
    float BackgroundScale_X = 0.0f;
    float BackgroundScale_Y = 0.0f;
    float BackgroundScale_Z = 0.0f;
    float PersonRootScale_X = 0.0f;
    float PersonRootScale_Y = 0.0f;
    float PersonRootScale_Z = 0.0f;
    float PersonRootPos_X = 0.0f;
    float PersonRootPos_Y = 0.0f;
    float PersonRootPos_Z = 0.0f;

    ORBIS_JSON_RECORD(WatchViewConfig, WatchViewID, BackgroundScale_X, BackgroundScale_Y, BackgroundScale_Z,
                      PersonRootScale_X, PersonRootScale_Y, PersonRootScale_Z, PersonRootPos_X, PersonRootPos_Y,
                      PersonRootPos_Z)
};

} // namespace vorta
