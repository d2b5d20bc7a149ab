// An analytics record that could not be sent, and the form of the cache file "cacheLog".
#pragma once

#include <string>
#include <vector>

#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"

namespace vorta
{

// The event type and the whole record (common header, then the parameters), values as text.
struct CachedLogData
{
    std::string eventType;
    orbis::OrderedMap<std::string> paramDict;

    bool operator==(const CachedLogData&) const = default;
    ORBIS_JSON_RECORD(CachedLogData, eventType, paramDict)
};

// The content of "cacheLog": every unsent record.
struct CacheLogsSavingData
{
    std::vector<CachedLogData> Logs;

    ORBIS_JSON_RECORD(CacheLogsSavingData, Logs)
};

} // namespace vorta
