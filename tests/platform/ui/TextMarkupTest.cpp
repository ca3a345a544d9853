/*
 * Covers the path from markup to styled text: TextMarkup::Parse splits a string into runs with an
 * optional colour and a bold flag, and RichText keeps the plain words in text while Runs returns
 * the styled pieces. Anything that is not a well-formed, matching tag has to survive as ordinary
 * text.
 */
#include <gtest/gtest.h>

#include "platform/ui/RichText.h"
#include "platform/ui/TextMarkup.h"
#include "support/TestEngine.h"

using engine::Color;
using engine::TextMarkup;
using MarkupRun = TextMarkup::Run;

TEST(TextMarkup, BoldAndColourNestAndEverythingElseStaysText) {
    const Color red{1, 0, 0, 1};
    // The alpha comes from the last two hex digits: 80 is 128 of 255.
    const Color half{0, 1, 0, 128.0f / 255};
    struct Case {
        const char* markup;
        std::vector<MarkupRun> runs;
    };
    // An empty colour means that the markup set none. In the nested bold case the inner closing
    // tag does not end the outer one, so "x" and "y" merge into one bold run. Unknown tags, stray
    // closing tags, named colours and a five-digit colour are kept letter by letter.
    for (const Case& c : std::vector<Case>{
             {"plain", {{"plain", {}, false}}},
             {"a <b>bold</b> c", {{"a ", {}, false}, {"bold", {}, true}, {" c", {}, false}}},
             {"<color=#ff0000>red <b>both</b></color>!",
              {{"red ", red, false}, {"both", red, true}, {"!", {}, false}}},
             {"<color=#00ff0080>x</color>", {{"x", half, false}}},
             {"<b><b>x</b>y</b>z", {{"xy", {}, true}, {"z", {}, false}}},
             {"1 < 2 > 0", {{"1 < 2 > 0", {}, false}}},
             {"</b>stray</color>", {{"</b>stray</color>", {}, false}}},
             {"<color=red>x</color>", {{"<color=red>x</color>", {}, false}}},
             {"<color=#12345>x", {{"<color=#12345>x", {}, false}}},
             {"<i>x</i> <b", {{"<i>x</i> <b", {}, false}}},
             {"", {}},
         }) {
        EXPECT_EQ(TextMarkup::Parse(c.markup), c.runs) << c.markup;
    }
}

TEST(RichText, TextHoldsThePlainWordsAndRunsTheirStyle) {
    test_support::TestEngine t;
    auto& label = t.scene().CreateObject("label").AddComponent<engine::RichText>();
    label.color = Color::White();
    label.SetMarkup("Wrong <color=#ff0000>Password</color>");
    EXPECT_EQ(label.text, "Wrong Password") << "what a renderer that knows only Text draws";
    // A run without a colour in the markup takes the label's own, so the label's colour is set to
    // white beforehand.
    auto runs = label.Runs();
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "Wrong ");
    EXPECT_EQ(runs[0].color, Color::White()) << "the label's own colour";
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));

    // Replaces the text behind SetMarkup's back; the earlier red run must not be applied to the
    // new words.
    label.text = "<b>set directly</b>";
    runs = label.Runs();
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, "<b>set directly</b>") << "text set directly is never read as markup";
    EXPECT_FALSE(runs[0].bold);
    EXPECT_NE(t.scene().Find("label")->GetComponent<engine::Text>(), nullptr)
        << "found as a Text by renderers";
}
