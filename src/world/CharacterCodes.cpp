#include "world/CharacterCodes.h"

#include <iconv.h>

#include "util/Utf8.h"

namespace qr {

namespace {

constexpr const char* kCodePage = "CP932";
constexpr uint32_t kWithoutCode = 0x10000;  // above every code of one or two bytes

// One conversion between UTF-8 and the code page; nothing when a character has
// no counterpart.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view in) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
    std::string out(in.size() * 4 + 8, '\0');
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    char* outPtr = out.data();
    size_t outLeft = out.size();
    const bool ok = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1) && inLeft == 0 &&
                    iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<size_t>(-1);
    iconv_close(cd);
    if (!ok) return std::nullopt;
    out.resize(out.size() - outLeft);
    return out;
}

// The lead bytes of the code page's two-byte codes.
bool IsLeadByte(unsigned char b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

}  // namespace

std::optional<unsigned> CharacterCode(const std::string& character) {
    if (utf8::Length(character) != 1) return std::nullopt;
    const auto bytes = Convert(kCodePage, "UTF-8", character);
    if (!bytes || bytes->empty() || bytes->size() > 2) return std::nullopt;
    if (Convert("UTF-8", kCodePage, *bytes) != character) return std::nullopt;
    unsigned code = 0;
    for (const char b : *bytes) code = code << 8 | static_cast<unsigned char>(b);
    return code;
}

std::optional<std::string> CharacterOfCode(unsigned code) {
    std::string bytes;
    if (code > 0xFF) bytes += static_cast<char>(code >> 8);
    bytes += static_cast<char>(code & 0xFF);
    auto character = Convert("UTF-8", kCodePage, bytes);
    if (!character || utf8::Length(*character) != 1) return std::nullopt;
    return character;
}

std::vector<uint32_t> CharacterCodes(std::string_view text) {
    std::vector<uint32_t> codes;
    // The whole text in one conversion, split into its codes by their lead bytes.
    if (const auto bytes = Convert(kCodePage, "UTF-8", text)) {
        for (size_t k = 0; k < bytes->size(); ++k) {
            const auto b = static_cast<unsigned char>((*bytes)[k]);
            if (IsLeadByte(b) && k + 1 < bytes->size()) {
                codes.push_back(static_cast<uint32_t>(b) << 8 | static_cast<unsigned char>((*bytes)[++k]));
            } else {
                codes.push_back(b);
            }
        }
        return codes;
    }
    // A text with a character the code page lacks: one character at a time.
    for (const char32_t c : utf8::Decode(text)) {
        const auto code = CharacterCode(utf8::Encode(c));
        codes.push_back(code ? *code : kWithoutCode + static_cast<uint32_t>(c));
    }
    return codes;
}

}  // namespace qr
