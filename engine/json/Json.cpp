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

// Trees are copied and walked recursively; a text nested deeper than any file of the game is refused.
std::optional<std::string> FindDeepNesting(std::string_view text)
{
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (inString)
        {
            if (c == '\\')
            {
                ++i;
            }
            else if (c == '"')
            {
                inString = false;
            }
            continue;
        }
        if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > Json::MAX_DEPTH)
            {
                return "nesting deeper than " + std::to_string(Json::MAX_DEPTH) + " levels at offset " +
                       std::to_string(i);
            }
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }
    return std::nullopt;
}
} // namespace

std::optional<std::string> Json::FindUnreadable(std::string_view text)
{
    if (auto fault = FindNul(text))
    {
        return fault;
    }
    return FindDeepNesting(text);
}

JsonTree Json::Parse(std::string_view text)
{
    if (auto fault = FindUnreadable(text))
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
    if (FindUnreadable(text))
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
