// The one failure the JSON reader raises: text that is not JSON at all.
#pragma once

#include <stdexcept>
#include <string>

namespace orbis
{

// Thrown for text that is not JSON. what() is always "Invalid JSON string"; Detail() says where the
// parser stopped, for logs.
class JsonError final : public std::runtime_error
{
public:
    static constexpr const char* MESSAGE = "Invalid JSON string";

    explicit JsonError(std::string detail) : std::runtime_error(MESSAGE), m_Detail(std::move(detail)) {}

    // The parser's own description of the fault (position and reason).
    const std::string& Detail() const { return m_Detail; }

private:
    std::string m_Detail;
};

} // namespace orbis
