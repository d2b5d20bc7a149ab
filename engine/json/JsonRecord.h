// Declaring a record for the JSON mapping: list its members once, get reading and writing from the list.
#pragma once

// Inside a class or struct (in its public part), after the members:
//
//     struct LevelSave
//     {
//         int CurrentIndex = 0;
//         std::vector<int> Stars;
//         ORBIS_JSON_RECORD(LevelSave, CurrentIndex, Stars)
//     };
//
// For a type declared elsewhere, at namespace scope in the type's own namespace:
//
//     ORBIS_JSON_RECORD_EXTERNAL(OtherRecord, Name, Count)
//
// The JSON object's member names are the member names as written, in the order listed.

#include <type_traits>

// Applies macro(x) to every further argument (any number of them).
#define ORBIS_JSON_PARENS ()
#define ORBIS_JSON_EXPAND(...)                                                                               \
    ORBIS_JSON_EXPAND4(ORBIS_JSON_EXPAND4(ORBIS_JSON_EXPAND4(ORBIS_JSON_EXPAND4(__VA_ARGS__))))
#define ORBIS_JSON_EXPAND4(...)                                                                              \
    ORBIS_JSON_EXPAND3(ORBIS_JSON_EXPAND3(ORBIS_JSON_EXPAND3(ORBIS_JSON_EXPAND3(__VA_ARGS__))))
#define ORBIS_JSON_EXPAND3(...)                                                                              \
    ORBIS_JSON_EXPAND2(ORBIS_JSON_EXPAND2(ORBIS_JSON_EXPAND2(ORBIS_JSON_EXPAND2(__VA_ARGS__))))
#define ORBIS_JSON_EXPAND2(...)                                                                              \
    ORBIS_JSON_EXPAND1(ORBIS_JSON_EXPAND1(ORBIS_JSON_EXPAND1(ORBIS_JSON_EXPAND1(__VA_ARGS__))))
#define ORBIS_JSON_EXPAND1(...) __VA_ARGS__
#define ORBIS_JSON_FOR_EACH(macro, ...)                                                                      \
    __VA_OPT__(ORBIS_JSON_EXPAND(ORBIS_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define ORBIS_JSON_FOR_EACH_STEP(macro, first, ...)                                                          \
    macro(first) __VA_OPT__(ORBIS_JSON_FOR_EACH_AGAIN ORBIS_JSON_PARENS(macro, __VA_ARGS__))
#define ORBIS_JSON_FOR_EACH_AGAIN() ORBIS_JSON_FOR_EACH_STEP

#define ORBIS_JSON_VISIT_OWN(member) orbisVisit(#member, member);
#define ORBIS_JSON_VISIT_OTHER(member) orbisVisit(#member, orbisRecord.member);

// Declares the members of the enclosing record, in JSON order.
#define ORBIS_JSON_RECORD(Type, ...)                                                                         \
    static constexpr const char* OrbisJsonName()                                                             \
    {                                                                                                        \
        return #Type;                                                                                        \
    }                                                                                                        \
    template <class OrbisVisitor> void OrbisJsonMembers(OrbisVisitor&& orbisVisit)                           \
    {                                                                                                        \
        static_cast<void>(orbisVisit);                                                                       \
        ORBIS_JSON_FOR_EACH(ORBIS_JSON_VISIT_OWN, __VA_ARGS__)                                               \
    }                                                                                                        \
    template <class OrbisVisitor> void OrbisJsonMembers(OrbisVisitor&& orbisVisit) const                     \
    {                                                                                                        \
        static_cast<void>(orbisVisit);                                                                       \
        ORBIS_JSON_FOR_EACH(ORBIS_JSON_VISIT_OWN, __VA_ARGS__)                                               \
    }

// Declares the members of a record type defined elsewhere; use it in that type's namespace.
#define ORBIS_JSON_RECORD_EXTERNAL(Type, ...)                                                                \
    inline constexpr const char* OrbisJsonName(const Type*)                                                  \
    {                                                                                                        \
        return #Type;                                                                                        \
    }                                                                                                        \
    template <class OrbisVisitor> inline void OrbisJsonMembers(Type& orbisRecord, OrbisVisitor&& orbisVisit) \
    {                                                                                                        \
        static_cast<void>(orbisRecord);                                                                      \
        static_cast<void>(orbisVisit);                                                                       \
        ORBIS_JSON_FOR_EACH(ORBIS_JSON_VISIT_OTHER, __VA_ARGS__)                                             \
    }                                                                                                        \
    template <class OrbisVisitor>                                                                            \
    inline void OrbisJsonMembers(const Type& orbisRecord, OrbisVisitor&& orbisVisit)                         \
    {                                                                                                        \
        static_cast<void>(orbisRecord);                                                                      \
        static_cast<void>(orbisVisit);                                                                       \
        ORBIS_JSON_FOR_EACH(ORBIS_JSON_VISIT_OTHER, __VA_ARGS__)                                             \
    }

namespace orbis
{

// Stands in for a member visitor when asking whether a type is a record.
struct JsonMemberProbe final
{
    template <class M> void operator()(const char*, M&) const {}
};

// A record that declares its members with ORBIS_JSON_RECORD.
template <class T>
concept JsonIntrusiveRecord = requires(T& record, const T& constRecord)
{
    record.OrbisJsonMembers(JsonMemberProbe{});
    constRecord.OrbisJsonMembers(JsonMemberProbe{});
    T::OrbisJsonName();
};

// A record declared with ORBIS_JSON_RECORD_EXTERNAL.
template <class T>
concept JsonExternalRecord = !JsonIntrusiveRecord<T> && requires(T & record, const T& constRecord)
{
    OrbisJsonMembers(record, JsonMemberProbe{});
    OrbisJsonMembers(constRecord, JsonMemberProbe{});
    OrbisJsonName(static_cast<const T*>(nullptr));
};

// Any record of the JSON mapping.
template <class T>
concept JsonRecord = JsonIntrusiveRecord<T> || JsonExternalRecord<T>;

// Calls visit(name, member) for each member of the record, in declaration order.
template <JsonRecord T, class Visitor> void VisitJsonMembers(T& record, Visitor&& visit)
{
    if constexpr (JsonIntrusiveRecord<std::remove_const_t<T>>)
    {
        record.OrbisJsonMembers(visit);
    }
    else
    {
        OrbisJsonMembers(record, visit);
    }
}

// The record's type name, for log lines.
template <JsonRecord T> constexpr const char* JsonRecordName()
{
    if constexpr (JsonIntrusiveRecord<T>)
    {
        return T::OrbisJsonName();
    }
    else
    {
        return OrbisJsonName(static_cast<const T*>(nullptr));
    }
}

} // namespace orbis
