/*
 * These tests pin down how layout JSON becomes a tree of UI nodes and how its mistakes are
 * reported. One sample document is parsed with a small set of styles and a text lookup, then the
 * resulting tree is checked for values, geometry, components, template copies, pooling and a
 * change of language. The checks in that first test share one tree and depend on their order,
 * since later counts include nodes added earlier. The other tests feed in faulty documents and
 * compare the exception text, because the message is what leads a layout's writer to the mistake.
 */
#include "platform/layout/LayoutLoader.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/Node.h"
#include "platform/ui/NodePool.h"
#include "platform/ui/Picture.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextKey.h"

#include <gtest/gtest.h>

namespace turf {
namespace {

// The parts lean on one another: the two "use" entries under Rows need the "Row" template and
// override its name, Caption needs the "button" label style from SampleStyles, and the slider's
// "fill" names its own child. Renaming one of them breaks expectations far below.
const char* SAMPLE = R"({
  // comments are allowed
  "screen": "Demo", "music": "MP",
  "values": { "rowHeight": 120 },
  "gradients": { "heat": [[0, "#000000"], [1, "#FF0000"]] },
  "templates": {
    "Row": { "name": "Row", "rect": { "size": [900, 120] }, "picture": { "sprite": "ui/row", "opacity": 0.5 },
             "children": [ { "name": "Caption", "label": { "key": "Row Caption", "style": "button" } } ] }
  },
  "root": { "name": "Demo",
    "children": [
      { "name": "Title", "rect": { "anchors": [0.5, 1, 0.5, 1], "pivot": [0.5, 1], "position": [0, -40], "size": [800, 100] },
        "label": { "text": "<style=CGOLD>Turf</style>", "face": "display", "size": 90, "align": "center" } },
      { "name": "List", "rect": { "inset": [40, 60, 200, 100] }, "scroll": {},
        "children": [ { "name": "Rows", "rect": { "anchors": [0, 1, 1, 1], "pivot": [0.5, 1] },
                        "layout": { "spacing": 10, "padding": [0, 0, 20, 20], "stretch": true, "fit": true },
                        "children": [ { "use": "Row", "name": "First" }, { "use": "Row", "name": "Second", "active": false } ] } ] },
      { "name": "Volume", "rect": { "size": [600, 40] }, "slider": { "min": 0, "max": 10, "value": 5, "fill": "Fill" },
        "children": [ { "name": "Fill", "picture": {} } ] },
      { "name": "Ok", "rect": { "size": [300, 120] }, "picture": { "sprite": "ui/button" }, "button": { "tappable": false } }
    ] } })";

// The "button" preset must exist, since Caption in the sample asks for it and an unknown label
// style is a fault. Its size of 56 is checked again through the finished label.
UiStyles SampleStyles() {
    UiStyles styles =
        UiStyles::Parse(R"({ "labels": { "button": { "face": "sans", "size": 56, "align": "center" } },
                                           "text": { "CRED": { "color": "#FF0000" } } })",
                        "styles.json");
    return styles;
}

TEST(LayoutLoader, BuildsTheTreeWithItsComponentsTemplatesAndAuthoredValues) {
    // The lookup stands in for a language table: it knows the sample's single key and answers
    // nullopt for others. The accented reply also shows that UTF-8 text arrives unchanged.
    auto loader =
        LayoutLoader::Create(SampleStyles(), [](const std::string& key) -> std::optional<std::string> {
            if (key == "Row Caption") {
                return "Ligne à côté";
            }
            return std::nullopt;
        });
    // The name given here is not opened as a file. It is kept for messages, including those raised
    // by node lookups long after parsing.
    Layout layout = loader->Parse(SAMPLE, "demo.json");
    ASSERT_NE(layout.Root(), nullptr);
    Node& root = *layout.Root();
    EXPECT_EQ(layout.Screen(), "Demo");
    EXPECT_EQ(layout.Extra().at("music"), "MP");
    EXPECT_EQ(layout.Value("rowHeight"), 120.0);
    // Position 1 is the gradient's last stop, so the colour must match exactly, with no blending
    // involved.
    EXPECT_EQ(layout.GradientNamed("heat").Evaluate(1.0f), Color::FromHex("#FF0000"));

    // Nodes without a rect fill their parent.
    EXPECT_EQ(root.Rect().AnchorMin(), Vec2(0, 0));
    EXPECT_EQ(root.Rect().AnchorMax(), Vec2(1, 1));
    Label& title = root.Require<Label>("Title");
    EXPECT_EQ(title.Face(), "display");
    EXPECT_EQ(title.Align(), TextAlign::Center);
    EXPECT_EQ(title.PlainText(), "Turf");
    EXPECT_EQ(root.Require("Title").Rect().AnchoredPosition(), Vec2(0, -40));

    // Insets: 40 from the left, 60 from the right, 200 from the top, 100 from the bottom.
    root.Rect().SetSizeDelta({1080, 1920});
    // With both anchors at one point, the size delta is the size itself, so the root measures 1080
    // by 1920 without having a parent.
    root.Rect().SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    const Rect list = root.Require("List").Rect().WorldRect();
    const Rect screen = root.Rect().WorldRect();
    EXPECT_FLOAT_EQ(list.x - screen.x, 40.0f);
    // The left and right insets both come off the width: 1080 - (40 + 60) = 980.
    EXPECT_FLOAT_EQ(list.width, 1080.0f - 100.0f);
    // World y grows upwards from the lower edge, so this gap is the bottom inset of 100, not the
    // top one of 200.
    EXPECT_FLOAT_EQ(list.y - screen.y, 100.0f);
    EXPECT_FLOAT_EQ(list.height, 1920.0f - 300.0f);
    EXPECT_NE(root.Require("List").Get<ScrollView>(), nullptr);

    Node& first = root.Require("List/Rows/First");
    EXPECT_EQ(first.Require<Label>("Caption").Text(), "Ligne à côté");
    EXPECT_EQ(first.Require<TextKey>("Caption").Key(), "Row Caption");
    EXPECT_FLOAT_EQ(first.Require<Label>("Caption").FontSize(), 56.0f); // from the "button" preset
    EXPECT_FLOAT_EQ(first.Get<Picture>()->Opacity(), 0.5f);
    EXPECT_FALSE(root.Require("List/Rows/Second").ActiveSelf());
    // Rows sits below List, so a bare name is also found deeper than the direct children.
    EXPECT_TRUE(root.Require<LayoutGroup>("Rows").StretchAcross());

    Slider& volume = root.Require<Slider>("Volume");
    EXPECT_FLOAT_EQ(volume.Value(), 5.0f);
    // Compared by address: the fill must be the very node in the tree, found by name under the
    // slider's own node.
    EXPECT_EQ(volume.Fill(), &root.Require("Volume/Fill"));
    EXPECT_FALSE(root.Require<Button>("Ok").Tappable());

    // A template makes independent copies, which a pool reuses.
    NodePool pool(root.Require("Rows"), [&] { return layout.Instantiate("Row"); });
    Node& a = pool.Take();
    Node& b = pool.Take();
    EXPECT_NE(&a, &b);
    EXPECT_EQ(a.Require<Label>("Caption").Text(), "Ligne à côté");
    pool.Release(a);
    EXPECT_FALSE(a.ActiveSelf());
    // A released node is hidden but stays in the pool, so the next Take returns it instead of
    // building a third; the size therefore stays 2.
    EXPECT_EQ(&pool.Take(), &a);
    EXPECT_EQ(pool.Size(), 2u);
    // Pooled rows become children of Rows: First and Second from the file, plus the two copies.
    EXPECT_EQ(root.Require("Rows").ChildCount(), 4u);

    // A screen asking for a node or component the file lacks is told which file to fix.
    try {
        root.Require<Label>("Ok");
        // Reached only if nothing was thrown; without it a missing exception would let the test
        // pass.
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        // The message gives the full path from the root, although the lookup used only "Ok".
        EXPECT_EQ(std::string(e.what()), "demo.json: node \"Demo/Ok\" has no Label");
    }
    // This row came from a template, yet its errors must still name the source file.
    EXPECT_THROW(a.Require("Nope"), std::runtime_error);
    try {
        a.Require("Nope");
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("demo.json: node ", 0), 0u) << e.what();
    }

    // The player picks another language: every keyed label follows, pooled rows and hidden ones too.
    const int changed =
        LayoutLoader::ApplyTexts(root, [](const std::string& key) -> std::optional<std::string> {
            return key == "Row Caption" ? std::optional<std::string>("Riga") : std::nullopt;
        });
    // Four captions carry the key: First, the inactive Second, and the pooled a and b, which are
    // reached because they hang under Rows.
    EXPECT_EQ(changed, 4);
    EXPECT_EQ(root.Require<Label>("List/Rows/Second/Caption").Text(), "Riga");
    EXPECT_EQ(b.Require<Label>("Caption").Text(), "Riga");
    EXPECT_EQ(root.Require<Label>("Title").PlainText(), "Turf"); // not keyed: left alone
}

TEST(LayoutLoader, FaultsNameTheFileTheNodeAndTheMember) {
    struct Case {
        const char* json;
        // A fragment that must occur somewhere in the message, so a case can pin only the part
        // that matters to it.
        const char* expected;
    };
    // The path in parentheses points into the JSON with indexes from zero, so slices/2 is the
    // third border, -1. The quoted path, such as "A/B", follows node names instead. The two
    // template cycle cases have no root, so the cycle itself must be what is reported.
    const Case cases[] = {
        {R"({"root": {"name": "A", "children": [{"name": "B", "labl": {}}]}})",
         "bad.json: node \"A/B\" (/root/children/0/labl): unknown member \"labl\""},
        {R"({"root": {"name": "A", "children": [{"name": "B", "label": {"align": "middle"}}]}})",
         "node \"A/B\" (/root/children/0/label/align): \"middle\" is not one of left, center, right, "
         "justified"},
        {R"({"root": {"name": "A", "picture": {"color": "red"}}})",
         "node \"A\" (/root/picture/color): \"red\" is not a colour"},
        {R"({"root": {"name": "A", "rect": {"size": [1]}}})",
         "(/root/rect/size): expected an array of 2 numbers"},
        {R"({"root": {"name": "A", "picture": {"sprite": "ui/frame", "slices": [10, 10, -1, 10]}}})",
         "(/root/picture/slices/2): a border cannot be negative"},
        {R"({"root": {"name": "A", "picture": {"slices": [10, 10, 10, 10]}}})",
         "(/root/picture/slices): slices need a sprite to cut"},
        {R"({"root": {"children": []}})", "(/root/name): every node needs a name"},
        {R"({"root": {"name": "A", "children": [{"use": "Nope"}]}})", "no template \"Nope\" in this layout"},
        {R"({"templates": {"T": {"use": "T"}}})", "uses itself"},
        {R"({"templates": {"T": {"use": "U"}, "U": {"use": "T"}}})", "loop"},
        {R"({"root": {"name": "A", "slider": {"fill": "Missing"}}})",
         "(/root/slider/fill): no node \"Missing\" under this node"},
        {R"({"root": {"name": "A", "label": {"style": "nope"}}})", "no label style \"nope\""},
        {R"({"root": {"name": "A", "children": [{"name": "B"}, {"name": "B"}]}})",
         "two children named \"B\""},
        {R"({"root": {"name": "A", "label": {"text": "x", "key": "y"}}})", "a text or a key, not both"},
        {R"({"root": {"name": "A", "group": {"opacity": 2}}})",
         "(/root/group/opacity): expected a value from 0 to 1"},
        {R"({"root": {"name": "A", "scroll": {}}})", "a scroll view needs a content child"},
        {R"({"root": )", "bad.json: (/): not valid JSON"},
        {R"([1, 2])", "expected an object"},
        {R"({"values": {"x": "1"}, "root": {"name": "A"}})", "(/values/x): expected a number"},
    };
    // One loader serves every case, so a failed parse must not affect the next.
    auto loader = LayoutLoader::Create(SampleStyles());
    for (const Case& c : cases) {
        try {
            loader->Parse(c.json, "bad.json");
            ADD_FAILURE() << "no error for " << c.json;
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos)
                << c.json << "\n  gave: " << e.what() << "\n  expected: " << c.expected;
            // Searching backwards from position 0 can match only at the start, so this checks that
            // each message begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("bad.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(LayoutLoader, MissingFileAndStylesFaultsAreNamed) {
    auto loader = LayoutLoader::Create();
    EXPECT_THROW(loader->Load("/nonexistent/screen.json"), std::runtime_error);
    try {
        // Style faults come from parsing the styles themselves, before any loader is involved, and
        // use the same form of file name and JSON path.
        UiStyles::Parse(R"({"labels": {"title": {"size": -3}}})", "styles.json");
        ADD_FAILURE();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("styles.json: (/labels/title/size)"), std::string::npos)
            << e.what();
    }
}

} // namespace
} // namespace turf
