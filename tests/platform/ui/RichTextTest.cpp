/*
 * Checks how markup becomes styled runs of text and how a label reveals that text character by
 * character. Parsing cuts the UTF-8 input into UTF-32 runs, each carrying the colour, weight, face
 * and size in force, and joining the runs gives the plain text. The label counts in those decoded
 * characters, so neither tags nor multi-byte letters disturb the reveal.
 */
#include "platform/ui/RichText.h"

#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

TEST(RichText, StylesColoursAndNesting) {
    TextStyles styles;
    const auto runs =
        RichText::Parse("Boss <style=CGOLD>Nino <b>Rossi</b></style>, <color=#FF0000>red</color>!", styles);
    // The count must hold before the runs are indexed below, so a mismatch ends the test here. A
    // new run starts wherever the styling changes.
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, U"Boss ");
    EXPECT_FALSE(runs[0].color);
    EXPECT_EQ(runs[1].text, U"Nino ");
    EXPECT_EQ(runs[1].color, styles.Find("CGOLD")->color);
    EXPECT_EQ(runs[2].text, U"Rossi");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[2].color, runs[1].color) << "bold inside the style keeps its colour";
    EXPECT_EQ(runs[3].text, U", ");
    EXPECT_EQ(runs[4].text, U"red");
    EXPECT_EQ(runs[4].color, Color::FromBytes(255, 0, 0));
    EXPECT_EQ(runs[5].text, U"!");
    EXPECT_FALSE(runs[5].color);
}

// Rejected tags are not all treated alike: a colour that cannot be read leaves its opening tag as
// text, while an unknown style name vanishes. Closing tags without a partner are dropped, and an
// invalid byte becomes U+FFFD.
TEST(RichText, WhatIsNotATagStaysText) {
    TextStyles styles;
    struct Case {
        const char* markup;
        const char32_t* plain;
    } cases[] = {
        {"a < b", U"a < b"},
        {"<3 you", U"<3 you"},
        {"<color=nope>x</color>", U"<color=nope>x"},
        {"<style=UNKNOWN>x</style>", U"x"},
        {"line<br>next", U"line\nnext"},
        {"unclosed <b>bold", U"unclosed bold"},
        {"dangling </b>end", U"dangling end"},
        {"àèéìòù ç ß äöü ñ ¿¡ ãõ", U"àèéìòù ç ß äöü ñ ¿¡ ãõ"},
        {"bad \xff byte", U"bad \uFFFD byte"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(RichText::Plain(RichText::Parse(c.markup, styles)), c.plain) << c.markup;
    }
    // With the last argument false, tags are not interpreted at all.
    EXPECT_EQ(RichText::Plain(RichText::Parse("<b>x</b>", styles, false)), U"<b>x</b>");
}

TEST(RichText, UppercaseStyleAndSizeScale) {
    TextStyles styles;
    styles.Set("TITLE", TextStyle{std::nullopt, std::string("display"), 1.5f, true});
    const auto runs = RichText::Parse("<style=TITLE>città <size=50%>è</size></style>", styles);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, U"CITTÀ ");
    EXPECT_EQ(runs[0].face, "display");
    // Sizes multiply when nested: 1.5 from the style times 50% gives 0.75.
    EXPECT_FLOAT_EQ(runs[1].sizeScale, 0.75f);
}

TEST(LabelReveal, VisibleTextCountsCharactersWithoutTags) {
    Node node("L");
    Label& label = node.Add<Label>("Ciao <style=CGOLD>è</style> là");
    EXPECT_EQ(label.GlyphCount(), 9);
    EXPECT_EQ(label.VisibleText(), "Ciao è là");
    label.SetVisibleGlyphs(0);
    EXPECT_EQ(label.VisibleText(), "");
    label.SetVisibleGlyphs(6);
    EXPECT_EQ(label.VisibleText(), "Ciao è");
    // Six characters are revealed, and the two substitutes take the place of the last two, the
    // space and è. With one revealed, only the tail of the substitutes, Z, is used, and a count of
    // 100 is limited to the nine characters there are.
    label.SetRevealSubstitutes(U"#Z");
    EXPECT_EQ(label.VisibleText(), "Ciao#Z") << "the last revealed characters are drawn as substitutes";
    label.SetVisibleGlyphs(1);
    EXPECT_EQ(label.VisibleText(), "Z") << "never more substitutes than revealed characters";
    label.SetVisibleGlyphs(100);
    EXPECT_EQ(label.VisibleText(), "Ciao è #Z");
    label.SetText("new");
    EXPECT_EQ(label.VisibleText(), "new") << "a new text drops the substitutes";
}

} // namespace
} // namespace turf
