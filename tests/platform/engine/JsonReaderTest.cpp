/*
 * Tests the limits that JsonReader puts on a document and the member order it keeps. Parse gives
 * an empty result and a reason in the error text when it refuses, so the refusals look for part of
 * that reason, while the accepted documents are dumped or walked to see their order. Inputs just
 * at a limit and one step beyond it are built by two small helpers.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/JsonReader.h"
#include "platform/engine/JsonRecord.h"

using engine::JsonReader;

namespace {

// Gives all opening marks followed by all closing ones, so a depth of 2 with square brackets is
// [[]], which is valid JSON at any depth.
std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

// The count leaves out the two quote marks, as the limit does: kMaxTextBytes of content is
// accepted and one more is refused.
std::string Quoted(std::size_t bytes) { return "\"" + std::string(bytes, 'a') + "\""; }

}  // namespace

TEST(JsonReader, RefusesWhatNoDocumentOfOursHoldsWithAReason) {
    struct Case {
        const char* what;
        std::string text;
        const char* reason;  // part of the error text
    };
    // Objects and arrays share one depth count: an object around 64 arrays makes 65. Among the bad
    // bytes, c3 opens a two-byte character that the closing quote cuts short, and c0 af spells a
    // slash in two bytes where one is enough. 1e400 lies beyond the largest double, about 1.8e308.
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
        // Fresh for each case, so a reason left by an earlier one cannot satisfy the search.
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

TEST(JsonReader, ReadsAWideObjectInItsOrderAndARepeatedNameKeepsItsFirstPlaceAndLastValue) {
    // 100,000 members: building them by looking each name up in the ordered object would take minutes.
    constexpr int kMembers = 100000;
    // Every generated member ends in a comma, so the two repeated names appended after the loop
    // close the list correctly. They add no members, and the size stays at kMembers.
    std::string text = "{";
    for (int i = 0; i < kMembers; ++i) text += "\"k" + std::to_string(i) + "\":" + std::to_string(i) + ",";
    text += "\"k7\":\"again\",\"k20\":[1]}";
    std::string error;
    auto wide = JsonReader::Parse(text, error);
    ASSERT_TRUE(wide) << error;
    ASSERT_EQ(wide->size(), static_cast<std::size_t>(kMembers));
    // A reference into the parsed value avoids copying the wide object. Its iterator can be
    // indexed, which gives members by their place and not by name.
    const auto members = wide->get_ref<const engine::JsonValue::object_t&>().begin();
    EXPECT_EQ(members[0].first, "k0");
    EXPECT_EQ(members[7].first, "k7");
    EXPECT_EQ(members[7].second, "again");
    EXPECT_EQ(members[20].first, "k20");
    EXPECT_EQ(members[20].second, engine::JsonValue::array({1}));
    EXPECT_EQ(members[kMembers - 1].first, "k" + std::to_string(kMembers - 1));
    EXPECT_EQ(wide->at("k99998"), 99998);
    auto narrow = JsonReader::Parse("{\"a\":1,\"b\":2,\"a\":{\"c\":3}}", error);
    ASSERT_TRUE(narrow) << error;
    EXPECT_EQ(narrow->dump(), "{\"a\":{\"c\":3},\"b\":2}");
}

// A plain dump throws on bytes that are not UTF-8. Show puts the replacement character ef bf bd in
// their place: ff and fe give one each, and the cut-off c3 gives one.
TEST(JsonReader, ShowingAValueNeverFailsOnBadText) {
    engine::JsonValue value = {{"kullaniciadi", "\xff\xfe"}, {"cut", "ab\xc3"}};
    EXPECT_THROW((void)value.dump(), nlohmann::json::type_error);
    EXPECT_EQ(engine::JsonRecord::Show(value),
              "{\"kullaniciadi\":\"\xef\xbf\xbd\xef\xbf\xbd\",\"cut\":\"ab\xef\xbf\xbd\"}");
}
