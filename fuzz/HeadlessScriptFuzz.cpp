// Feeds the headless runner's script parser arbitrary text: it must accept a
// script only with every line's values in their ranges, or refuse it with the
// number of the line it could not read, never crash.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "platform/headless/HeadlessPlatform.h"

namespace {

bool InRange(const qr::ScriptLine& line) {
    using Kind = qr::ScriptLine::Kind;
    switch (line.kind) {
    case Kind::Click: return line.a >= 0 && line.a <= 19;
    case Kind::Mouse: return line.a >= 0 && line.a <= 639 && line.b >= 0 && line.b <= 479;
    case Kind::Wait: return line.a >= 0;
    case Kind::Shot: return line.path.size() > 4;
    case Kind::Type: return !line.path.empty();
    default: return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const qr::ScriptParseResult result = qr::ParseScript(in);
    if (!result.error.empty()) {
        if (!result.lines.empty() || result.error.rfind("line ", 0) != 0) __builtin_trap();
        return 0;
    }
    int previous = 0;
    for (const qr::ScriptLine& line : result.lines) {
        if (line.number <= previous || !InRange(line)) __builtin_trap();
        previous = line.number;
    }
    return 0;
}
