/*
 * Hashes a name to the zlib CRC-32 of its bytes, so case matters, and counts each call in
 * EngineStats.
 */
#include "engine/anim/AnimatorHash.h"

#include "engine/core/EngineStats.h"

#include <zlib.h>

#include <cstdint>

namespace engine {

int NameHash(std::string_view name) {
    EngineStats::CountNameLookup();
    const auto crc = static_cast<std::uint32_t>(
        crc32(0L, reinterpret_cast<const Bytef*>(name.data()), static_cast<uInt>(name.size())));
    return static_cast<int>(crc);
}

} // namespace engine
