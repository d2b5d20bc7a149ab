// Percent-encoding of URL query keys and values.
#pragma once

#include <string>
#include <string_view>

namespace orbis
{

// Encodes and decodes text for URL queries. Only the unreserved characters (letters, digits, "-", "_",
// ".", "~") pass as they stand; every other byte, the space included, becomes %XX with upper-case digits.
class UrlEncoding final
{
public:
    // The text with every byte outside the unreserved set written as %XX.
    static std::string Encode(std::string_view text);
    // Reverses Encode; "+" reads as a space, and a "%" without two hexadecimal digits is kept as it stands.
    static std::string Decode(std::string_view text);
};

} // namespace orbis
