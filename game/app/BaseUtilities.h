// Number and countdown formatting, local-time conversions to and from Unix seconds, and list shuffling.
#pragma once

#include <cstdint>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/time/DateTime.h"
#include "game/app/ListExtensions.h"

namespace vorta
{

// Small stateless helpers shared by the screens and services.
class BaseUtilities final
{
public:
    // Plain decimal text below 1000000; from 1000000 on the whole millions followed by "M" (2500000 -> "2M").
    static std::string FormatNumber(std::int64_t number);

    // A countdown in seconds as "mm:ss" below one hour and "hh:mm:ss" from one hour on; the hour field shows
    // the hours within a day. Fractions of a second are cut off; a negative value shows as "00:00".
    static std::string FormatTime(double countDownValue);

    // Whole seconds from 1970-01-01 00:00 UTC to the given point in time, truncated toward zero: the Unix
    // time stamp. A local (or kind-less) value is read in the device's time zone, a UTC value as it is.
    static std::int64_t ConvertDateTimeToInt(const orbis::DateTime& time);
    // The local date-time the given Unix seconds stand for; the inverse of ConvertDateTimeToInt.
    static orbis::DateTime ConvertDateIntToTime(std::int64_t time);

    // Shuffles the list in place with the engine's global random source (as ListExtensions::Shuffle).
    template <class T>
    static void ShuffleList(std::vector<T>& list)
    {
        ListExtensions::Shuffle(list);
    }

    // The C++ name of a type as the compiler spells it in source ("vorta::TileManager").
    static std::string DemangledTypeName(const std::type_info& type);
};

} // namespace vorta
