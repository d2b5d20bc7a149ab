/*
 * Turns a comma-separated text of key=value pairs into test ad settings. FromEnvironment fetches
 * the text and hands it to Parse, which looks up each key in a table of readers that write
 * straight into one settings object, using ReadDouble and ReadBool. The result is all or nothing:
 * one bad pair rejects the whole text, and FromEnvironment then logs the reason and returns the
 * defaults.
 */
#include "engine/ads/TestAdSettings.h"

#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include "engine/log/Log.h"

namespace orbis
{

namespace
{
std::string Trim(std::string_view text)
{
    std::size_t start = 0;
    std::size_t end = text.size();
    while (start < end && (text[start] == ' ' || text[start] == '\t'))
    {
        ++start;
    }
    while (end > start && (text[end - 1] == ' ' || text[end - 1] == '\t'))
    {
        --end;
    }
    return std::string(text.substr(start, end - start));
}

bool ReadDouble(const std::string& text, double& out)
{
    // strtod reads an empty text as 0 with nothing left over, so "load=" would pass for zero
    // without this test.
    if (text.empty())
    {
        return false;
    }
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The whole text must be a number: "3s" stops at the s and is refused. On failure out is left
    // alone.
    if (end == nullptr || *end != '\0')
    {
        return false;
    }
    out = value;
    return true;
}

bool ReadBool(const std::string& text, bool& out)
{
    if (text == "1" || text == "true" || text == "yes" || text == "on")
    {
        out = true;
        return true;
    }
    if (text == "0" || text == "false" || text == "no" || text == "off")
    {
        out = false;
        return true;
    }
    return false;
}
} // namespace

std::optional<TestAdSettings> TestAdSettings::Parse(std::string_view text, std::string* error)
{
    TestAdSettings settings;
    using Reader = std::function<bool(const std::string&)>;
    // The readers hold references to settings, so the table must not outlive this call. A key
    // given twice is read twice and the last value stays.
    const std::map<std::string, Reader> readers{
        {"load", [&](const std::string& v) { return ReadDouble(v, settings.LoadSeconds); }},
        {"fill", [&](const std::string& v) { return ReadDouble(v, settings.FillRate); }},
        {"failload", [&](const std::string& v) { return ReadBool(v, settings.FailLoads); }},
        {"failshow", [&](const std::string& v) { return ReadBool(v, settings.FailShows); }},
        {"interstitial", [&](const std::string& v) { return ReadDouble(v, settings.InterstitialSeconds); }},
        {"interstitialskip",
         [&](const std::string& v) { return ReadDouble(v, settings.InterstitialSkipSeconds); }},
        {"rewarded", [&](const std::string& v) { return ReadDouble(v, settings.RewardedSeconds); }},
        {"rewardedskip", [&](const std::string& v) { return ReadDouble(v, settings.RewardedSkipSeconds); }},
        {"appopen", [&](const std::string& v) { return ReadDouble(v, settings.AppOpenSeconds); }},
        {"appopenskip", [&](const std::string& v) { return ReadDouble(v, settings.AppOpenSkipSeconds); }},
        {"autoclose", [&](const std::string& v) { return ReadDouble(v, settings.AutoCloseSeconds); }},
        {"seed",
         [&](const std::string& v)
         {
             double seed = 0.0;
             if (!ReadDouble(v, seed) || seed < 0.0)
             {
                 return false;
             }
             // The fraction is dropped, so 7.9 gives the seed 7.
             settings.Seed = static_cast<std::uint32_t>(seed);
             return true;
         }},
    };
    std::size_t start = 0;
    // The last piece sets start to size + 1, which ends the loop. An empty text or a trailing
    // comma yields an empty piece, which is skipped.
    while (start <= text.size())
    {
        std::size_t end = text.find(',', start);
        if (end == std::string_view::npos)
        {
            end = text.size();
        }
        const std::string piece = Trim(text.substr(start, end - start));
        start = end + 1;
        if (piece.empty())
        {
            continue;
        }
        const std::size_t equals = piece.find('=');
        const std::string key = Trim(piece.substr(0, equals));
        // A key without "=" gets an empty value, which both kinds of reader refuse, so a bare
        // "failload" is an error, not true.
        const std::string value =
            equals == std::string::npos ? std::string() : Trim(piece.substr(equals + 1));
        auto reader = readers.find(key);
        if (reader == readers.end())
        {
            if (error != nullptr)
            {
                *error = "unknown setting \"" + key + "\"";
            }
            return std::nullopt;
        }
        if (!reader->second(value))
        {
            if (error != nullptr)
            {
                *error = "setting \"" + key + "\" has the unreadable value \"" + value + "\"";
            }
            return std::nullopt;
        }
    }
    // Checked after the loop, so only the final value counts: "fill=2,fill=0.5" passes.
    if (settings.FillRate < 0.0 || settings.FillRate > 1.0)
    {
        if (error != nullptr)
        {
            *error = "fill must lie between 0 and 1";
        }
        return std::nullopt;
    }
    return settings;
}

TestAdSettings TestAdSettings::FromEnvironment()
{
    const char* text = std::getenv(ENVIRONMENT_VARIABLE);
    // Unset and empty both mean the defaults, without a log line.
    if (text == nullptr || *text == '\0')
    {
        return {};
    }
    std::string error;
    std::optional<TestAdSettings> settings = Parse(text, &error);
    if (!settings)
    {
        Log::Error(std::string("Test ads: ") + ENVIRONMENT_VARIABLE + " is ignored: " + error);
        return {};
    }
    return *settings;
}

} // namespace orbis
