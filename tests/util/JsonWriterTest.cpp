/*
 * Tests JsonWriter and JsonQuote by the exact text they produce. It checks separators the writer
 * places itself and line breaks. It checks string escaping, including broken UTF-8, and numbers
 * that read back to the same value. It checks null in place of infinities and NaN.
 */
#include "util/JsonWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace qr {
namespace {

TEST(JsonWriterTest, CommasBetweenMembersAndElements) {
    JsonWriter json;
    json.BeginObject();
    // No call writes a comma: the writer puts one between members and between array elements,
    // nested empty containers included.
    json.Member("a", 1);
    json.Key("list");
    json.BeginArray();
    json.Int(-2);
    json.BeginObject();
    json.EndObject();
    json.BeginArray();
    json.EndArray();
    json.Bool(true);
    json.Null();
    json.EndArray();
    json.IntArray("three", std::vector<int>{1, 2, 3});
    json.Member("text", "x");
    json.EndObject();
    EXPECT_EQ(json.Text(), R"({"a":1,"list":[-2,{},[],true,null],"three":[1,2,3],"text":"x"})");
}

TEST(JsonWriterTest, LineBreaksStartTheNextValue) {
    JsonWriter json;
    json.BeginArray();
    for (int i = 0; i < 3; ++i) {
        json.LineBreak();
        json.Int(i);
    }
    json.EndArray();
    // Each LineBreak puts its newline before the next value, after that value's comma, so the text
    // ends in "2]" with no break before the bracket.
    EXPECT_EQ(json.Text(), "[\n0,\n1,\n2]");
}

TEST(JsonWriterTest, TextsAreEscaped) {
    struct Case { std::string text; std::string quoted; };
    const Case cases[] = {
        {"ＹＯＵ", "\"ＹＯＵ\""},
        {"a\"b\\c", R"("a\"b\\c")"},
        {"line\nnext\ttab\r", R"("line\nnext\ttab\r")"},
        {std::string("nul\0x", 5), R"("nul\u0000x")"},
        {"\x1f", R"("\u001f")"},
        {"bad\xff", "\"bad\xEF\xBF\xBD\""},            // a stray byte becomes U+FFFD
        {"\xED\xA0\x80", "\"\xEF\xBF\xBD\""},           // so does an encoded surrogate
        {"/", "\"/\""},
    };
    // Only quotes, backslashes and control characters are escaped. Other UTF-8 text and "/" pass
    // through unchanged.
    for (const Case& c : cases) EXPECT_EQ(JsonQuote(c.text), c.quoted);
}

TEST(JsonWriterTest, FloatsReadBackExactly) {
    const float values[] = {4.7f, 5.19999981f, 0.1f, 5.38f, 4.69999981f, 1e-7f, 123456.789f};
    for (float value : values) {
        JsonWriter json;
        json.Float(value);
        // Values such as 5.19999981f must come back bit for bit through strtof, so each float
        // needs enough digits to tell it from its neighbours.
        EXPECT_EQ(std::strtof(json.Text().c_str(), nullptr), value) << json.Text();
    }
    JsonWriter json;
    json.Double(0.1 + 0.2);
    EXPECT_EQ(std::strtod(json.Text().c_str(), nullptr), 0.1 + 0.2);
}

TEST(JsonWriterTest, NonFiniteNumbersBecomeNull) {
    JsonWriter json;
    json.BeginArray();
    json.Float(std::numeric_limits<float>::infinity());
    json.Double(std::nan(""));
    json.EndArray();
    EXPECT_EQ(json.Text(), "[null,null]");
}

}  // namespace
}  // namespace qr
