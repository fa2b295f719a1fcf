/*
 * Exercises the text tables: lookup by identifier and language, conversion between a table and its
 * paired key and value lists, and the fixed list of identifiers. A wrapper accepts broken lists
 * when constructed; the fault appears as std::invalid_argument once the dictionary is built from
 * them. GameText builds its table from such a wrapper on reading, so a broken one fails there and
 * not at construction.
 */
#include "core/GameText.h"
#include "core/GameTextConstsContainer.h"
#include "core/GameTextWrapper.h"
#include "core/MissingTextError.h"
#include "core/TextWrapper.h"

#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

using turf::GameText;
using turf::GameTextConstsContainer;
using turf::GameTextTable;
using turf::GameTextWrapper;
using turf::Language;
using turf::LanguageTexts;
using turf::TextWrapper;

TEST(TextWrapper, KeepsLanguageOrderBothWaysAndRejectsBrokenLists) {
    const LanguageTexts texts{{Language::EN, "a"}, {Language::IT, "b"}};
    const TextWrapper wrapper(texts);
    EXPECT_EQ(wrapper.TextKeys(), (std::vector<Language>{Language::EN, Language::IT}));
    EXPECT_EQ(wrapper.RetrieveDictionary(), texts);
    EXPECT_TRUE(TextWrapper().RetrieveDictionary().empty());

    EXPECT_THROW(TextWrapper({Language::EN, Language::EN}, {"a", "b"}).RetrieveDictionary(),
                 std::invalid_argument);
    EXPECT_THROW(TextWrapper({Language::EN, Language::IT}, {"a"}).RetrieveDictionary(),
                 std::invalid_argument);
}

TEST(GameText, LookupsNameAMissingIdentifierAndGiveNothingForAMissingLanguage) {
    GameTextTable table;
    table.Add("Yes", LanguageTexts{{Language::EN, "Yes"}, {Language::IT, "Sì"}});
    const GameText text{GameTextWrapper(table)};

    EXPECT_EQ(text.TextFor("Yes", Language::IT), "Sì");
    EXPECT_EQ(text.TextFor("Yes", Language::FR), std::nullopt);
    try {
        (void)text.TextFor("MP Type Heist", Language::EN);
        // Without this line a lookup that returned normally would pass unnoticed, because the
        // other checks sit in the catch block.
        FAIL() << "a missing identifier must throw";
    } catch (const turf::MissingTextError& error) {
        EXPECT_EQ(error.Identifier(), "MP Type Heist");
        EXPECT_NE(std::string(error.what()).find("MP Type Heist"), std::string::npos);
    }
    EXPECT_EQ(&text.Text(), &text.Text()); // built once, the same table every read
}

TEST(GameText, ABrokenTableNamesTheIdentifierAndIsNeverHalfBuilt) {
    // All three broken tables are constructed outside any throw expectation, so construction
    // itself has to succeed.
    const GameText duplicate{
        GameTextWrapper({"Yes", "No", "Yes"}, {TextWrapper(), TextWrapper(), TextWrapper()})};
    const GameText brokenTexts{GameTextWrapper(
        {"Yes", "Week"}, {TextWrapper(), TextWrapper({Language::DE, Language::DE}, {"Woche", "W"})})};
    const GameText shortList{GameTextWrapper({"Yes", "No"}, {TextWrapper()})};
    // Pointers keep both reads on the same object. A half-built table left behind by the first
    // failure would be returned by the second read.
    for (const GameText* text : {&duplicate, &brokenTexts, &shortList}) {
        for (int read = 0; read < 2; ++read) { // the second read fails the same way
            EXPECT_THROW(text->Text(), std::invalid_argument);
        }
    }
    // The loop above has already required the throw, so this block only inspects the message. The
    // search includes the quotation marks around the identifier.
    try {
        brokenTexts.Text();
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("\"Week\""), std::string::npos) << error.what();
    }
}

TEST(GameTextConstsContainer, TextIDsListsTheIdentifiersInDeclarationOrder) {
    const auto& ids = GameTextConstsContainer::TextIDs();
    ASSERT_EQ(ids.size(), 128u);
    EXPECT_EQ(ids.size(), GameTextConstsContainer::TEXT_ID_COUNT);
    // A set drops duplicates, so equal sizes mean that all identifiers differ.
    EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size()) << "identifiers repeat";
    EXPECT_EQ(ids.front(), "Yes");
    // The fixed positions pin the order: an identifier inserted near the front would shift the
    // ones checked at 33, 46 and 77.
    EXPECT_EQ(ids[5], GameTextConstsContainer::TITLE_BLOODY);
    EXPECT_EQ(ids[33], "MP Category Robbery");
    EXPECT_EQ(ids[46], "MP Type Robbery");
    EXPECT_EQ(ids[77], "MP Day Monday");
    EXPECT_EQ(ids.back(), "APTT_05");
    EXPECT_EQ(&GameTextConstsContainer::TextIDs(), &ids);

    EXPECT_EQ(GameTextConstsContainer::MP_CATEGORY_SHOW_OFF, "MP Category Show-off");
    EXPECT_EQ(GameTextConstsContainer::MissionCategoryTextID(turf::TypeCategory::ShowOff),
              "MP Category ShowOff");
    EXPECT_EQ(GameTextConstsContainer::MissionTypeTextID("Bank Robbery"),
              GameTextConstsContainer::MP_TYPE_BANK_ROBBERY);
}
