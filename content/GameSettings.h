#pragma once

#include <string>

namespace content {

// Values people tune without touching code, read from the text asset "Config/GameSettings".
struct GameSettings {
    std::string PrivacyPolicyUrl;

    // Read once; a missing or unreadable asset is logged and leaves the values empty.
    [[nodiscard]] static const GameSettings& Get();
};

} // namespace content
