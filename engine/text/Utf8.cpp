/*
 * Decoding walks the bytes once: the lead byte picks a length, the continuation bytes add six bits
 * each, and the result is checked before it is stored. A failed check costs one byte and yields
 * one REPLACEMENT, so reading picks up again at the very next byte. Encoding goes the other way
 * and shares the same limits, so both directions refuse surrogates and values above 0x10FFFF.
 */
#include "engine/text/Utf8.h"

namespace orbis
{

std::u32string Utf8::Decode(std::string_view text)
{
    std::u32string out;
    // A code point takes at least one byte, so the byte count is an upper bound and the loop does
    // not reallocate.
    out.reserve(text.size());
    std::size_t i = 0;
    const std::size_t n = text.size();
    while (i < n)
    {
        const auto b0 = static_cast<unsigned char>(text[i]);
        int length = 0;
        char32_t cp = 0;
        char32_t minimum = 0;
        if (b0 < 0x80)
        {
            out.push_back(b0);
            ++i;
            continue;
        }
        if ((b0 & 0xE0) == 0xC0)
        {
            length = 2;
            cp = b0 & 0x1F;
            // Smallest value that needs this length; it rejects overlong forms. C0 80 would give
            // 0, below 0x80, so both bytes become REPLACEMENT.
            minimum = 0x80;
        }
        else if ((b0 & 0xF0) == 0xE0)
        {
            length = 3;
            cp = b0 & 0x0F;
            minimum = 0x800;
        }
        else if ((b0 & 0xF8) == 0xF0)
        {
            length = 4;
            cp = b0 & 0x07;
            minimum = 0x10000;
        }
        else
        {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        // Checked before the continuation bytes are read, so a sequence cut off at the end stays
        // within the text.
        if (i + static_cast<std::size_t>(length) > n)
        {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k < length; ++k)
        {
            const auto b = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((b & 0xC0) != 0x80)
            {
                valid = false;
                break;
            }
            // E2 82 AC builds 0x2, then 0x82, then 0x20AC.
            cp = (cp << 6) | (b & 0x3F);
        }
        if (!valid || cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        {
            out.push_back(REPLACEMENT);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(length);
    }
    return out;
}

std::string Utf8::Encode(char32_t cp)
{
    // Replaced before the branches, so bad input comes out as the three bytes EF BF BD.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
    {
        cp = REPLACEMENT;
    }
    std::string out;
    if (cp < 0x80)
    {
        out.push_back(static_cast<char>(cp));
    }
    else if (cp < 0x800)
    {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else if (cp < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
    return out;
}

std::string Utf8::Encode(std::u32string_view codePoints)
{
    std::string out;
    for (char32_t cp : codePoints)
    {
        out += Encode(cp);
    }
    return out;
}

} // namespace orbis
