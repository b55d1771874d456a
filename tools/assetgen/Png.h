#pragma once
// PNG pictures for the desktop: 8-bit RGBA, not interlaced. The image data
// is kept in stored (uncompressed) deflate blocks, which every PNG reader
// accepts; the desktop icons are small enough not to need compression.
#include <optional>
#include <string>

#include "gfx/Surface.h"

namespace qr::assetgen {

// Pixels of the transparent key colour, when one is given, become fully
// transparent, every other pixel fully opaque.
std::string EncodePng(const Surface& picture, std::optional<Pixel> transparentKey = std::nullopt);

}  // namespace qr::assetgen
