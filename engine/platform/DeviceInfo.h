// What the game may know about the device: language, region, model, a stable identifier, network state.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orbis
{

// How the device reaches the network, as far as the system tells.
enum class NetworkReachability
{
    NotReachable,
    ReachableViaCarrier,
    ReachableViaLocalAreaNetwork,
};

// Device information read from the system (locale variables, uname, network interfaces) with overrides
// for tests.
class DeviceInfo final
{
public:
    static constexpr const char* DEVICE_ID_FILE = "device_id";
    // Region used when the locale names none.
    static constexpr const char* FALLBACK_REGION = "US";

    // The system language as a language name: "English", "ChineseSimplified", "ChineseTraditional",
    // "Japanese", ...; "Unknown" for a language without a name. Read from LC_ALL, LC_MESSAGES, LANG.
    static std::string SystemLanguageName();
    // The two-letter region of the locale ("US"), upper case; FALLBACK_REGION when the locale has none.
    static std::string RegionCode();
    // The locale text the two above read ("zh_TW.UTF-8"), after the override.
    static std::string LocaleText();
    // Uses the given locale text instead of the environment's; none goes back to the environment.
    static void SetLocaleOverride(std::optional<std::string> locale);

    // The language name of a locale text ("pt_BR.UTF-8" -> "Portuguese"); "C", "POSIX" and "" give "English".
    static std::string LanguageNameFromLocale(std::string_view locale);
    // The region of a locale text ("pt_BR.UTF-8" -> "BR"); none when it names no region.
    static std::optional<std::string> RegionFromLocale(std::string_view locale);

    // The device model, for example "Linux x86_64" (system name and machine; no host name).
    static std::string Model();
    // The operating system with its release, for example "Linux 6.1.0-18-amd64".
    static std::string OperatingSystem();

    // A stable identifier of this installation: 32 lower-case hexadecimal digits made from cryptographic
    // bytes the first time and kept in the data folder's file "device_id". A damaged file is replaced.
    static std::string UniqueIdentifier();

    // The network state: any interface other than loopback that is up and running counts (a mobile-data
    // interface as carrier); the override, when set, answers instead.
    static NetworkReachability InternetReachability();
    // True unless the network is not reachable.
    static bool IsNetReachable() { return InternetReachability() != NetworkReachability::NotReachable; }
    // Answers InternetReachability with the given state (tests); none goes back to the real check.
    static void SetReachabilityOverride(std::optional<NetworkReachability> reachability);
};

} // namespace orbis
