/*
 * Tests for the BMP reader and writer. bmp::Encode writes 24-bit bottom-up files with a 40-byte
 * info header, and bmp::Decode returns an empty optional for anything it cannot read fully. Decode
 * is fed encoded surfaces, files built byte by byte with MakeBmp (8-bit palettes, 32-bit,
 * top-down, channel masks), and headers damaged one field at a time or at random. Save, Load and
 * LoadInto are checked through real files in the test temporary folder.
 */
#include "gfx/Bmp.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>

#include "util/Files.h"
#include "util/Rng.h"

namespace qr {
namespace {

// Channels vary with both x and y, so a swapped row, column or channel order makes the decoded
// surface differ.
Surface Colourful(int width, int height) {
    Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.SetPixel(x, y, Rgb(x * 40 + 3, y * 50 + 7, (x * 31 + y * 17) & 0xFF));
    return s;
}

// Reads a little-endian 32-bit value; for example, bytes 36 00 00 00 give 54.
uint32_t U32At(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) value = (value << 8) | static_cast<uint8_t>(bytes[offset + i]);
    return value;
}

// Writes value little-endian, least significant byte first, matching the BMP header layout.
void PutU32At(std::string& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

void PutU16At(std::string& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<char>(value & 0xFF);
    bytes[offset + 1] = static_cast<char>(value >> 8);
}

// A hand-made file: 40-byte header, optional palette, rows as given (already
// in file order and padded).
std::string MakeBmp(int width, int height, int bits, const std::string& palette, const std::string& rows,
                    uint32_t compression = 0) {
    // 54 bytes is the 14-byte file header followed by the 40-byte info header. The pixel data
    // offset at 10 points just past the palette or masks.
    std::string out(54, '\0');
    out[0] = 'B';
    out[1] = 'M';
    PutU32At(out, 2, static_cast<uint32_t>(54 + palette.size() + rows.size()));
    PutU32At(out, 10, static_cast<uint32_t>(54 + palette.size()));
    PutU32At(out, 14, 40);
    PutU32At(out, 18, static_cast<uint32_t>(width));
    PutU32At(out, 22, static_cast<uint32_t>(height));
    PutU16At(out, 26, 1);
    PutU16At(out, 28, static_cast<uint16_t>(bits));
    PutU32At(out, 30, compression);
    // Palette entries are four bytes (B, G, R, unused), so the colours-used field is the palette
    // byte count divided by 4.
    PutU32At(out, 46, static_cast<uint32_t>(palette.size() / 4));
    return out + palette + rows;
}

// A 24-bit row of 3 * width bytes is padded to a multiple of 4. Widths 1 to 4 need 1, 2, 3 and 0
// padding bytes, so every amount of padding is covered.
TEST(BmpTest, RoundTripKeepsEveryPixelForEveryRowPadding) {
    for (int width = 1; width <= 6; ++width) {
        const Surface original = Colourful(width, 3);
        const std::optional<Surface> decoded = bmp::Decode(bmp::Encode(original));
        ASSERT_TRUE(decoded) << width;
        EXPECT_EQ(*decoded, original) << width;
    }
}

TEST(BmpTest, EncodesTwentyFourBitBottomUpWithPaddedRows) {
    Surface s(2, 2);
    s.SetPixel(0, 0, Rgb(1, 2, 3));     // top-left
    s.SetPixel(1, 1, Rgb(10, 20, 30));  // bottom-right
    const std::string bytes = bmp::Encode(s);
    ASSERT_EQ(bytes.size(), 54u + 2 * 8);  // 6 bytes of pixels padded to 8 per row
    EXPECT_EQ(bytes.substr(0, 2), "BM");
    EXPECT_EQ(U32At(bytes, 2), bytes.size());
    EXPECT_EQ(U32At(bytes, 10), 54u);
    EXPECT_EQ(U32At(bytes, 14), 40u);
    EXPECT_EQ(U32At(bytes, 18), 2u);
    EXPECT_EQ(U32At(bytes, 22), 2u);  // positive height: bottom row first
    // Only the low byte of the 16-bit bit count at offset 28 is checked. It must be 24.
    EXPECT_EQ(bytes[28], 24);
    EXPECT_EQ(U32At(bytes, 30), 0u);
    // First stored row is the bottom one: black, then (10, 20, 30) as B, G, R.
    EXPECT_EQ(bytes.substr(54, 8), std::string("\0\0\0\x1e\x14\x0a\0\0", 8));
    // The second stored row is the top one: (1, 2, 3) as 03 02 01, then black, then two padding
    // bytes.
    EXPECT_EQ(bytes.substr(62, 8), std::string("\x03\x02\x01\0\0\0\0\0", 8));
}

TEST(BmpTest, ReadsPalettisedPictures) {
    // Entry 0 is bytes 00 00 ff, that is red in B, G, R order. Entry 1 is ff 00 00, that is blue.
    const std::string palette = std::string("\x00\x00\xff\x00", 4) + std::string("\xff\x00\x00\x00", 4);
    // 3 x 2, bottom-up, rows padded to 4 bytes; index 7 lies past the palette.
    const std::string rows = std::string("\x01\x00\x07\x00", 4) + std::string("\x00\x01\x01\x00", 4);
    // The bottom row (1, 0, 7) gives blue, red and black, the last because index 7 is past the
    // palette. The top row (0, 1, 1) gives red, blue, blue. Pixels() lists the top row first.
    const auto picture = bmp::Decode(MakeBmp(3, 2, 8, palette, rows));
    ASSERT_TRUE(picture);
    const Pixel red = Rgb(255, 0, 0), blue = Rgb(0, 0, 255);
    EXPECT_EQ(picture->Pixels(), (std::vector<Pixel>{red, blue, blue, blue, red, kBlack}));
}

TEST(BmpTest, ReadsTopDownAndThirtyTwoBitPictures) {
    // 1 x 2, height -2: the first stored row is the top one.
    const std::string rows = std::string("\x03\x02\x01\xff", 4) + std::string("\x30\x20\x10\x00", 4);
    // The fourth byte of each 32-bit pixel (ff in the first) is ignored rather than read as a
    // colour.
    const auto picture = bmp::Decode(MakeBmp(1, -2, 32, "", rows));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Pixels(), (std::vector<Pixel>{Rgb(1, 2, 3), Rgb(0x10, 0x20, 0x30)}));
}

// Compression 3 means the three masks follow the header. Read little-endian they are red
// 0x00FF0000, green 0x0000FF00 and blue 0x000000FF.
TEST(BmpTest, ReadsThirtyTwoBitPicturesWithTheUsualChannelMasks) {
    const std::string masks = std::string("\x00\x00\xff\x00", 4) + std::string("\x00\xff\x00\x00", 4) +
                              std::string("\xff\x00\x00\x00", 4);
    const std::string rows("\x03\x02\x01\x00", 4);
    // The masks sit where a palette would: right after the 40-byte header.
    auto picture = bmp::Decode(MakeBmp(1, 1, 32, masks, rows, 3));
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->Get(0, 0), Rgb(1, 2, 3));

    const std::string swapped = masks.substr(8, 4) + masks.substr(4, 4) + masks.substr(0, 4);
    // The same masks in another order are refused, not reinterpreted.
    EXPECT_FALSE(bmp::Decode(MakeBmp(1, 1, 32, swapped, rows, 3)));
}

TEST(BmpTest, AcceptsAFinalRowWithoutItsPadding) {
    std::string bytes = bmp::Encode(Colourful(3, 2));
    // Width 3 gives 9 pixel bytes and 3 padding bytes per row, so this cuts exactly the last row's
    // padding.
    bytes.resize(bytes.size() - 3);  // 9 bytes of pixels, 3 of padding
    const auto picture = bmp::Decode(bytes);
    ASSERT_TRUE(picture);
    EXPECT_EQ(*picture, Colourful(3, 2));
}

TEST(BmpTest, EveryTruncationIsRejectedWithoutReadingPastTheEnd) {
    const std::string whole = bmp::Encode(Colourful(5, 4));
    // Each 16-byte row holds 15 pixel bytes. Dropping the final padding byte still decodes, as the
    // test above shows, so every length below size - 1 lacks pixel bytes and must fail.
    const size_t shortestReadable = whole.size() - 1;  // 15 bytes of pixels per 16-byte row
    for (size_t length = 0; length < shortestReadable; ++length)
        EXPECT_FALSE(bmp::Decode(std::string_view(whole).substr(0, length))) << length;
}

// A named change to a valid file. apply edits the copy in place, and name labels the failure.
struct Damage {
    const char* name;
    std::function<void(std::string&)> apply;
};

// Each damage changes one header field of an otherwise good 5 x 4 file. Offsets follow the layout
// in MakeBmp: 18 width, 22 height, 26 planes, 28 bit count, 30 compression, 10 pixel offset and 14
// header size. A height of 5 asks for a fifth row that the file does not hold. An offset of 20
// points into the headers, and a header size of 12 is below 40.
TEST(BmpTest, DamagedHeadersAreRejected) {
    const std::vector<Damage> damages = {
        {"wrong magic", [](std::string& b) { b[0] = 'M'; }},
        {"second magic byte", [](std::string& b) { b[1] = 'Z'; }},
        {"zero width", [](std::string& b) { PutU32At(b, 18, 0); }},
        {"negative width", [](std::string& b) { PutU32At(b, 18, static_cast<uint32_t>(-4)); }},
        {"zero height", [](std::string& b) { PutU32At(b, 22, 0); }},
        {"absurd width", [](std::string& b) { PutU32At(b, 18, 0x7FFFFFFF); }},
        {"absurd height", [](std::string& b) { PutU32At(b, 22, 0x7FFFFFFF); }},
        {"most negative height", [](std::string& b) { PutU32At(b, 22, 0x80000000u); }},
        {"more pixels than stored", [](std::string& b) { PutU32At(b, 22, 5); }},
        {"16 bits per pixel", [](std::string& b) { PutU16At(b, 28, 16); }},
        {"4 bits per pixel", [](std::string& b) { PutU16At(b, 28, 4); }},
        {"zero bits per pixel", [](std::string& b) { PutU16At(b, 28, 0); }},
        {"run-length compression", [](std::string& b) { PutU32At(b, 30, 1); }},
        {"two planes", [](std::string& b) { PutU16At(b, 26, 2); }},
        {"pixel data past the end", [](std::string& b) { PutU32At(b, 10, 0xFFFFFF00u); }},
        {"pixel data inside the header", [](std::string& b) { PutU32At(b, 10, 20); }},
        {"header size too small", [](std::string& b) { PutU32At(b, 14, 12); }},
        {"header size past the end", [](std::string& b) { PutU32At(b, 14, 0xFFFFFFF0u); }},
    };
    const std::string good = bmp::Encode(Colourful(5, 4));
    ASSERT_TRUE(bmp::Decode(good));
    for (const Damage& damage : damages) {
        std::string bytes = good;
        damage.apply(bytes);
        EXPECT_FALSE(bmp::Decode(bytes)) << damage.name;
    }
}

TEST(BmpTest, DamagedPalettesAreRejected) {
    const std::string palette("\x00\x00\xff\x00", 4);
    const std::string rows("\x00\x00\x00\x00", 4);
    std::string tooMany = MakeBmp(1, 1, 8, palette, rows);
    // An 8-bit picture can index at most 256 colours, so 257 is refused even though the file is
    // otherwise valid.
    PutU32At(tooMany, 46, 257);
    EXPECT_FALSE(bmp::Decode(tooMany));
    std::string pastTheEnd = MakeBmp(1, 1, 8, palette, rows);
    // 54 header bytes, 4 palette bytes and 4 row bytes make 62.
    PutU32At(pastTheEnd, 46, 200);  // 800 bytes of palette in a file of 62
    EXPECT_FALSE(bmp::Decode(pastTheEnd));
}

TEST(BmpTest, RandomDamageNeverCrashes) {
    // Run under the sanitizers this proves that no damaged file reads out of bounds.
    const std::string good = bmp::Encode(Colourful(7, 5));
    // 1024 bytes is a full 256-entry palette; each 8-byte row is all index 1.
    const std::string palettised = MakeBmp(3, 2, 8, std::string(1024, '\x40'), std::string(8, '\x01'));
    // A fixed seed makes every run try the same damaged files.
    Rng rng(42);
    for (const std::string& original : {good, palettised})
        for (int round = 0; round < 3000; ++round) {
            std::string bytes = original;
            // Between one and a few bytes are overwritten, then the file is cut to a random
            // length. Byte changes stay within the first 70 bytes, where the headers, masks and
            // the start of the palette lie.
            const int flips = 1 + rng.Below(4);
            for (int i = 0; i < flips; ++i)
                bytes[static_cast<size_t>(rng.Below(static_cast<int>(std::min<size_t>(bytes.size(), 70))))] =
                    static_cast<char>(rng.Below(256));
            bytes.resize(static_cast<size_t>(rng.Below(static_cast<int>(bytes.size()) + 1)));
            const auto picture = bmp::Decode(bytes);
            // A file that still decodes must give a real picture, never an empty surface.
            if (picture) {
                EXPECT_FALSE(picture->Empty());
            }
        }
}

TEST(BmpTest, SaveAndLoadThroughAFile) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qr_bmp_test";
    const std::filesystem::path file = folder / "Screen" / "shot.bmp";
    // Removing the folder first means Save must create the missing "Screen" folder itself.
    std::filesystem::remove_all(folder);
    const Surface picture = Colourful(9, 7);
    ASSERT_TRUE(bmp::Save(file, picture));
    const auto loaded = bmp::Load(file);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(*loaded, picture);
    // Saving goes through a temporary file next to the target, which must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".tmp"));
    std::filesystem::remove_all(folder);
}

TEST(BmpTest, LoadingIntoAKeptSurfaceReplacesItOrLeavesItUntouched) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qr_bmp_into";
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(bmp::Save(folder / "big.bmp", Colourful(9, 7)));
    ASSERT_TRUE(bmp::Save(folder / "small.bmp", Colourful(3, 2)));
    // Starts with the magic "BM" but is far too short to be a picture.
    ASSERT_TRUE(files::WriteAtomic(folder / "damaged.bmp", "BM not a picture"));
    Surface kept;
    ASSERT_TRUE(bmp::LoadInto(folder / "big.bmp", kept));
    EXPECT_EQ(kept, Colourful(9, 7));
    // A smaller picture must replace the whole surface, keeping no leftover pixels or size from
    // the larger one.
    ASSERT_TRUE(bmp::LoadInto(folder / "small.bmp", kept));  // smaller than what it held
    EXPECT_EQ(kept, Colourful(3, 2));
    EXPECT_FALSE(bmp::LoadInto(folder / "damaged.bmp", kept));
    EXPECT_FALSE(bmp::LoadInto(folder / "missing.bmp", kept));
    // Both failed loads leave the surface as the last good load made it.
    EXPECT_EQ(kept, Colourful(3, 2));
    ASSERT_TRUE(bmp::LoadInto(folder / "big.bmp", kept));  // and larger again
    EXPECT_EQ(kept, Colourful(9, 7));
    std::filesystem::remove_all(folder);
}

TEST(BmpTest, NothingToSaveOrLoad) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "qr_bmp_empty";
    // An empty surface is refused without creating a file.
    EXPECT_FALSE(bmp::Save(folder / "empty.bmp", Surface()));
    EXPECT_FALSE(std::filesystem::exists(folder / "empty.bmp"));
    EXPECT_FALSE(bmp::Load(folder / "missing.bmp"));
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qr
