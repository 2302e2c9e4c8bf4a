#pragma once

#include <string>
#include <string_view>

namespace engine {

// The system clipboard. Headless it is a text kept by the process; any thread.
class Clipboard {
public:
    [[nodiscard]] static std::string text();
    static void SetText(std::string_view text);
};

} // namespace engine
