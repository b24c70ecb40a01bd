// The JSON text the GeoJSON readers hand to RapidJSON (formats/json_text.h): the reader follows it exactly as
// it follows the text itself, event for event, each number's own text read at the offsets it passed, failing
// with the same error at the same offset, save that a number past a double's range, which RapidJSON refuses,
// reads. Texts drawn from JSON's tokens, every prefix of them, and every byte of them replaced by another.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "formats/json_text.h"

namespace {

uint64_t charge(int64_t) { return 1; }
void give_back(int64_t, uint64_t) {}

class JsonTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        services.charge = charge;
        services.give_back = give_back;
        standin::rt = &services;
    }
    void TearDown() override { standin::rt = nullptr; }
    StandinServices services{};
};

/// The reader's events, written one after another; a number by the text `number` gives for it.
template <class Numbers>
struct Events : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, Events<Numbers>> {
    std::string log;
    Numbers number;

    explicit Events(Numbers n) : number(n) {}
    bool Default() { return log += '?', true; }
    bool Null() { return log += 'n', true; }
    bool Bool(bool b) { return log += b ? 't' : 'f', true; }
    bool RawNumber(const char* s, rapidjson::SizeType n, bool) { return log += "N" + number(s, n) + ";", true; }
    bool String(const char* s, rapidjson::SizeType n, bool) { return log += "S" + std::string(s, n) + ";", true; }
    bool Key(const char* s, rapidjson::SizeType n, bool) { return log += "K" + std::string(s, n) + ";", true; }
    bool StartObject() { return log += '{', true; }
    bool EndObject(rapidjson::SizeType) { return log += '}', true; }
    bool StartArray() { return log += '[', true; }
    bool EndArray(rapidjson::SizeType) { return log += ']', true; }
};

struct Parsed {
    std::string log;
    rapidjson::ParseErrorCode code;
    size_t offset;
};

/// The text as RapidJSON reads it where it lies, numbers handed over as their text.
Parsed as_it_is(std::string_view text) {
    auto own = [](const char* s, rapidjson::SizeType n) { return std::string(s, n); };
    Events<decltype(own)> events(own);
    rapidjson::MemoryStream stream(text.data(), text.size());
    standin::formats::JsonReader reader;
    rapidjson::ParseResult r = reader.Parse<standin::formats::JSON_PARSE>(stream, events);
    return {events.log, r.Code(), r.Offset()};
}

/// The text through JsonText, each number read at the offsets the reader passed.
Parsed shown(std::string_view text) {
    standin::formats::JsonText stream(text);
    auto taken = [&stream](const char*, rapidjson::SizeType n) { return std::string(stream.taken(n)); };
    Events<decltype(taken)> events(taken);
    standin::formats::JsonReader reader;
    rapidjson::ParseResult r = reader.Parse<standin::formats::JSON_PARSE>(stream, events);
    return {events.log, r.Code(), r.Offset()};
}

/// Whether `text` reads through JsonText as it reads where it lies (what RapidJSON refuses as a number too
/// big aside).
::testing::AssertionResult same(std::string_view text) {
    Parsed want = as_it_is(text), got = shown(text);
    if (want.code == rapidjson::kParseErrorNumberTooBig)
        return ::testing::AssertionSuccess();
    if (got.log == want.log && got.code == want.code && got.offset == want.offset)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "'" << text << "': " << got.log << " error " << got.code << " at "
                                         << got.offset << ", not " << want.log << " error " << want.code << " at "
                                         << want.offset;
}

const std::vector<std::string> TOKENS = {
    "0", "1", "9", "-", "+", ".", "e", "E", "00", "-0", "12", "1.5", "1e5", "1E-7", "0.0", "-1.25e+3", "1e400",
    "\"", "\\", "\\\"", "\\\\", "\\u0041", "\"1\"", "\"-2.5e3\"", "\"a\\\"1\"", "[", "]", "{", "}", ",", ":", " ",
    "\n", "true", "false", "null", "x", "\"k\":", "\x01"};

std::string drawn(std::mt19937& rng) {
    std::uniform_int_distribution<size_t> length(1, 12), token(0, TOKENS.size() - 1);
    std::string text;
    for (size_t i = length(rng); i > 0; --i)
        text += TOKENS[token(rng)];
    return text;
}

const std::vector<std::string> TEXTS = {
    R"({"type": "Feature", "id": -12, "properties": {"n": [0, -0.0, 1.5e-3, 12E+2, "3", "a\"4\\", 5]},)"
    R"( "geometry": {"type": "Point", "coordinates": [-73.985664, 40.748441, 381.0]}})",
    R"([1, 22, 333, 4444, 0e0, -0e-0, 0.000000000000000000000007, 123456789012345678901234567890, true])",
    R"({"\"1\"": 1, "\\": [2, {"3": -4}], "e": 5e5})",
};

TEST_F(JsonTextTest, every_prefix_and_every_byte_replaced_reads_as_the_text_itself) {
    const std::string replacements = "019-+.eE\"\\ ,]}x";
    for (const std::string& text : TEXTS) {
        for (size_t n = 0; n <= text.size(); ++n)
            ASSERT_TRUE(same(std::string_view(text).substr(0, n)));
        for (size_t i = 0; i < text.size(); ++i)
            for (char c : replacements) {
                std::string changed = text;
                changed[i] = c;
                ASSERT_TRUE(same(changed));
            }
    }
}

TEST_F(JsonTextTest, drawn_texts_read_as_the_texts_themselves) {
    std::mt19937 rng(20261230);
    for (int i = 0; i < 20000; ++i)
        ASSERT_TRUE(same("[" + drawn(rng) + "]"));
}

TEST_F(JsonTextTest, a_number_past_a_double_reads_where_rapidjson_refuses_it) {
    const std::vector<std::string> numbers = {"1e400", "-1E+309", "0e999", std::string(400, '9'),
                                              "-1" + std::string(320, '0') + ".5"};
    for (const std::string& number : numbers) {
        std::string text = "[" + number + ", 1]";
        EXPECT_EQ(as_it_is(text).code, rapidjson::kParseErrorNumberTooBig) << number;
        Parsed got = shown(text);
        EXPECT_EQ(got.code, rapidjson::kParseErrorNone) << number;
        EXPECT_EQ(got.log, "[N" + number + ";N1;]");
    }
}

TEST_F(JsonTextTest, a_document_holds_each_number_as_its_text_reads) {
    standin::formats::JsonDocument document;
    ASSERT_TRUE(standin::formats::parse_json(document, R"({"a": [1e400, -1e-400, 0.1, 12, -0]})"));
    const standin::formats::JsonValue& a = document["a"];
    ASSERT_TRUE(a.IsArray() && a.Size() == 5);
    EXPECT_EQ(a[0].GetDouble(), HUGE_VAL);
    EXPECT_TRUE(a[1].GetDouble() == 0 && std::signbit(a[1].GetDouble()));
    EXPECT_EQ(a[2].GetDouble(), 0.1);
    EXPECT_EQ(a[3].GetDouble(), 12.0);
    EXPECT_TRUE(a[4].GetDouble() == 0 && std::signbit(a[4].GetDouble()));
    standin::formats::JsonDocument refused;
    EXPECT_FALSE(standin::formats::parse_json(refused, "[1.]"));
    EXPECT_TRUE(refused.IsNull());
}

}  // namespace
