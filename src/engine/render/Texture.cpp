/*
 * Decodes into a temporary and passes it to SetImage, so a broken file neither alters the texture
 * nor bumps its version.
 */
#include "engine/render/Texture.h"

#include "engine/core/Log.h"

namespace td {

bool Texture::LoadImage(std::string_view pngBytes) {
    std::string why;
    PixelImage decoded;
    if (!decoded.DecodePng(pngBytes, &why)) {
        Log::Warn("render", "texture image cannot be decoded: " + why);
        return false;
    }
    SetImage(std::move(decoded));
    return true;
}

} // namespace td
