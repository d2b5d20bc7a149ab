// The game's JSON mapping: records to UTF-8 JSON text and back, and raw JSON trees for free-form data.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonCodec.h"
#include "engine/json/JsonError.h"
#include "engine/json/JsonPath.h"
#include "engine/json/JsonReadReport.h"
#include "engine/json/JsonRecord.h"
#include "engine/json/OrderedMap.h"

namespace orbis
{

// Reading and writing of mapped types (records, lists, maps, scalars; see JsonCodec.h for the rules).
//
// Writing gives UTF-8 without indentation or line breaks, record members in declaration order. In strings
// only the quotation mark, backslash, backspace, form feed, line feed, carriage return and tab get their
// two-character escapes; other control characters below 0x20 are written \u00xx; everything else is
// written as it stands (no \u escapes for non-ASCII, '/' is not escaped). Bytes that are not UTF-8 are
// written as U+FFFD.
//
// Reading throws JsonError ("Invalid JSON string") only for text that is not JSON at all (or is nested
// deeper than MAX_DEPTH). JSON that is well
// formed but does not fit the type is read as far as it fits: a value of the wrong kind (a string where a
// number belongs, a number too large for its member) leaves that one member, element or entry at its
// previous value and logs a warning naming its place in the document; everything else is still read.
class Json final
{
public:
    // Texts nested deeper than this (arrays and objects within each other) are refused as not JSON: the
    // game's deepest file (a prefab) nests a few dozen levels, and trees are copied recursively.
    static constexpr std::size_t MAX_DEPTH = 256;
    // Why a text cannot be read whatever its content (a NUL byte, nesting beyond MAX_DEPTH); none when
    // the parser may read it. Parse and TryParse check it; readers that parse with nlohmann directly
    // call it first.
    static std::optional<std::string> FindUnreadable(std::string_view text);

    // Parses any JSON text into a tree (objects keep their member order). Throws JsonError.
    static JsonTree Parse(std::string_view text);
    // Parses, or none for text that is not JSON (no log line; the caller knows what the text was).
    static std::optional<JsonTree> TryParse(std::string_view text);
    // Writes a tree by the writing rules above.
    static std::string Dump(const JsonTree& tree);

    // The JSON text of a value.
    template <JsonMappable T> static std::string ToJson(const T& value) { return Dump(ToTree(value)); }

    // The JSON tree of a value.
    template <JsonMappable T> static JsonTree ToTree(const T& value)
    {
        JsonTree tree;
        JsonCodec<T>::Write(value, tree);
        return tree;
    }

    // A new value (default-constructed, then overlaid with the text). Throws JsonError for text that is not
    // JSON. For a document that may be the literal null, ask for std::shared_ptr<T> or std::optional<T>.
    template <JsonMappable T> static T FromJson(std::string_view text)
    {
        T value{};
        FromTreeInto(Parse(text), value);
        return value;
    }

    // Overlays the text onto an existing value: members present in the text replace the value's, the rest
    // stay. Throws JsonError for text that is not JSON, and then leaves the value untouched.
    template <JsonMappable T> static void FromJsonInto(std::string_view text, T& value)
    {
        FromTreeInto(Parse(text), value);
    }

    // A new value from an already parsed tree.
    template <JsonMappable T> static T FromTree(const JsonTree& tree)
    {
        T value{};
        FromTreeInto(tree, value);
        return value;
    }

    // Overlays a parsed tree onto an existing value. False when the tree as a whole did not fit (logged).
    template <JsonMappable T> static bool FromTreeInto(const JsonTree& tree, T& value)
    {
        JsonPath root(JsonLabel<T>::Get());
        return JsonCodec<T>::Read(tree, value, root);
    }

    // The same, listing every value that did not fit in the report as well as in the log.
    template <JsonMappable T> static bool FromTreeInto(const JsonTree& tree, T& value, JsonReadReport& report)
    {
        JsonPath root(JsonLabel<T>::Get(), &report);
        return JsonCodec<T>::Read(tree, value, root);
    }
};

} // namespace orbis
