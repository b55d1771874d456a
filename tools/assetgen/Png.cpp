#include "Png.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

#include "util/Bytes.h"

namespace qr::assetgen {

namespace {

// A stored deflate block holds at most this many bytes.
constexpr size_t kStoredBlockMax = 65535;

uint32_t Crc32(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = table[(crc ^ static_cast<uint8_t>(ch)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t Adler32(std::string_view bytes) {
    uint32_t a = 1, b = 0;
    for (const char ch : bytes) {
        a = (a + static_cast<uint8_t>(ch)) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

// Length, type, data and the CRC of type and data.
void PutChunk(std::string& out, std::string_view type, std::string_view data) {
    bytes::AppendBigEndian32(out, static_cast<uint32_t>(data.size()));
    const std::string typed = std::string(type) + std::string(data);
    out += typed;
    bytes::AppendBigEndian32(out, Crc32(typed));
}

// A zlib stream of stored blocks: no compression, but a valid one.
std::string ZlibStored(std::string_view raw) {
    std::string out;
    out += static_cast<char>(0x78);  // deflate, 32 KiB window
    out += static_cast<char>(0x01);  // no preset dictionary; makes the header a multiple of 31
    size_t at = 0;
    do {
        const size_t length = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + length == raw.size();
        out += static_cast<char>(last ? 1 : 0);  // BFINAL, BTYPE 00 (stored)
        bytes::AppendLittleEndian16(out, static_cast<uint32_t>(length));
        bytes::AppendLittleEndian16(out, static_cast<uint32_t>(~length & 0xFFFF));
        out.append(raw.substr(at, length));
        at += length;
    } while (at < raw.size());
    bytes::AppendBigEndian32(out, Adler32(raw));
    return out;
}

// Every row behind filter type 0 (none), as RGBA.
std::string Scanlines(const Surface& picture, std::optional<Pixel> transparentKey) {
    std::string raw;
    raw.reserve(static_cast<size_t>(picture.Height()) * (1 + 4 * static_cast<size_t>(picture.Width())));
    for (int y = 0; y < picture.Height(); ++y) {
        raw += '\0';
        for (int x = 0; x < picture.Width(); ++x) {
            const Pixel p = picture.Get(x, y);
            const bool clear = p == transparentKey;
            raw += static_cast<char>(clear ? 0 : RedOf(p));
            raw += static_cast<char>(clear ? 0 : GreenOf(p));
            raw += static_cast<char>(clear ? 0 : BlueOf(p));
            raw += static_cast<char>(clear ? 0 : 0xFF);
        }
    }
    return raw;
}

}  // namespace

std::string EncodePng(const Surface& picture, std::optional<Pixel> transparentKey) {
    std::string png = "\x89PNG\r\n\x1a\n";
    std::string header;
    bytes::AppendBigEndian32(header, static_cast<uint32_t>(picture.Width()));
    bytes::AppendBigEndian32(header, static_cast<uint32_t>(picture.Height()));
    header += static_cast<char>(8);  // bits per sample
    header += static_cast<char>(6);  // RGBA
    header += std::string(3, '\0');  // deflate, adaptive filtering, not interlaced
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", ZlibStored(Scanlines(picture, transparentKey)));
    PutChunk(png, "IEND", "");
    return png;
}

}  // namespace qr::assetgen
