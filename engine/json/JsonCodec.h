// How each C++ type maps to JSON: the codec family behind Json::ToJson and Json::FromJson.
#pragma once

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/json/JsonPath.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"
#include "engine/time/DateTime.h"

namespace orbis
{

// One specialisation per mapped type:
//   static void Write(const T& value, JsonTree& out);
//   static bool Read(const JsonTree& in, T& value, const JsonPath& path);
// Read takes the value when it fits and returns true; otherwise it logs a warning through the path,
// leaves the value as it was and returns false. Specialise it for a type of your own to map it by hand.
//
// The rules:
// - integers take JSON integers (and numbers with a zero fraction) that fit the member's type;
// - float and double take any JSON number;
// - bool takes true and false; std::string takes strings, and null as empty text;
// - enumerations are their integer values;
// - std::vector takes arrays (null gives an empty list); an element that does not fit is left at its
//   default so the others keep their places;
// - std::optional, std::shared_ptr and std::unique_ptr are null when empty;
// - OrderedMap and std::map with string keys are JSON objects (null gives an empty map);
// - DateTime is the ISO text of DateTime::ToIsoString;
// - records (ORBIS_JSON_RECORD) are objects: members present in the object are read, absent ones keep
//   their value, unknown ones are ignored;
// - JsonTree members hold any JSON as it stands.
template <class T> struct JsonCodec;

// The name a document of type T is reported under in log lines.
template <class T> struct JsonLabel
{
    static const char* Get()
    {
        if constexpr (JsonRecord<T>)
        {
            return JsonRecordName<T>();
        }
        else
        {
            return "JSON";
        }
    }
};

template <class T> struct JsonLabel<std::vector<T>>
{
    static const char* Get()
    {
        static const std::string label = std::string(JsonLabel<T>::Get()) + " list";
        return label.c_str();
    }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct JsonCodec<T>
{
    static void Write(const T& value, JsonTree& out) { out = value; }

    static bool Read(const JsonTree& in, T& value, const JsonPath& path)
    {
        if (in.is_number_unsigned())
        {
            return Take(in.get<std::uint64_t>(), in, value, path);
        }
        if (in.is_number_integer())
        {
            return Take(in.get<std::int64_t>(), in, value, path);
        }
        if (in.is_number_float())
        {
            // 12.0 and 1e3 are whole numbers too; anything with a real fraction is not.
            double number = in.get<double>();
            constexpr double TWO_POW_63 = 9223372036854775808.0;
            constexpr double TWO_POW_64 = 18446744073709551616.0;
            if (std::isfinite(number) && number == std::trunc(number))
            {
                if (number >= -TWO_POW_63 && number < TWO_POW_63)
                {
                    return Take(static_cast<std::int64_t>(number), in, value, path);
                }
                if (number >= 0 && number < TWO_POW_64)
                {
                    return Take(static_cast<std::uint64_t>(number), in, value, path);
                }
                path.ReportOutOfRange(TypeName(), in);
                return false;
            }
            if (std::isfinite(number) && path.TakesWholePartOfFractions())
            {
                const double whole = std::trunc(number);
                if (whole >= -TWO_POW_63 && whole < TWO_POW_63 && std::in_range<T>(static_cast<std::int64_t>(whole)))
                {
                    value = static_cast<T>(static_cast<std::int64_t>(whole));
                    path.ReportWholePartTaken(in, static_cast<long long>(whole));
                    return true;
                }
                path.ReportOutOfRange(TypeName(), in);
                return false;
            }
        }
        path.ReportMismatch("an integer", in);
        return false;
    }

private:
    template <class N> static bool Take(N number, const JsonTree& in, T& value, const JsonPath& path)
    {
        if (!std::in_range<T>(number))
        {
            path.ReportOutOfRange(TypeName(), in);
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }

    static const char* TypeName()
    {
        if constexpr (sizeof(T) == 1)
        {
            return std::is_signed_v<T> ? "an 8-bit integer" : "an unsigned 8-bit integer";
        }
        else if constexpr (sizeof(T) == 2)
        {
            return std::is_signed_v<T> ? "a 16-bit integer" : "an unsigned 16-bit integer";
        }
        else if constexpr (sizeof(T) == 4)
        {
            return std::is_signed_v<T> ? "a 32-bit integer" : "an unsigned 32-bit integer";
        }
        else
        {
            return std::is_signed_v<T> ? "a 64-bit integer" : "an unsigned 64-bit integer";
        }
    }
};

template <class T>
requires std::is_floating_point_v<T>
struct JsonCodec<T>
{
    static void Write(const T& value, JsonTree& out)
    {
        if (!std::isfinite(value))
        {
            // JSON has no infinities or NaN; they are written as null and read back as "keep the value".
            out = nullptr;
            return;
        }
        if constexpr (std::is_same_v<T, float>)
        {
            // The shortest text that reads back as the same float, so 0.1f is written 0.1, not 0.100000001.
            // (to_chars and from_chars ignore the C locale's decimal separator.)
            char buffer[32];
            auto written = std::to_chars(buffer, buffer + sizeof(buffer), value);
            double shortest = static_cast<double>(value);
            std::from_chars(buffer, written.ptr, shortest);
            out = shortest;
        }
        else
        {
            out = static_cast<double>(value);
        }
    }

    static bool Read(const JsonTree& in, T& value, const JsonPath& path)
    {
        if (!in.is_number())
        {
            path.ReportMismatch("a number", in);
            return false;
        }
        double number = in.get<double>();
        if (std::isfinite(number) && std::fabs(number) > static_cast<double>(std::numeric_limits<T>::max()))
        {
            path.ReportOutOfRange(std::is_same_v<T, float> ? "a float" : "a double", in);
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
};

template <> struct JsonCodec<bool>
{
    static void Write(const bool& value, JsonTree& out) { out = value; }

    static bool Read(const JsonTree& in, bool& value, const JsonPath& path)
    {
        if (!in.is_boolean())
        {
            path.ReportMismatch("true or false", in);
            return false;
        }
        value = in.get<bool>();
        return true;
    }
};

template <> struct JsonCodec<std::string>
{
    static void Write(const std::string& value, JsonTree& out) { out = value; }

    static bool Read(const JsonTree& in, std::string& value, const JsonPath& path)
    {
        if (in.is_string())
        {
            value = in.get_ref<const std::string&>();
            return true;
        }
        if (in.is_null())
        {
            value.clear();
            return true;
        }
        path.ReportMismatch("a string", in);
        return false;
    }
};

template <class T>
requires std::is_enum_v<T>
struct JsonCodec<T>
{
    using Underlying = std::underlying_type_t<T>;

    static void Write(const T& value, JsonTree& out)
    {
        JsonCodec<Underlying>::Write(static_cast<Underlying>(value), out);
    }

    static bool Read(const JsonTree& in, T& value, const JsonPath& path)
    {
        Underlying number = static_cast<Underlying>(value);
        if (!JsonCodec<Underlying>::Read(in, number, path))
        {
            return false;
        }
        value = static_cast<T>(number);
        return true;
    }
};

template <class T> struct JsonCodec<std::vector<T>>
{
    static void Write(const std::vector<T>& value, JsonTree& out)
    {
        out = JsonTree::array();
        auto& array = out.get_ref<JsonTree::array_t&>();
        array.reserve(value.size());
        for (const auto& element : value)
        {
            const T& item = element;
            JsonCodec<T>::Write(item, array.emplace_back());
        }
    }

    static bool Read(const JsonTree& in, std::vector<T>& value, const JsonPath& path)
    {
        if (in.is_null())
        {
            value.clear();
            return true;
        }
        if (!in.is_array())
        {
            path.ReportMismatch("an array", in);
            return false;
        }
        std::vector<T> result;
        result.reserve(in.size());
        std::size_t index = 0;
        for (const auto& item : in)
        {
            T element{};
            JsonCodec<T>::Read(item, element, path.Element(index++));
            result.push_back(std::move(element));
        }
        value = std::move(result);
        return true;
    }
};

template <class T> struct JsonCodec<std::optional<T>>
{
    static void Write(const std::optional<T>& value, JsonTree& out)
    {
        if (value)
        {
            JsonCodec<T>::Write(*value, out);
        }
        else
        {
            out = nullptr;
        }
    }

    static bool Read(const JsonTree& in, std::optional<T>& value, const JsonPath& path)
    {
        if (in.is_null())
        {
            value.reset();
            return true;
        }
        T element = value ? *value : T{};
        if (!JsonCodec<T>::Read(in, element, path))
        {
            return false;
        }
        value = std::move(element);
        return true;
    }
};

// Shared and unique pointers: a fresh object is made on reading (starting from a copy of the old one,
// if any), so an object shared elsewhere is never changed behind its other owners' backs.
template <class T> struct JsonCodec<std::shared_ptr<T>>
{
    static void Write(const std::shared_ptr<T>& value, JsonTree& out)
    {
        if (value)
        {
            JsonCodec<std::remove_const_t<T>>::Write(*value, out);
        }
        else
        {
            out = nullptr;
        }
    }

    static bool Read(const JsonTree& in, std::shared_ptr<T>& value, const JsonPath& path)
    {
        using Element = std::remove_const_t<T>;
        if (in.is_null())
        {
            value.reset();
            return true;
        }
        Element element = value ? Element(*value) : Element{};
        if (!JsonCodec<Element>::Read(in, element, path))
        {
            return false;
        }
        value = std::make_shared<Element>(std::move(element));
        return true;
    }
};

template <class T> struct JsonCodec<std::unique_ptr<T>>
{
    static void Write(const std::unique_ptr<T>& value, JsonTree& out)
    {
        if (value)
        {
            JsonCodec<T>::Write(*value, out);
        }
        else
        {
            out = nullptr;
        }
    }

    static bool Read(const JsonTree& in, std::unique_ptr<T>& value, const JsonPath& path)
    {
        if (in.is_null())
        {
            value.reset();
            return true;
        }
        auto element = value ? std::make_unique<T>(*value) : std::make_unique<T>();
        if (!JsonCodec<T>::Read(in, *element, path))
        {
            return false;
        }
        value = std::move(element);
        return true;
    }
};

// Shared reading and writing of string-keyed maps.
template <class Map, class V> struct JsonMapCodec
{
    static void Write(const Map& value, JsonTree& out)
    {
        out = JsonTree::object();
        auto& object = out.get_ref<JsonTree::object_t&>();
        for (const auto& [key, element] : value)
        {
            // Keys are unique in the map, so entries are appended without a search.
            object.emplace_back(key, JsonTree());
            JsonCodec<V>::Write(element, object.back().second);
        }
    }

    static bool Read(const JsonTree& in, Map& value, const JsonPath& path, auto&& store)
    {
        if (in.is_null())
        {
            value = Map{};
            return true;
        }
        if (!in.is_object())
        {
            path.ReportMismatch("an object", in);
            return false;
        }
        Map result;
        for (const auto& [key, item] : in.get_ref<const JsonTree::object_t&>())
        {
            V element{};
            JsonCodec<V>::Read(item, element, path.Key(key));
            store(result, key, std::move(element));
        }
        value = std::move(result);
        return true;
    }
};

template <class V> struct JsonCodec<OrderedMap<V>>
{
    static void Write(const OrderedMap<V>& value, JsonTree& out)
    {
        JsonMapCodec<OrderedMap<V>, V>::Write(value, out);
    }

    static bool Read(const JsonTree& in, OrderedMap<V>& value, const JsonPath& path)
    {
        return JsonMapCodec<OrderedMap<V>, V>::Read(in, value, path,
                                                    [](OrderedMap<V>& map, const std::string& key, V element)
                                                    { map.Set(key, std::move(element)); });
    }
};

template <class V, class Compare, class Allocator>
struct JsonCodec<std::map<std::string, V, Compare, Allocator>>
{
    using Map = std::map<std::string, V, Compare, Allocator>;

    static void Write(const Map& value, JsonTree& out) { JsonMapCodec<Map, V>::Write(value, out); }

    static bool Read(const JsonTree& in, Map& value, const JsonPath& path)
    {
        return JsonMapCodec<Map, V>::Read(in, value, path,
                                          [](Map& map, const std::string& key, V element)
                                          { map.insert_or_assign(key, std::move(element)); });
    }
};

template <> struct JsonCodec<DateTime>
{
    static void Write(const DateTime& value, JsonTree& out) { out = value.ToIsoString(); }

    static bool Read(const JsonTree& in, DateTime& value, const JsonPath& path)
    {
        if (in.is_string())
        {
            if (auto parsed = DateTime::ParseIso(in.get_ref<const std::string&>()))
            {
                value = *parsed;
                return true;
            }
        }
        path.ReportMismatch("a date-time text yyyy-MM-ddTHH:mm:ss[.fffffff][Z]", in);
        return false;
    }
};

template <> struct JsonCodec<JsonTree>
{
    static void Write(const JsonTree& value, JsonTree& out) { out = value; }

    static bool Read(const JsonTree& in, JsonTree& value, const JsonPath&)
    {
        value = in;
        return true;
    }
};

template <JsonRecord T> struct JsonCodec<T>
{
    static void Write(const T& value, JsonTree& out)
    {
        out = JsonTree::object();
        auto& object = out.get_ref<JsonTree::object_t&>();
        VisitJsonMembers(value,
                         [&object](const char* name, const auto& member)
                         {
                             using Member = std::remove_cvref_t<decltype(member)>;
                             // Member names of a record are unique, so they are appended in declaration order
                             // without a search.
                             object.emplace_back(name, JsonTree());
                             JsonCodec<Member>::Write(member, object.back().second);
                         });
    }

    static bool Read(const JsonTree& in, T& value, const JsonPath& path)
    {
        if (!in.is_object())
        {
            path.ReportMismatch("an object", in);
            return false;
        }
        VisitJsonMembers(value,
                         [&in, &path](const char* name, auto& member)
                         {
                             auto found = in.find(name);
                             if (found == in.end())
                             {
                                 return;
                             }
                             using Member = std::remove_cvref_t<decltype(member)>;
                             JsonCodec<Member>::Read(*found, member, path.Member(name));
                         });
        return true;
    }
};

// True for the types the JSON mapping can read and write.
template <class T>
concept JsonMappable = requires(const T& constValue, T& value, JsonTree& tree, const JsonPath& path)
{
    JsonCodec<T>::Write(constValue, tree);
    {
        JsonCodec<T>::Read(tree, value, path)
        } -> std::same_as<bool>;
};

} // namespace orbis
