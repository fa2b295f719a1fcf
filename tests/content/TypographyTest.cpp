/*
 * Runs a table of short sentences through ContentCheck::TypographyProblem, which takes a text and
 * its language and returns either nothing or a message. Each row gives a fragment the message must
 * contain, or nullptr for a text that should pass. The same sentence may appear under two
 * languages to show that a rule belongs to French alone.
 */
#include "content/ContentCheck.h"

#include <gtest/gtest.h>
#include <string>

namespace turf {
namespace {

// Straight apostrophes and quotation marks in any language, and in French the missing no-break space
// before : ; ! ? » or after «, are reported with a piece of the text; markup tags are not read.
TEST(ContentTypography, StraightMarksAndFrenchSpacesAreReported) {
    // U+00A0 and the narrow U+202F as UTF-8; either one satisfies the French rule.
    const std::string nb = "\xC2\xA0", narrow = "\xE2\x80\xAF";
    struct Case {
        std::string text;
        const char* language;
        const char* problem; // nullptr: none
    };
    // Two French rows pass without a space before the mark: the colon between digits in "20:01",
    // and the "!" that directly follows another mark in "?!".
    const Case cases[] = {
        {"Frank\xE2\x80\x99s gone, Boss.", "EN", nullptr},
        {"Frank's gone, Boss.", "EN", "a straight apostrophe"},
        {"He said \"no\".", "EN", "a straight quotation mark"},
        {"Un'autobomba", "IT", "a straight apostrophe"},
        {"<color=#D4A43A>Gold</color> and <size=80%>small</size>", "DE", nullptr},
        {"Attention" + nb + ": le coffre" + nb + "! Vraiment" + narrow + "?", "FR", nullptr},
        {"\xC2\xAB" + nb + "Le coffre" + nb + "\xC2\xBB, murmure-t-il.", "FR", nullptr},
        {"Attention : le coffre", "FR", "before \":\""},
        {"Attention: le coffre", "FR", "before \":\""},
        {"Vraiment ?", "FR", "before \"?\""},
        {"Quoi" + nb + "?!", "FR", nullptr},
        {"\xC2\xAB Le coffre" + nb + "\xC2\xBB", "FR", "after \xC2\xAB"},
        {"\xC2\xAB" + nb + "Le coffre \xC2\xBB", "FR", "before \"\xC2\xBB\""},
        {"\xC3\x80 20:01, la ville s\xE2\x80\x99\xC3\xA9teint.", "FR", nullptr},
        {"Attention : le coffre", "EN", nullptr},
        {"<b>Mot</b>" + nb + ": suite", "FR", nullptr},
    };
    for (const auto& c : cases) {
        const auto problem = ContentCheck::TypographyProblem(c.text, c.language);
        if (c.problem == nullptr) {
            EXPECT_FALSE(problem) << c.language << " " << c.text << ": " << problem.value_or("");
        } else {
            // Has to be an ASSERT, since the next line dereferences the result.
            ASSERT_TRUE(problem) << c.language << " " << c.text;
            EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        }
    }
}

} // namespace
} // namespace turf
