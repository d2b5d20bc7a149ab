// The floating-point to_chars and from_chars the browser build's C++ library lacks (WebToolchain.h).
#include "engine/platform/web/WebToolchain.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <algorithm>
#include <unistd.h>
#include <sys/random.h>

namespace
{
// Digits enough for any float and any double to read back exactly.
constexpr int FLOAT_DIGITS = 9;
constexpr int DOUBLE_DIGITS = 17;

// The shortest %g text that reads back as the same value.
template <class T>
std::to_chars_result ShortestText(char* first, char* last, T value, int maxDigits)
{
    char buffer[64];
    int length = 0;
    for (int digits = 1; digits <= maxDigits; ++digits)
    {
        length = std::snprintf(buffer, sizeof(buffer), "%.*g", digits, static_cast<double>(value));
        T back{};
        if constexpr (std::is_same_v<T, float>)
        {
            back = std::strtof(buffer, nullptr);
        }
        else
        {
            back = std::strtod(buffer, nullptr);
        }
        if (back == value || std::isnan(value))
        {
            break;
        }
    }
    if (length < 0 || length > last - first)
    {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, buffer, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

// Reads like from_chars: no leading white space or plus sign, the C locale's decimal point.
template <class T>
std::from_chars_result ReadNumber(const char* first, const char* last, T& value)
{
    if (first == last || *first == '+' || std::isspace(static_cast<unsigned char>(*first)))
    {
        return {first, std::errc::invalid_argument};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    T read{};
    if constexpr (std::is_same_v<T, float>)
    {
        read = std::strtof(text.c_str(), &end);
    }
    else
    {
        read = std::strtod(text.c_str(), &end);
    }
    if (end == text.c_str())
    {
        return {first, std::errc::invalid_argument};
    }
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE)
    {
        return {stop, std::errc::result_out_of_range};
    }
    value = read;
    return {stop, std::errc()};
}
} // namespace

namespace std
{
to_chars_result to_chars(char* first, char* last, float value) { return ShortestText(first, last, value, FLOAT_DIGITS); }
to_chars_result to_chars(char* first, char* last, double value)
{
    return ShortestText(first, last, value, DOUBLE_DIGITS);
}
from_chars_result from_chars(const char* first, const char* last, float& value) { return ReadNumber(first, last, value); }
from_chars_result from_chars(const char* first, const char* last, double& value)
{
    return ReadNumber(first, last, value);
}
} // namespace std

// The C library declares getrandom but has no body for it; getentropy reads the browser's
// crypto.getRandomValues, at most 256 bytes a call.
extern "C" ssize_t getrandom(void* buffer, std::size_t length, unsigned /*flags*/)
{
    constexpr std::size_t MOST_PER_CALL = 256;
    auto* bytes = static_cast<unsigned char*>(buffer);
    std::size_t done = 0;
    while (done < length)
    {
        const std::size_t part = std::min(length - done, MOST_PER_CALL);
        if (getentropy(bytes + done, part) != 0)
        {
            return done > 0 ? static_cast<ssize_t>(done) : -1;
        }
        done += part;
    }
    return static_cast<ssize_t>(done);
}
