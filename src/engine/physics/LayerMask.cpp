/*
 * Keeps one program-wide table of layer names, built on first use, and turns names into layer
 * numbers or bit masks by searching it from layer 0 up. If two layers share a name, the lower one
 * is found.
 */
#include "engine/physics/LayerMask.h"

#include <array>

namespace td {

namespace {
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        return n;
    }();
    return names;
}
} // namespace

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) return false;
    Names()[size_t(layer)] = std::string(name);
    return true;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty query would otherwise match the first of
    // them.
    if (name.empty()) return -1;
    for (int i = 0; i < kLayerCount; ++i)
        if (Names()[size_t(i)] == name) return i;
    return -1;
}

const std::string& LayerMask::LayerToName(int layer) {
    static const std::string empty;
    if (layer < 0 || layer >= kLayerCount) return empty;
    return Names()[size_t(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        // Names on layers 0 and 3 give 1 | 8 = 9.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

void LayerMask::Reset() {
    for (auto& n : Names()) n.clear();
    Names()[0] = "Default";
}

} // namespace td
