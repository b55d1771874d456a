#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qr {

// Writes one JSON document into a string, placing the commas itself. Texts are written as UTF-8
// with the characters JSON requires escaped; malformed UTF-8 becomes U+FFFD. Floats are written
// with enough digits to read back exactly.
class JsonWriter {
public:
    void BeginObject() { Open('{'); }
    void EndObject() { Close('}'); }
    void BeginArray() { Open('['); }
    void EndArray() { Close(']'); }
    // The name of the next member of the current object.
    void Key(std::string_view name);

    void Int(long long value);
    void Float(float value);    // 9 significant digits
    void Double(double value);  // 17 significant digits
    void String(std::string_view text);
    void Bool(bool value);
    void Null();

    // Shorthands for a member of the current object.
    void Member(std::string_view name, long long value) { Key(name); Int(value); }
    void Member(std::string_view name, std::string_view text) { Key(name); String(text); }
    template <typename Range>
    void IntArray(std::string_view name, const Range& values) {
        Key(name);
        BeginArray();
        for (const auto& value : values) Int(static_cast<long long>(value));
        EndArray();
    }

    // Starts the next value on a new line, to keep long arrays readable; JSON ignores it.
    void LineBreak() { lineBreak_ = true; }

    const std::string& Text() const { return text_; }

private:
    void BeforeValue();
    void Open(char bracket);
    void Close(char bracket);

    std::string text_;
    // For each open object or array: whether it already holds a value.
    std::vector<bool> hasValue_;
    bool afterKey_ = false;
    bool lineBreak_ = false;
};

// The JSON string literal of a text, quotes included.
std::string JsonQuote(std::string_view text);

}  // namespace qr
