#include <gtest/gtest.h>

#include <string>

#include "platform/engine/JsonRecord.h"
#include "platform/engine/JsonReader.h"

using engine::JsonReader;

namespace {

std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

std::string Quoted(std::size_t bytes) { return "\"" + std::string(bytes, 'a') + "\""; }

}  // namespace

TEST(JsonReader, RefusesWhatNoDocumentOfOursHoldsWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the error text
    };
    const Case cases[] = {
        {"arrays 65 deep", Nested(65, '[', ']'), "nested deeper than 64"},
        {"objects 65 deep", "{\"a\":" + Nested(64, '[', ']') + "}", "nested deeper than 64"},
        {"20,000 deep", Nested(20000, '[', ']'), "nested deeper than 64"},
        {"a text above 1 MiB", Quoted(JsonReader::kMaxTextBytes + 1), "above the 1048576"},
        {"a member name above 1 MiB", "{" + Quoted(JsonReader::kMaxTextBytes + 1) + ":1}",
         "above the 1048576"},
        {"bytes that are no UTF-8", "{\"kullaniciadi\": \"\xff\xfe\"}", "UTF-8"},
        {"a character cut short", "\"ab\xc3\"", "UTF-8"},
        {"an overlong form", "\"\xc0\xaf\"", "UTF-8"},
        {"a lone surrogate", "\"\\ud800\"", "surrogate"},
        {"a number beyond a double", "1e400", "number overflow"},
        {"text after the document", "{} x", "syntax error"},
        {"nothing", "", "syntax error"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(JsonReader::Parse(c.text, error)) << c.what;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
    }
}

TEST(JsonReader, TakesDocumentsUpToTheLimitsInTheirOrder) {
    std::string error;
    auto deep = JsonReader::Parse(Nested(64, '[', ']'), error);
    ASSERT_TRUE(deep) << error;
    auto text = JsonReader::Parse(Quoted(JsonReader::kMaxTextBytes), error);
    ASSERT_TRUE(text) << error;
    EXPECT_EQ(text->get<std::string>().size(), JsonReader::kMaxTextBytes);
    auto record = JsonReader::Parse("{\"z\": 1, \"a\": [\"\xc3\xa7\", 2.5], \"m\": null}", error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->dump(), "{\"z\":1,\"a\":[\"\xc3\xa7\",2.5],\"m\":null}")
        << "member order kept, compact";
}

TEST(JsonReader, ShowingAValueNeverFailsOnBadText) {
    engine::JsonValue value = {{"kullaniciadi", "\xff\xfe"}, {"cut", "ab\xc3"}};
    EXPECT_THROW((void)value.dump(), nlohmann::json::type_error);
    EXPECT_EQ(engine::JsonRecord::Show(value),
              "{\"kullaniciadi\":\"\xef\xbf\xbd\xef\xbf\xbd\",\"cut\":\"ab\xef\xbf\xbd\"}");
}
