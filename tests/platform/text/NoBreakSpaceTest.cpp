#include "platform/text/FontLibrary.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"
#include "platform/ui/RichText.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace turf {
namespace {

const std::filesystem::path FONTS = std::filesystem::path(TURF_BINARY_DIR) / "content" / "fonts";

// French sets a no-break space before ? : ; ! so the mark never starts a line on its own.
TEST(NoBreakSpaceTest, FrenchPunctuationStaysWithItsWordAtEveryWidth) {
    if (!std::filesystem::exists(FONTS / "sans.otf")) {
        GTEST_SKIP() << "the built fonts are missing: build turf_content first";
    }
    FontLibrary fonts(FONTS);
    Node node("Label");
    Label& label = node.Add<Label>("Vous voyez ce coût\u00a0? C’est ce que vous payez si personne ne se "
                                   "présente. Tout reprendre depuis le début\u00a0?");
    label.SetFontSize(60);
    const std::u32string plain = RichText::DecodeUtf8(label.PlainText());
    // From the width of the longest word on: narrower boxes cut words anywhere.
    int wrappedLayouts = 0;
    for (float width = 400.0f; width <= 1600.0f; width += 5.0f) {
        const TextLayout layout = TextLayouter::Layout(label, fonts, width, 4000.0f, 1.0f);
        wrappedLayouts += layout.lines.size() > 1 ? 1 : 0;
        for (const LaidLine& line : layout.lines) {
            if (line.first > 0) {
                EXPECT_EQ(plain[static_cast<std::size_t>(line.first - 1)], U' ') << "box width " << width;
                EXPECT_NE(plain[static_cast<std::size_t>(line.first)], U'?') << "box width " << width;
            }
        }
    }
    EXPECT_GT(wrappedLayouts, 100); // the sweep really wraps the text
}

} // namespace
} // namespace turf
