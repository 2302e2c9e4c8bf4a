/*
 * Keeps one process-wide table of 32 layer names, which the lookups scan and the setters change in
 * place, so a rename affects later lookups but not masks already built.
 */
#include "engine/core/LayerMask.h"

#include "engine/core/EngineStats.h"

#include <array>

namespace engine {

namespace {

// Built on the first call, so it is ready even during static initialisation.
std::array<std::string, 32>& Names() {
    static std::array<std::string, 32> names = [] {
        std::array<std::string, 32> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}

} // namespace

int LayerMask::NameToLayer(std::string_view name) {
    EngineStats::CountNameLookup();
    const auto& names = Names();
    for (int i = 0; i < 32; ++i) {
        // Skipping unnamed slots makes an empty name give -1 instead of 3, the first free slot.
        if (!names[static_cast<std::size_t>(i)].empty() &&
            names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer > 31) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Unknown names add no bit; with the built-in names, {"Default", "UI"} gives 1 | 32 = 33.
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer >= 0 && layer < 32) {
        Names()[static_cast<std::size_t>(layer)] = std::move(name);
    }
}

void LayerMask::ResetNames() {
    auto& names = Names();
    // Clears custom names first; the list below must match the one in Names().
    names = {};
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
}

} // namespace engine
