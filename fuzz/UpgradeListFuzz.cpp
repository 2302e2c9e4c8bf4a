// Feeds arbitrary text to the upgrade table reader. Broken invariants abort:
// - a table is built only from an object, and only of known stats with six finite values;
// - every level of every entry reads a finite value.

#include "engine/core/Log.h"
#include "game/characters/StatsManager.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using Game::Character::Stats::StatsList;
using Game::Character::Stats::UpgradeList;

void Check(bool holds) {
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::AddSink([](const engine::LogEntry&) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto list = UpgradeList::FromJson(text);
    if (!list) {
        return 0;
    }
    for (int i = 0; i < list->Count(); ++i) {
        auto& entry = (*list)[i];
        Check(entry.stat != StatsList::none);
        Check(entry.values.size() == 6);
        for (int level = -1; level <= 7; ++level) {
            entry.SpentPoints = level;
            Check(std::isfinite(entry.ActualValue()));
        }
    }
    return 0;
}
