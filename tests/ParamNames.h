// Readable names for the cases of parameterised tests, as ctest lists them.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testnames
{

// A case label as a test-name identifier: words joined in camel case, anything but letters and digits
// dropped ("kill completing" -> "KillCompleting", "Audio/missing.wav" -> "AudioMissingWav"); "Empty" for
// a label without letters or digits.
inline std::string Identifier(std::string_view label)
{
    std::string out;
    bool wordStart = true;
    for (const char c : label)
    {
        const auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) == 0)
        {
            wordStart = true;
            continue;
        }
        out += wordStart ? static_cast<char>(std::toupper(u)) : c;
        wordStart = false;
    }
    return out.empty() ? "Empty" : out;
}

} // namespace testnames
