// UTF-8 to code points and back, with invalid bytes read as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace orbis
{

// UTF-8 helpers for text layout.
class Utf8 final
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;
    // Every code point of the text; malformed sequences become REPLACEMENT (one per bad byte).
    static std::u32string Decode(std::string_view text);
    // The UTF-8 bytes of one code point (REPLACEMENT for values outside Unicode).
    static std::string Encode(char32_t codePoint);
    static std::string Encode(std::u32string_view codePoints);
};

} // namespace orbis
