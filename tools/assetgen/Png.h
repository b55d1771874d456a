#pragma once
// PNG pictures for the desktop: 8-bit RGBA, not interlaced. The image data
// is kept in stored (uncompressed) deflate blocks, which every PNG reader
// accepts; the desktop icons are small enough not to need compression.
#include <string>

#include "gfx/Surface.h"

namespace qr::assetgen {

// Pixels of the transparent key colour become fully transparent, every other
// pixel fully opaque.
std::string EncodePng(const Surface& picture, Pixel transparentKey);

}  // namespace qr::assetgen
