/*
 * Converts between float sample vectors and RIFF wave bytes. WriteWav emits a fixed 44-byte header
 * for 16-bit mono PCM followed by the samples. ReadWav walks the chunks of a RIFF WAVE file, reads
 * the format chunk and collects 16-bit data samples, skipping other chunks.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "util/Bytes.h"

namespace qr::assetgen {

std::string WriteWav(const std::vector<float>& samples, int rate) {
    // Two bytes per sample; the RIFF size 36 + dataBytes counts everything after its own 8-byte
    // header.
    const auto dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    bytes::AppendLittleEndian32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    bytes::AppendLittleEndian32(out, 16);
    bytes::AppendLittleEndian16(out, 1);  // PCM
    bytes::AppendLittleEndian16(out, 1);  // mono
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(rate));
    // Byte rate and block align for one channel of 2-byte samples.
    bytes::AppendLittleEndian32(out, static_cast<uint32_t>(rate * 2));
    bytes::AppendLittleEndian16(out, 2);
    bytes::AppendLittleEndian16(out, 16);
    out += "data";
    bytes::AppendLittleEndian32(out, dataBytes);
    for (const float s : samples) {
        // Scaling by 32767 maps -1 to -32767, so -32768 is never written; the int16 to uint16 cast
        // keeps the two's-complement bits for the little-endian writer.
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        bytes::AppendLittleEndian16(out, static_cast<uint32_t>(static_cast<uint16_t>(static_cast<int16_t>(v))));
    }
    return out;
}

WavData ReadWav(std::string_view bytes) {
    // Every read is bounds-checked here, so u32 and all chunk fields throw rather than read past
    // the end.
    auto u16 = [&](size_t at) {
        if (at + 2 > bytes.size()) throw std::runtime_error("wave file ends early");
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at]) | (static_cast<uint8_t>(bytes[at + 1]) << 8));
    };
    auto u32 = [&](size_t at) { return u16(at) | (u16(at + 2) << 16); };
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw std::runtime_error("not a wave file");
    WavData wav;
    bool haveFormat = false;
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const uint32_t size = u32(at + 4);
        const size_t body = at + 8;
        if (body + size > bytes.size()) throw std::runtime_error("chunk runs past the end");
        if (id == "fmt ") {
            // Format fields: the tag at 0 must be 1, then channels at 2, rate at 4 and bits per
            // sample at 14.
            if (u16(body) != 1) throw std::runtime_error("not PCM");
            wav.channels = static_cast<int>(u16(body + 2));
            wav.rate = static_cast<int>(u32(body + 4));
            wav.bits = static_cast<int>(u16(body + 14));
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat || wav.bits != 16) throw std::runtime_error("only 16-bit data after its format");
            // Samples are appended, so several data chunks concatenate; an odd trailing byte is
            // dropped.
            for (size_t i = 0; i + 1 < size; i += 2) wav.samples.push_back(static_cast<int16_t>(u16(body + i)));
        }
        // A chunk of odd size is followed by one pad byte, which is skipped.
        at = body + size + (size & 1);
    }
    if (!haveFormat) throw std::runtime_error("no format chunk");
    return wav;
}

}  // namespace qr::assetgen
