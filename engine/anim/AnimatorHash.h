#pragma once

#include <string_view>

namespace engine {

// The engine's name hash (CRC-32 of the text, read as a signed int); Animator::StringToHash.
[[nodiscard]] int NameHash(std::string_view name);

} // namespace engine
