#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "gfx/Surface.h"

namespace qr::bmp {

// Windows bitmap files: reads 24- and 32-bit uncompressed and 8-bit
// palettised pictures, bottom-up or top-down; writes 24-bit bottom-up.
std::optional<Surface> Decode(std::string_view bytes);
std::optional<Surface> Load(const std::filesystem::path& path);
// The same into a surface the caller keeps, reusing its storage; false, and
// the surface untouched, when the picture cannot be read.
bool DecodeInto(std::string_view bytes, Surface& picture);
bool LoadInto(const std::filesystem::path& path, Surface& picture);

std::string Encode(const Surface& surface);
// Written through a temporary file, so a failed save leaves no broken picture.
bool Save(const std::filesystem::path& path, const Surface& surface);

}  // namespace qr::bmp
