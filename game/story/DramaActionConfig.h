// The config record of a drama action (table Config/DramaActionConfig).
#pragma once

#include <string>

#include "engine/json/JsonRecord.h"

namespace vorta
{

// One step of a quest's chain or a chapter's start or end: a talk, an ornament change or choice, a reveal,
// a switch of the dress-up chapter.
class DramaActionConfig final
{
public:
    std::string ActionID;
    // One of the action types of DramaDataManager ("Talk_RoleChat", "OrnamentReplace", ...).
    std::string ActionType;
    // Parameter text; its form depends on the type.
    std::string Params;
    // The next action of the chain; empty or unknown ends the chain.
    std::string NextAction;

    ORBIS_JSON_RECORD(DramaActionConfig, ActionID, ActionType, Params, NextAction)
};

} // namespace vorta
