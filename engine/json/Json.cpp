#include "engine/json/Json.h"

#include <unordered_map>
#include <utility>
#include <vector>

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
// Builds a tree from the parser's events in time linear in the text. The ordered object type looks a key up
// by walking its members, so the ordinary tree builder takes time quadratic in an object's size (a save with
// 100 000 members in one map took seconds); here each object keeps a hash index of its keys while it is
// read. Duplicate keys keep their first place and their last value, as the ordinary builder does.
class LinearTreeBuilder final
{
public:
    using number_integer_t = JsonTree::number_integer_t;
    using number_unsigned_t = JsonTree::number_unsigned_t;
    using number_float_t = JsonTree::number_float_t;
    using string_t = JsonTree::string_t;
    using binary_t = JsonTree::binary_t;
    using Members = std::vector<std::pair<const std::string, JsonTree>>;

    JsonTree Root;
    std::string Error;

    bool null() { return Add(JsonTree(nullptr)); }
    bool boolean(bool value) { return Add(JsonTree(value)); }
    bool number_integer(number_integer_t value) { return Add(JsonTree(value)); }
    bool number_unsigned(number_unsigned_t value) { return Add(JsonTree(value)); }
    bool number_float(number_float_t value, const string_t& /*text*/) { return Add(JsonTree(value)); }
    bool string(string_t& value) { return Add(JsonTree(std::move(value))); }
    bool binary(binary_t& value) { return Add(JsonTree::binary(std::move(value))); }
    bool start_object(std::size_t /*size*/) { return Open(JsonTree::object()); }
    bool key(string_t& name)
    {
        m_Frames.back().Key = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t /*size*/) { return Open(JsonTree::array()); }
    bool end_array() { return Close(); }
    bool parse_error(std::size_t /*position*/, const std::string& /*token*/, const nlohmann::detail::exception& error)
    {
        Error = error.what();
        return false;
    }

private:
    struct Frame
    {
        JsonTree* Container;
        std::string Key;
        std::unordered_map<std::string, std::size_t> Index;
    };

    // Places a value in the open container (or as the root); the placed value.
    JsonTree* Place(JsonTree value)
    {
        if (m_Frames.empty())
        {
            Root = std::move(value);
            return &Root;
        }
        Frame& frame = m_Frames.back();
        if (frame.Container->is_array())
        {
            auto& elements = frame.Container->get_ref<JsonTree::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        auto& members = static_cast<Members&>(frame.Container->get_ref<JsonTree::object_t&>());
        const auto [at, isNew] = frame.Index.try_emplace(frame.Key, members.size());
        if (!isNew)
        {
            members[at->second].second = std::move(value);
            return &members[at->second].second;
        }
        members.emplace_back(frame.Key, std::move(value));
        return &members.back().second;
    }
    bool Add(JsonTree value)
    {
        Place(std::move(value));
        return true;
    }
    bool Open(JsonTree container)
    {
        // The container stays where it is placed: nothing is added beside it until it is closed.
        m_Frames.push_back(Frame{Place(std::move(container)), {}, {}});
        return true;
    }
    bool Close()
    {
        m_Frames.pop_back();
        return true;
    }

    std::vector<Frame> m_Frames;
};

// Parses text already checked by FindUnreadable; none with the parser's message in error.
std::optional<JsonTree> ParseLinear(std::string_view text, std::string& error)
{
    LinearTreeBuilder builder;
    if (!JsonTree::sax_parse(text.begin(), text.end(), &builder))
    {
        error = builder.Error.empty() ? std::string("the text is not JSON") : builder.Error;
        return std::nullopt;
    }
    return std::move(builder.Root);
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
    std::string error;
    std::optional<JsonTree> tree = ParseLinear(text, error);
    if (!tree)
    {
        throw JsonError(error);
    }
    return std::move(*tree);
}

std::optional<JsonTree> Json::TryParse(std::string_view text)
{
    if (FindUnreadable(text))
    {
        return std::nullopt;
    }
    std::string error;
    return ParseLinear(text, error);
}

std::string Json::Dump(const JsonTree& tree)
{
    // No indentation, raw UTF-8 (ensure_ascii off); nlohmann escapes exactly the characters the format
    // asks for and writes other control characters as \u00xx.
    constexpr int NO_INDENT = -1;
    return tree.dump(NO_INDENT, ' ', false, JsonTree::error_handler_t::replace);
}

} // namespace orbis
