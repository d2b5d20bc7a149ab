#include "engine/json/Json.h"

namespace orbis
{

namespace
{
// The parser takes a NUL byte for the end of the text; JSON never holds a raw one (inside strings it must
// be escaped), so a text with one is not JSON.
std::optional<std::string> FindNul(std::string_view text)
{
    std::size_t at = text.find('\0');
    if (at == std::string_view::npos)
    {
        return std::nullopt;
    }
    return "NUL byte at offset " + std::to_string(at);
}
} // namespace

JsonTree Json::Parse(std::string_view text)
{
    if (auto fault = FindNul(text))
    {
        throw JsonError(*fault);
    }
    try
    {
        return JsonTree::parse(text.begin(), text.end());
    }
    catch (const JsonTree::exception& error)
    {
        throw JsonError(error.what());
    }
}

std::optional<JsonTree> Json::TryParse(std::string_view text)
{
    if (FindNul(text))
    {
        return std::nullopt;
    }
    JsonTree tree = JsonTree::parse(text.begin(), text.end(), nullptr, false);
    if (tree.is_discarded())
    {
        return std::nullopt;
    }
    return tree;
}

std::string Json::Dump(const JsonTree& tree)
{
    // No indentation, raw UTF-8 (ensure_ascii off); nlohmann escapes exactly the characters the format
    // asks for and writes other control characters as \u00xx.
    constexpr int NO_INDENT = -1;
    return tree.dump(NO_INDENT, ' ', false, JsonTree::error_handler_t::replace);
}

} // namespace orbis
