/*
 * Describes the device from the locale variables, uname and the network interface list, and keeps
 * one identifier in a file of the data folder. Locale text runs from LocaleText through
 * SplitLocale to a language name or a region. The two overrides and the cached identifier share
 * one state behind a mutex. Without an override, the locale and the network state are read afresh
 * on each call, so changes show at once.
 */
#include "engine/platform/DeviceInfo.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ifaddrs.h>
#include <mutex>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/utsname.h>
#include <vector>

#include "engine/log/Log.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Platform.h"
#include "engine/random/Random.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebDevice.h"
#endif

namespace orbis
{

namespace
{
// Sizes both new identifiers and the check of stored ones (16 bytes are 32 digits). With another
// value, identifiers already on disk would count as damaged and be replaced.
constexpr std::size_t DEVICE_ID_BYTES = 16;

struct DeviceState
{
    // Guards the fields below. It is not recursive, so code that holds it must not call a function
    // that locks it again, such as LocaleText.
    std::mutex Mutex;
    // Unset means "ask the environment". An override with empty text still counts as set and leads
    // to "English".
    std::optional<std::string> Locale;
    std::optional<NetworkReachability> Reachability;
    std::string IdFolder; // the data folder the cached identifier belongs to
    std::string Id;
};

// Built on first use, so it is ready even for a call made while other static objects are being
// constructed.
DeviceState& State()
{
    static DeviceState state;
    return state;
}

std::string Lower(std::string_view text)
{
    std::string out(text);
    // std::tolower is undefined for negative values other than EOF, so the lambda takes bytes
    // above 127 as unsigned char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

std::string Upper(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return out;
}

// Empty text needs its own test, because std::all_of answers true for an empty range.
bool AllLetters(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c) != 0; });
}

bool AllDigits(std::string_view text)
{
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

// The parts of a locale text: language, script and region ("zh_Hant_TW.UTF-8@x" -> zh, hant, TW).
struct LocaleParts
{
    std::string Language;
    std::string Script;
    std::string Region;
};

LocaleParts SplitLocale(std::string_view locale)
{
    // Cuts off the encoding and the modifier. If there is neither, the position is npos and substr
    // keeps the whole text.
    std::size_t end = locale.find_first_of(".@");
    std::string_view body = locale.substr(0, end);
    std::vector<std::string_view> parts;
    // Both separators count, so "zh-Hant-TW" splits like "zh_Hant_TW". A doubled separator yields
    // an empty part, which fits neither shape tested below and is skipped.
    while (!body.empty())
    {
        std::size_t separator = body.find_first_of("_-");
        parts.push_back(body.substr(0, separator));
        // The npos case ends the loop: npos + 1 would wrap to 0 and the last part would be read
        // again for ever.
        body = separator == std::string_view::npos ? std::string_view() : body.substr(separator + 1);
    }
    LocaleParts result;
    if (parts.empty())
    {
        return result;
    }
    result.Language = Lower(parts[0]);
    for (std::size_t i = 1; i < parts.size(); ++i)
    {
        std::string_view part = parts[i];
        // Parts after the language are told apart by shape, not by position: four letters are a
        // script, two letters or three digits a region ("es_419" gives "419"). Other parts are
        // ignored, and a later match replaces an earlier one.
        if (part.size() == 4 && AllLetters(part))
        {
            result.Script = Lower(part);
        }
        else if ((part.size() == 2 && AllLetters(part)) || (part.size() == 3 && AllDigits(part)))
        {
            result.Region = Upper(part);
        }
    }
    return result;
}

struct LanguageName
{
    const char* Code;
    const char* Name;
};

// ISO 639 codes and the platform's language names.
constexpr LanguageName LANGUAGES[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hu", "Hungarian"},     {"is", "Icelandic"},
    {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},    {"nb", "Norwegian"},
    {"nn", "Norwegian"},     {"no", "Norwegian"},     {"pl", "Polish"},        {"pt", "Portuguese"},
    {"ro", "Romanian"},      {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},        {"sl", "Slovenian"},
    {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},          {"tr", "Turkish"},
    {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"hi", "Hindi"},
};

// Accepts just the form NewId writes; upper-case digits are refused too.
bool IsHexId(std::string_view text)
{
    return text.size() == DEVICE_ID_BYTES * 2 &&
           std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string NewId()
{
    static constexpr char HEX[] = "0123456789abcdef";
    std::string id;
    // Each byte gives two digits, the high half first: 0x3f becomes "3f".
    for (std::uint8_t byte : Random::CryptoBytes(DEVICE_ID_BYTES))
    {
        id += HEX[byte >> 4];
        id += HEX[byte & 0x0f];
    }
    return id;
}

#ifdef __EMSCRIPTEN__
// In the browser there is no interface list; the browser says whether it is online.
NetworkReachability CheckInterfaces()
{
    return WebDevice::IsOnline() ? NetworkReachability::ReachableViaLocalAreaNetwork : NetworkReachability::NotReachable;
}
#else
bool IsCarrierInterface(std::string_view name)
{
    // Compares beginnings, since the system appends a number: "rmnet0" and "ppp0" match. substr
    // stops at the end of a shorter name, which then simply differs.
    for (std::string_view prefix : {"wwan", "rmnet", "ppp", "ccmni", "pdp"})
    {
        if (name.substr(0, prefix.size()) == prefix)
        {
            return true;
        }
    }
    return false;
}

NetworkReachability CheckInterfaces()
{
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0)
    {
        return NetworkReachability::NotReachable;
    }
    bool carrier = false;
    bool local = false;
    // An interface is listed once per address. The loop only sets flags, so repeated entries do no
    // harm.
    for (ifaddrs* entry = list; entry != nullptr; entry = entry->ifa_next)
    {
        // getifaddrs may list an interface without an address; reading its family would
        // dereference null.
        if (entry->ifa_addr == nullptr)
        {
            continue;
        }
        int family = entry->ifa_addr->sa_family;
        unsigned flags = entry->ifa_flags;
        bool usable = (flags & IFF_UP) != 0 && (flags & IFF_RUNNING) != 0 && (flags & IFF_LOOPBACK) == 0;
        // Keeping only IPv4 and IPv6 entries means that an interface that is up but has no IP
        // address does not count as a connection.
        if (!usable || (family != AF_INET && family != AF_INET6))
        {
            continue;
        }
        if (IsCarrierInterface(entry->ifa_name))
        {
            carrier = true;
        }
        else
        {
            local = true;
        }
    }
    freeifaddrs(list);
    // With both kinds up, the local network wins over the carrier.
    if (local)
    {
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    }
    return carrier ? NetworkReachability::ReachableViaCarrier : NetworkReachability::NotReachable;
}
#endif
} // namespace

std::string DeviceInfo::LocaleText()
{
    {
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        if (state.Locale)
        {
            return *state.Locale;
        }
    }
    // The order is the POSIX precedence for messages. A variable that is set but empty is passed
    // over, so LC_ALL="" still lets LANG decide.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
    {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0')
        {
            return value;
        }
    }
    return {};
}

void DeviceInfo::SetLocaleOverride(std::optional<std::string> locale)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Locale = std::move(locale);
}

std::string DeviceInfo::LanguageNameFromLocale(std::string_view locale)
{
    LocaleParts parts = SplitLocale(locale);
    // "C.UTF-8" arrives here as "c", because SplitLocale has removed the encoding and lowered the
    // case.
    if (parts.Language.empty() || parts.Language == "c" || parts.Language == "posix")
    {
        return "English";
    }
    if (parts.Language == "zh")
    {
        if (parts.Script == "hant")
        {
            return "ChineseTraditional";
        }
        // The region decides only when no script is given: "zh_TW" is traditional, while
        // "zh_Hans_TW" and plain "zh" fall through to simplified.
        if (parts.Script.empty() && (parts.Region == "TW" || parts.Region == "HK" || parts.Region == "MO"))
        {
            return "ChineseTraditional";
        }
        return "ChineseSimplified";
    }
    for (const auto& language : LANGUAGES)
    {
        if (parts.Language == language.Code)
        {
            return language.Name;
        }
    }
    return "Unknown";
}

std::optional<std::string> DeviceInfo::RegionFromLocale(std::string_view locale)
{
    LocaleParts parts = SplitLocale(locale);
    if (parts.Region.empty())
    {
        return std::nullopt;
    }
    return parts.Region;
}

std::string DeviceInfo::SystemLanguageName()
{
    return LanguageNameFromLocale(LocaleText());
}

std::string DeviceInfo::RegionCode()
{
    return RegionFromLocale(LocaleText()).value_or(FALLBACK_REGION);
}

std::string DeviceInfo::Model()
{
    utsname names{};
    if (uname(&names) != 0)
    {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.machine;
}

std::string DeviceInfo::OperatingSystem()
{
    utsname names{};
    if (uname(&names) != 0)
    {
        return "Linux";
    }
    return std::string(names.sysname) + " " + names.release;
}

// The mutex stays locked through the read, the creation and the write, so two threads asking for
// the first time cannot end up with different identifiers. The cache is valid for one data folder;
// after a change of folder the file there is consulted.
std::string DeviceInfo::UniqueIdentifier()
{
    std::string folder = Platform::PersistentDataPath();
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    if (!state.Id.empty() && state.IdFolder == folder)
    {
        return state.Id;
    }
    std::string path = folder + "/" + DEVICE_ID_FILE;
    if (auto text = FileSystem::ReadFile(path))
    {
        std::string_view id = *text;
        // Trailing white space, such as a newline added by a text editor, does not make the file
        // damaged.
        while (!id.empty() && std::isspace(static_cast<unsigned char>(id.back())))
        {
            id.remove_suffix(1);
        }
        if (IsHexId(id))
        {
            state.Id = std::string(id);
            state.IdFolder = folder;
            return state.Id;
        }
        Log::Warning("Device identifier file '" + path + "' is damaged; a new identifier replaces it");
    }
    // Kept for this run even if it cannot be written (the write failure is logged).
    state.Id = NewId();
    state.IdFolder = folder;
    FileSystem::WriteFileAtomic(path, state.Id);
    return state.Id;
}

NetworkReachability DeviceInfo::InternetReachability()
{
    {
        // The lock covers only the look at the override; the system query below runs without it.
        auto& state = State();
        std::lock_guard lock(state.Mutex);
        if (state.Reachability)
        {
            return *state.Reachability;
        }
    }
    return CheckInterfaces();
}

void DeviceInfo::SetReachabilityOverride(std::optional<NetworkReachability> reachability)
{
    auto& state = State();
    std::lock_guard lock(state.Mutex);
    state.Reachability = reachability;
}

} // namespace orbis
