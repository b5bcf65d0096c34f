#pragma once
// LayerMask: names of the 32 physics layers and masks built from them. Content registers the
// names it uses; layer 0 is "Default".
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace td {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    static constexpr uint32_t kEverything = 0xffffffffu;

    /// Gives `layer` (0-31) a name; an empty name clears it. Returns false for a bad layer.
    static bool SetLayerName(int layer, std::string_view name);
    /// The layer with this name, or -1.
    static int NameToLayer(std::string_view name);
    /// The name of a layer, "" when unnamed or out of range.
    static const std::string& LayerToName(int layer);
    /// Mask with the bits of the named layers; unknown names add nothing.
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    template <class... Names> static uint32_t GetMask(Names... names) {
        return GetMask({std::string_view(names)...});
    }
    /// Forgets every name but "Default" (tests).
    static void Reset();
};

} // namespace td
