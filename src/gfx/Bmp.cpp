/*
 * Decodes 8-, 24- and 32-bit BMP files into a Surface, and encodes a Surface as a 24-bit bottom-up
 * BMP. ReadHeader checks every field against the byte count before any pixel is read, so the
 * Reader's unchecked accessors only touch offsets that Has has approved. DecodeInto maps each file
 * row to its picture row, flipping bottom-up files. LoadInto adds file reading through a
 * per-thread buffer.
 */
#include "gfx/Bmp.h"

#include <array>
#include <cstdint>
#include <cstdlib>

#include "util/Bytes.h"
#include "util/Files.h"

namespace qr::bmp {

namespace {

// Pictures come from files a player can replace, so every field is checked
// before it is trusted and every read is bounded by the data actually there.

constexpr size_t kFileHeaderSize = 14;
constexpr size_t kInfoHeaderSize = 40;
constexpr uint32_t kUncompressed = 0;  // BI_RGB
constexpr uint32_t kBitFields = 3;     // BI_BITFIELDS
// Far beyond any picture of the game, small enough that a forged header
// cannot make us allocate gigabytes.
constexpr int64_t kMaxSide = 16384;
// Caps the area separately from the sides: a 16384 x 16384 header passes kMaxSide but not this
// 67,108,864-pixel cap.
constexpr int64_t kMaxPixels = 8192LL * 8192LL;

// Little-endian accessors over the raw bytes. They do no bounds checks of their own, so each read
// must fall inside a range that Has has confirmed.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    // Written as a subtraction, so that a huge offset plus count cannot overflow size_t.
    bool Has(size_t offset, size_t count) const { return offset <= bytes_.size() && count <= bytes_.size() - offset; }
    uint8_t U8(size_t offset) const { return static_cast<uint8_t>(bytes_[offset]); }
    uint16_t U16(size_t offset) const { return static_cast<uint16_t>(U8(offset) | (U8(offset + 1) << 8)); }
    uint32_t U32(size_t offset) const {
        return static_cast<uint32_t>(U8(offset)) | (static_cast<uint32_t>(U8(offset + 1)) << 8) |
               (static_cast<uint32_t>(U8(offset + 2)) << 16) | (static_cast<uint32_t>(U8(offset + 3)) << 24);
    }
    int32_t I32(size_t offset) const { return static_cast<int32_t>(U32(offset)); }
    size_t Size() const { return bytes_.size(); }

private:
    std::string_view bytes_;
};

struct Header {
    int64_t width = 0;
    int64_t height = 0;  // always positive here
    // Set when the stored height is negative, which means the file's first row is the picture's
    // top.
    bool topDown = false;
    int bitsPerPixel = 0;
    size_t pixelOffset = 0;
    size_t paletteOffset = 0;
    size_t paletteSize = 0;  // entries, 8-bit pictures only
};

size_t RowStride(int64_t width, int bitsPerPixel) {
    // Rows are padded to a multiple of four bytes. For example, width 3 at 24 bits is 72 bits, and
    // (72 + 31) / 32 * 4 = 12 bytes, 3 of them padding.
    return static_cast<size_t>((width * bitsPerPixel + 31) / 32 * 4);
}

// 32-bit pictures may declare their channel masks; only the usual layout is read.
// They follow the 40-byte header, inside a longer header or just after a short one.
bool HasStandardMasks(const Reader& in) {
    const size_t masks = kFileHeaderSize + kInfoHeaderSize;
    if (!in.Has(masks, 12)) return false;
    // These masks put red in byte 2, green in byte 1 and blue in byte 0, the same order as
    // uncompressed data, so the ordinary pixel reader applies.
    return in.U32(masks) == 0x00FF0000 && in.U32(masks + 4) == 0x0000FF00 && in.U32(masks + 8) == 0x000000FF;
}

std::optional<Header> ReadHeader(const Reader& in) {
    if (!in.Has(0, kFileHeaderSize + kInfoHeaderSize)) return std::nullopt;
    if (in.U8(0) != 'B' || in.U8(1) != 'M') return std::nullopt;
    const size_t infoSize = in.U32(kFileHeaderSize);
    // The whole declared info header must lie in the file before the palette after it is located,
    // which lets longer headers through intact.
    if (infoSize < kInfoHeaderSize || !in.Has(kFileHeaderSize, infoSize)) return std::nullopt;

    Header h;
    h.width = in.I32(kFileHeaderSize + 4);
    const int64_t rawHeight = in.I32(kFileHeaderSize + 8);
    h.topDown = rawHeight < 0;
    // Taken on a 64-bit copy, so INT32_MIN becomes 2147483648 rather than overflowing, and the
    // side check below rejects it.
    h.height = std::llabs(rawHeight);
    const int planes = in.U16(kFileHeaderSize + 12);
    h.bitsPerPixel = in.U16(kFileHeaderSize + 14);
    const uint32_t compression = in.U32(kFileHeaderSize + 16);
    const uint32_t coloursUsed = in.U32(kFileHeaderSize + 32);
    h.pixelOffset = in.U32(10);

    if (h.width <= 0 || h.height <= 0 || h.width > kMaxSide || h.height > kMaxSide) return std::nullopt;
    if (h.width * h.height > kMaxPixels || planes != 1) return std::nullopt;
    if (h.pixelOffset < kFileHeaderSize + infoSize) return std::nullopt;
    switch (h.bitsPerPixel) {
    case 8:
    case 24:
        if (compression != kUncompressed) return std::nullopt;
        break;
    case 32:
        if (compression != kUncompressed && !(compression == kBitFields && HasStandardMasks(in)))
            return std::nullopt;
        break;
    default:
        return std::nullopt;
    }
    if (h.bitsPerPixel == 8) {
        // A colour count of zero means a full 256-entry palette; any larger count is rejected.
        h.paletteSize = coloursUsed == 0 ? 256 : coloursUsed;
        if (h.paletteSize > 256) return std::nullopt;
        h.paletteOffset = kFileHeaderSize + infoSize;
        if (!in.Has(h.paletteOffset, h.paletteSize * 4)) return std::nullopt;
    }
    // The last row may lack its padding; everything before it must be whole.
    const size_t stride = RowStride(h.width, h.bitsPerPixel);
    // The bytes the last row needs without its padding. Height is at least one here, so height - 1
    // cannot underflow. For example, a 3 x 2 picture at 24 bits needs 12 + 9 = 21 bytes.
    const size_t lastRow = static_cast<size_t>(h.width) * static_cast<size_t>(h.bitsPerPixel / 8);
    if (!in.Has(h.pixelOffset, stride * static_cast<size_t>(h.height - 1) + lastRow)) return std::nullopt;
    return h;
}

Pixel ReadBgr(const Reader& in, size_t offset) { return Rgb(in.U8(offset + 2), in.U8(offset + 1), in.U8(offset)); }

}  // namespace

bool DecodeInto(std::string_view bytes, Surface& picture) {
    const Reader in(bytes);
    const std::optional<Header> header = ReadHeader(in);
    if (!header) return false;
    const Header& h = *header;

    std::array<Pixel, 256> palette{};  // indices beyond the stored colours read as black
    // paletteSize is zero except for 8-bit pictures, so nothing is read for the others; for 8-bit
    // pictures it is at most 256, which matches the array.
    for (size_t i = 0; i < h.paletteSize; ++i) palette[i] = ReadBgr(in, h.paletteOffset + 4 * i);

    picture.ResizeForOverwrite(static_cast<int>(h.width), static_cast<int>(h.height));
    const size_t stride = RowStride(h.width, h.bitsPerPixel);
    const size_t bytesPerPixel = static_cast<size_t>(h.bitsPerPixel / 8);
    for (int64_t fileRow = 0; fileRow < h.height; ++fileRow) {
        // Bottom-up files store the picture's last row first: fileRow 0 of a 100-row picture goes
        // to y 99.
        const int y = static_cast<int>(h.topDown ? fileRow : h.height - 1 - fileRow);
        const size_t rowStart = h.pixelOffset + static_cast<size_t>(fileRow) * stride;
        Pixel* out = picture.Row(y);
        for (int64_t x = 0; x < h.width; ++x) {
            const size_t at = rowStart + static_cast<size_t>(x) * bytesPerPixel;
            // For 32-bit pictures the fourth byte of each pixel is skipped.
            out[x] = h.bitsPerPixel == 8 ? palette[in.U8(at)] : ReadBgr(in, at);
        }
    }
    return true;
}

std::optional<Surface> Decode(std::string_view bytes) {
    Surface picture;
    if (!DecodeInto(bytes, picture)) return std::nullopt;
    return picture;
}

bool LoadInto(const std::filesystem::path& path, Surface& picture) {
    // One buffer per thread for the file's bytes, kept from picture to picture.
    thread_local std::string bytes;
    // The thread_local buffer lets repeated loads reuse one allocation; it holds the last file's
    // bytes until the next load on the same thread.
    return files::ReadInto(path, bytes) && DecodeInto(bytes, picture);
}

std::optional<Surface> Load(const std::filesystem::path& path) {
    Surface picture;
    if (!LoadInto(path, picture)) return std::nullopt;
    return picture;
}

// Writes the 14-byte file header, the 40-byte info header, and then the rows, each padded to a
// four-byte boundary.
std::string Encode(const Surface& surface) {
    const size_t stride = RowStride(surface.Width(), 24);
    const size_t pixelBytes = stride * static_cast<size_t>(surface.Height());
    const size_t headers = kFileHeaderSize + kInfoHeaderSize;
    constexpr uint32_t kPixelsPerMetre = 3780;  // 96 DPI

    std::string out;
    out.reserve(headers + pixelBytes);
    out += "BM";
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(headers + pixelBytes));
    bytes::AppendLittleEndian32(out, 0);  // reserved
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(headers));
    bytes::AppendLittleEndian32(out, kInfoHeaderSize);
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(surface.Width()));
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(surface.Height()));  // positive: bottom-up
    bytes::AppendLittleEndian16(out, 1);                                        // planes
    bytes::AppendLittleEndian16(out, 24);
    bytes::AppendLittleEndian32(out, kUncompressed);
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(pixelBytes));
    bytes::AppendLittleEndian32(out, kPixelsPerMetre);
    bytes::AppendLittleEndian32(out, kPixelsPerMetre);
    bytes::AppendLittleEndian32(out, 0);  // colours used
    bytes::AppendLittleEndian32(out, 0);  // important colours

    // Between 0 and 3 zero bytes are added to each row.
    const size_t padding = stride - static_cast<size_t>(surface.Width()) * 3;
    for (int y = surface.Height() - 1; y >= 0; --y) {
        const Pixel* row = surface.Row(y);
        for (int x = 0; x < surface.Width(); ++x) {
            out += static_cast<char>(BlueOf(row[x]));
            out += static_cast<char>(GreenOf(row[x]));
            out += static_cast<char>(RedOf(row[x]));
        }
        out.append(padding, '\0');
    }
    return out;
}

bool Save(const std::filesystem::path& path, const Surface& surface) {
    if (surface.Empty()) return false;  // a picture without pixels is no picture
    return files::WriteAtomic(path, Encode(surface));
}

}  // namespace qr::bmp
