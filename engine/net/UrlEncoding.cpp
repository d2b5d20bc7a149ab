/*
 * Converts text to and from percent-encoding byte by byte, without regard to characters: a
 * two-byte UTF-8 letter becomes two %XX groups. Encode writes a literal "+" as %2B, so Decode's
 * reading of "+" as a space does not disturb a round trip.
 */
#include "engine/net/UrlEncoding.h"

namespace orbis
{

namespace
{
constexpr char HEX_DIGITS[] = "0123456789ABCDEF";

bool IsUnreserved(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '_' || c == '.' || c == '~';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
    {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F')
    {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f')
    {
        return c - 'a' + 10;
    }
    return -1;
}
} // namespace

std::string UrlEncoding::Encode(std::string_view text)
{
    std::string out;
    out.reserve(text.size() * 3);
    for (char ch : text)
    {
        // Unsigned, so bytes from 0x80 up give a table index of 8 to 15 rather than a negative
        // one.
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c))
        {
            out.push_back(ch);
        }
        else
        {
            out.push_back('%');
            out.push_back(HEX_DIGITS[c >> 4]);
            out.push_back(HEX_DIGITS[c & 0x0F]);
        }
    }
    return out;
}

std::string UrlEncoding::Decode(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i)
    {
        const char c = text[i];
        if (c == '+')
        {
            out.push_back(' ');
            continue;
        }
        // Two characters must follow the "%". If either is no hexadecimal digit, only the "%" is
        // copied and the loop goes on with the next character.
        if (c == '%' && i + 2 < text.size())
        {
            const int high = HexValue(text[i + 1]);
            const int low = HexValue(text[i + 2]);
            if (high >= 0 && low >= 0)
            {
                out.push_back(static_cast<char>((high << 4) | low));
                i += 2;
                continue;
            }
        }
        out.push_back(c);
    }
    return out;
}

} // namespace orbis
