/*
 * Produces JSON text by appending to one string. JsonQuote turns a text into an escaped literal.
 * BeforeValue is the single place where commas and pending line breaks go, and every value, key
 * and opening bracket passes through it. hasValue_ holds one flag per open container. afterKey_
 * stops a comma from falling between a key and its value.
 */
#include "util/JsonWriter.h"

#include <cmath>
#include <cstdio>

#include "util/Utf8.h"

namespace qr {

std::string JsonQuote(std::string_view text) {
    std::string out = "\"";
    for (char32_t cp : utf8::Decode(text)) {
        switch (cp) {
        case U'"': out += "\\\""; continue;
        case U'\\': out += "\\\\"; continue;
        case U'\n': out += "\\n"; continue;
        case U'\r': out += "\\r"; continue;
        case U'\t': out += "\\t"; continue;
        case U'\b': out += "\\b"; continue;
        case U'\f': out += "\\f"; continue;
        default: break;
        }
        if (cp < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(cp));
            out += escape;
            continue;
        }
        // Surrogate code points and values beyond Unicode are no characters.
        if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = U'\uFFFD';
        out += utf8::Encode(cp);
    }
    out += '"';
    return out;
}

void JsonWriter::BeforeValue() {
    // The value of a member follows its colon directly, with no comma.
    if (afterKey_) {
        afterKey_ = false;
        return;
    }
    // A comma goes before every entry of a container except the first. A top-level value has no
    // container and gets none.
    if (!hasValue_.empty()) {
        if (hasValue_.back()) text_ += ',';
        hasValue_.back() = true;
    }
    if (lineBreak_) text_ += '\n';
    lineBreak_ = false;
}

void JsonWriter::Open(char bracket) {
    BeforeValue();
    text_ += bracket;
    hasValue_.push_back(false);
}

// This pops the current container's flag, so each Begin needs its own End. A line break still
// pending puts the bracket on a new line.
void JsonWriter::Close(char bracket) {
    hasValue_.pop_back();
    if (lineBreak_) text_ += '\n';
    lineBreak_ = false;
    text_ += bracket;
}

void JsonWriter::Key(std::string_view name) {
    BeforeValue();
    text_ += JsonQuote(name);
    text_ += ':';
    afterKey_ = true;
}

void JsonWriter::Int(long long value) {
    BeforeValue();
    text_ += std::to_string(value);
}

void JsonWriter::Float(float value) {
    // JSON has no NaN or infinity, so these are written as null.
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char digits[32];
    // Example: 0.1f prints as "0.100000001", which reads back to the same float.
    std::snprintf(digits, sizeof digits, "%.9g", static_cast<double>(value));
    text_ += digits;
}

void JsonWriter::Double(double value) {
    if (!std::isfinite(value)) return Null();
    BeforeValue();
    char digits[40];
    std::snprintf(digits, sizeof digits, "%.17g", value);
    text_ += digits;
}

void JsonWriter::String(std::string_view text) {
    BeforeValue();
    text_ += JsonQuote(text);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text_ += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    text_ += "null";
}

}  // namespace qr
