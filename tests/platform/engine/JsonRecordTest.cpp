/*
 * Checks that a plain struct goes to JSON text and back through its Fields template, and that bad
 * input is refused with a message naming the member at fault. The same listing of names and
 * members serves ToJson and FromJson, so the struct is described just once.
 */
#include <gtest/gtest.h>

#include "platform/engine/JsonRecord.h"

namespace {
struct Record {
    std::string id;
    std::string name;
    float time = 0;
    int count = 0;
    // The order of these calls sets the order of the members in the text, and the quoted names are
    // the ones looked up when reading.
    template <class V>
    void Fields(V& v) {
        v("id", id);
        v("name", name);
        v("time", time);
        v("count", count);
    }
};
}  // namespace

TEST(JsonRecord, WritesFieldsInDeclarationOrderEscapedAndReadsBack) {
    // The name holds quotes and a line break, which need escaping, and 83.47 has no exact float
    // form, so the comparison below needs a text precise enough to restore the same float.
    Record r{"u1", "A \"quoted\"\n<b>name</b>", 83.47f, 3};
    std::string text = engine::JsonRecord::ToJson(r);
    EXPECT_EQ(text.find("{\"id\":\"u1\",\"name\":"), 0u) << text;
    EXPECT_LT(text.find("\"time\""), text.find("\"count\""));
    std::string error;
    auto back = engine::JsonRecord::FromJson<Record>(text, error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->name, r.name);
    EXPECT_EQ(back->time, 83.47f);
}

TEST(JsonRecord, RefusesMissingMembersWrongTypesAndNumbersOutOfRange) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Numbers are checked against the type of the field: 1e300 is too large for a float,
    // 3000000000 exceeds the int maximum of 2147483647, and 1.5 is no whole number.
    for (Case c : {Case{"[1]", "not a JSON object"},
                   Case{"{\"id\":\"a\",\"name\":\"b\",\"time\":1}", "missing member count"},
                   Case{"{\"id\":1,\"name\":\"b\",\"time\":1,\"count\":1}", "member id is not a text"},
                   Case{"{\"id\":\"a\",\"name\":\"b\",\"time\":1e300,\"count\":1}",
                        "member time is not a number in range"},
                   Case{"{\"id\":\"a\",\"name\":\"b\",\"time\":1,\"count\":3000000000}",
                        "member count is not a number in range"},
                   Case{"{\"id\":\"a\",\"name\":\"b\",\"time\":1,\"count\":1.5}",
                        "member count is not a number in range"},
                   Case{"nonsense", "not JSON"}}) {
        std::string error;
        EXPECT_FALSE(engine::JsonRecord::FromJson<Record>(c.text, error)) << c.text;
        // Searching backwards from position 0 can match only at the start, so the message must
        // begin with the expected words but may go on after them.
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << ": " << error;
    }
}
