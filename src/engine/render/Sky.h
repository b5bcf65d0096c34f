#pragma once
// Sky: the game's nine sky backgrounds, procedural gradients with sun, stars and clouds.
//   0 clear day      1 sunset        2 night         3 dusk          4 overcast
//   5 desert haze    6 dawn          7 storm         8 arctic
// Each also carries the ambient light and fog colour that suit it.
#include "engine/render/Material.h"

#include <memory>

namespace td {

class Sky {
public:
    static constexpr int kCount = 9;
    /// The shared material of sky `index` (0..8); null for any other index.
    static std::shared_ptr<Material> Get(int index);
    /// Display name of sky `index` ("" outside 0..8).
    static const char* Name(int index);
};

} // namespace td
