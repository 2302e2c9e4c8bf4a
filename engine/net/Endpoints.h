#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The network addresses of the build, by name, set from configuration at start-up (the
// executable's options or a configuration text); game code asks for an address by name
// and never builds one from its data. Only absolute http and https addresses are taken.
class Endpoints {
public:
    // False, and logged, for an address that is not http or https.
    static bool Set(std::string name, std::string_view url);
    [[nodiscard]] static std::optional<std::string> Find(std::string_view name);
    // {"name": "https://...", ...}; false when the text is not such an object. Bad entries
    // are logged and skipped.
    static bool LoadJson(std::string_view json);
    static void Clear();

    // An absolute http or https address with a host.
    [[nodiscard]] static bool IsAllowedUrl(std::string_view url);
};

} // namespace engine
