#pragma once
#include <cstdint>
#include <string>

// Whole numbers appended as bytes, for the binary files the game and its
// tools write: little-endian for the Windows formats (bitmaps, waves, the
// deflate block lengths), big-endian for MIDI and PNG.
namespace qr::bytes {

inline void AppendLittleEndian16(std::string& out, uint32_t value) {
    out += static_cast<char>(value & 0xFF);
    out += static_cast<char>((value >> 8) & 0xFF);
}

inline void AppendLittleEndian32(std::string& out, uint32_t value) {
    AppendLittleEndian16(out, value & 0xFFFF);
    AppendLittleEndian16(out, value >> 16);
}

inline void AppendBigEndian16(std::string& out, uint32_t value) {
    out += static_cast<char>((value >> 8) & 0xFF);
    out += static_cast<char>(value & 0xFF);
}

inline void AppendBigEndian32(std::string& out, uint32_t value) {
    AppendBigEndian16(out, value >> 16);
    AppendBigEndian16(out, value & 0xFFFF);
}

}  // namespace qr::bytes
