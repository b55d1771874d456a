/*
 * Tests the generator's PNG writer with a strict reader of its own, DecodeStoredPng. The reader
 * walks the chunks, joins the IDAT data and unpacks the stored deflate blocks. It rejects anything
 * outside the writer's one form, returning nullopt on any bad length, CRC, header or checksum. The
 * tests encode pictures with and without a key colour and compare every pixel and alpha. They also
 * check that the built screenshots match their tutorial pictures, and that each desktop icon is
 * the window icon scaled by a whole factor.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "Assets.h"
#include "Png.h"
#include "gfx/Bmp.h"
#include "presentation/SheetFiles.h"
#include "util/Files.h"

namespace qr {
namespace {

// A reader for exactly what the writer promises (8-bit RGBA, stored deflate
// blocks, no filtering), written from the file format's rules and checking
// every length, CRC and checksum on the way.
struct Rgba {
    int width = 0, height = 0;
    std::string pixels;  // 4 bytes a pixel, row after row
    uint8_t Alpha(int x, int y) const { return static_cast<uint8_t>(pixels[(y * width + x) * 4 + 3]); }
    Pixel Colour(int x, int y) const {
        const size_t at = (static_cast<size_t>(y) * width + x) * 4;
        return Rgb(static_cast<uint8_t>(pixels[at]), static_cast<uint8_t>(pixels[at + 1]), static_cast<uint8_t>(pixels[at + 2]));
    }
};

// Reads four bytes, most significant first; the caller makes sure at + 4 lies within s.
uint32_t BigEndian32(std::string_view s, size_t at) {
    uint32_t v = 0;
    for (size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

// The CRC-32 of PNG's chunks, from a table of each byte's remainder made bit
// by bit.
uint32_t Crc32(std::string_view bytes) {
    // Built once on first use: each byte value is shifted right eight times, XORing in the
    // polynomial whenever the low bit falls out. 0u - (c & 1) is all ones or all zeros and serves
    // as that mask.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> remainders{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
            remainders[n] = c;
        }
        return remainders;
    }();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = (crc >> 8) ^ table[(crc ^ static_cast<uint8_t>(ch)) & 0xFFu];
    return ~crc;
}

std::optional<Rgba> DecodeStoredPng(std::string_view png, int* storedBlocks = nullptr) {
    if (png.substr(0, 8) != std::string_view("\x89PNG\r\n\x1a\n", 8)) return std::nullopt;
    Rgba image;
    std::string zlib;
    bool ended = false;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC taken over type and
    // data, so 12 bytes besides the data. Chunks of other types are only CRC-checked and skipped.
    for (size_t at = 8; at < png.size() && !ended;) {
        if (at + 12 > png.size()) return std::nullopt;
        const uint32_t length = BigEndian32(png, at);
        if (at + 12 + length > png.size()) return std::nullopt;
        const std::string_view type = png.substr(at + 4, 4), data = png.substr(at + 8, length);
        if (Crc32(png.substr(at + 4, 4 + length)) != BigEndian32(png, at + 8 + length)) return std::nullopt;
        if (type == "IHDR") {
            image.width = static_cast<int>(BigEndian32(data, 0));
            image.height = static_cast<int>(BigEndian32(data, 4));
            if (data.substr(8) != std::string_view("\x08\x06\x00\x00\x00", 5)) return std::nullopt;
        } else if (type == "IDAT") {
            zlib.append(data);
        } else if (type == "IEND") {
            // IEND counts as the end only if nothing follows it; trailing bytes leave ended false
            // and the file is rejected.
            ended = at + 12 + length == png.size();
        }
        at += 12 + length;
    }
    // The zlib stream needs its 2-byte header and 4-byte Adler-32 at least, and by the zlib rules
    // the header read big-endian must divide by 31.
    if (!ended || zlib.size() < 6 || ((static_cast<uint8_t>(zlib[0]) << 8) | static_cast<uint8_t>(zlib[1])) % 31 != 0)
        return std::nullopt;
    std::string raw;
    int blocks = 0;
    for (size_t at = 2;; ++blocks) {
        // Bit 0 of the block's first byte marks the last block, and the two bits above it must be
        // zero for a stored block. LEN and NLEN follow little-endian, and NLEN must be LEN's
        // complement.
        if (at + 5 > zlib.size() || (zlib[at] & 0x06) != 0) return std::nullopt;  // stored blocks only
        const bool last = zlib[at] & 1;
        const uint32_t len = static_cast<uint8_t>(zlib[at + 1]) | (static_cast<uint8_t>(zlib[at + 2]) << 8);
        const uint32_t nlen = static_cast<uint8_t>(zlib[at + 3]) | (static_cast<uint8_t>(zlib[at + 4]) << 8);
        if ((len ^ nlen) != 0xFFFF || at + 5 + len > zlib.size()) return std::nullopt;
        raw.append(zlib.substr(at + 5, len));
        at += 5 + len;
        if (last) {
            // Exactly four bytes, the big-endian Adler-32 of all the raw bytes, must follow the
            // last block.
            if (at + 4 != zlib.size()) return std::nullopt;
            uint32_t a = 1, b = 0;
            for (const char ch : raw) a = (a + static_cast<uint8_t>(ch)) % 65521, b = (b + a) % 65521;
            if (BigEndian32(zlib, at) != ((b << 16) | a)) return std::nullopt;
            break;
        }
    }
    // The loop breaks before counting the last block, hence the + 1.
    if (storedBlocks) *storedBlocks = blocks + 1;
    // Each row is one filter byte, which must be 0, then 4 bytes a pixel: a width of 200 gives 801
    // bytes a row.
    const size_t rowBytes = 1 + 4 * static_cast<size_t>(image.width);
    if (raw.size() != rowBytes * image.height) return std::nullopt;
    for (int y = 0; y < image.height; ++y) {
        if (raw[y * rowBytes] != 0) return std::nullopt;
        image.pixels.append(raw.substr(y * rowBytes + 1, rowBytes - 1));
    }
    return image;
}

// A stored block's LEN has 16 bits, so it holds at most 65535 bytes; 100 rows of 801 bytes make
// 80100, which takes two blocks.
TEST(Png, KeepsEveryPixelAndMakesTheKeyColourClear) {
    // 200 x 100 RGBA is more than one stored block holds.
    Surface picture(200, 100);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) picture.SetPixel(x, y, Rgb(x, y * 2, (x + y) & 0xFF));
    const Pixel key = sheetfiles::kKeyColour;
    picture.SetPixel(0, 0, key);
    picture.SetPixel(199, 99, key);

    int blocks = 0;
    const auto image = DecodeStoredPng(assetgen::EncodePng(picture, key), &blocks);
    ASSERT_TRUE(image);
    EXPECT_EQ(blocks, 2);
    ASSERT_EQ(image->width, 200);
    ASSERT_EQ(image->height, 100);
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const bool clear = picture.Get(x, y) == key;
            // Key-coloured pixels need only alpha 0; their colour is not compared.
            ASSERT_EQ(image->Alpha(x, y), clear ? 0 : 255) << x << "," << y;
            if (!clear) {
                ASSERT_EQ(image->Colour(x, y), picture.Get(x, y)) << x << "," << y;
            }
        }
}

TEST(Png, WithoutAKeyColourEveryPixelIsOpaqueAndKept) {
    // A screenshot: the colour that is a key elsewhere is just a colour here.
    Surface picture(2, 1, kWhite);
    picture.SetPixel(1, 0, sheetfiles::kKeyColour);
    const auto image = DecodeStoredPng(assetgen::EncodePng(picture));
    ASSERT_TRUE(image);
    for (int x = 0; x < 2; ++x) {
        EXPECT_EQ(image->Alpha(x, 0), 255) << x;
        EXPECT_EQ(image->Colour(x, 0), picture.Get(x, 0)) << x;
    }
}

TEST(Png, AOnePixelPictureIsComplete) {
    const auto image = DecodeStoredPng(assetgen::EncodePng(Surface(1, 1, kWhite), sheetfiles::kKeyColour));
    ASSERT_TRUE(image);
    EXPECT_EQ(image->Colour(0, 0), kWhite);
    EXPECT_EQ(image->Alpha(0, 0), 255);
}

#if defined(QR_DATA_DIR) && defined(QR_BUILD_DIR)
// In Japanese, and in English under en/ beside the English tutorial's pictures.
TEST(Screenshots, EachIsItsTutorialPictureOfTheGameAsAnOpaquePng) {
    const std::filesystem::path build = QR_BUILD_DIR, data = QR_DATA_DIR;
    constexpr std::pair<const char*, const char*> kScreenshots[] = {
        {"title", "T_2_01"}, {"race-card", "T_2_07"}, {"race", "T_2_08"}, {"data-room", "T_2_12"}};
    // The empty language puts the Japanese screenshots straight under screenshots/ and their
    // pictures straight under the Data directory. Each pixel must be opaque and equal to the
    // picture's.
    for (const std::filesystem::path language : {"", "en"}) {
        for (const auto& [screenshot, picture] : kScreenshots) {
            SCOPED_TRACE(language / screenshot);
            const auto png = files::ReadAll(build / "screenshots" / language / (std::string(screenshot) + ".png"));
            ASSERT_TRUE(png);
            const auto image = DecodeStoredPng(*png);
            const auto shown = bmp::Load(data / language / (std::string(picture) + ".dat"));
            ASSERT_TRUE(image && shown);
            ASSERT_EQ(image->width, shown->Width());
            ASSERT_EQ(image->height, shown->Height());
            for (int y = 0; y < image->height; ++y) {
                const Pixel* row = shown->Row(y);
                for (int x = 0; x < image->width; ++x)
                    if (image->Alpha(x, y) != 255 || image->Colour(x, y) != row[x]) {
                        FAIL() << "at " << x << "," << y << ": alpha " << int{image->Alpha(x, y)} << ", colour "
                               << std::hex << image->Colour(x, y) << " where the picture has " << row[x];
                    }
            }
        }
    }
}
#endif

#ifdef QR_DATA_DIR
TEST(DesktopIcons, EverySizeIsTheWindowIconScaledByAWholeFactor) {
    const auto loaded = bmp::Load(std::filesystem::path(QR_DATA_DIR) / sheetfiles::kIconPicture);
    ASSERT_TRUE(loaded);
    const Surface& icon = *loaded;
    const auto files = assetgen::GenerateIcons(QR_ASSETGEN_SOURCE_DIR);
    const auto sizes = assetgen::IconSizes();
    ASSERT_EQ(files.size(), sizes.size());
    std::set<int> seen;
    for (size_t i = 0; i < files.size(); ++i) {
        const int size = sizes[i];
        SCOPED_TRACE(files[i].name);
        // The factor comes from the icon's width alone, and each size must be a whole multiple of
        // it and appear only once.
        EXPECT_EQ(size % icon.Width(), 0);
        EXPECT_TRUE(seen.insert(size).second);
        EXPECT_EQ(files[i].name, std::to_string(size) + "x" + std::to_string(size) + "/apps/" QR_APP_ID ".png");
        const auto image = DecodeStoredPng(files[i].bytes);
        ASSERT_TRUE(image);
        ASSERT_EQ(image->width, size);
        ASSERT_EQ(image->height, size);
        const int factor = size / icon.Width();
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                // Nearest-neighbour scaling: at factor 2, the output pixels (0..1, 0..1) all come
                // from icon pixel (0, 0), and a key-coloured source must become fully clear.
                const Pixel source = icon.Get(x / factor, y / factor);
                const bool clear = source == sheetfiles::kKeyColour;
                ASSERT_EQ(image->Alpha(x, y), clear ? 0 : 255) << x << "," << y;
                if (!clear) {
                    ASSERT_EQ(image->Colour(x, y), source) << x << "," << y;
                }
            }
    }
    // The corners are see-through, the centre is not: the badge has its rounded shape.
    EXPECT_EQ(icon.Get(0, 0), sheetfiles::kKeyColour);
    EXPECT_NE(icon.Get(16, 16), sheetfiles::kKeyColour);
}
#endif

}  // namespace
}  // namespace qr
