/*
 * Exercises the node tree that the interface is built from: lookup by name or path, component
 * search up and down, activity hooks, sibling order, change tracking and button handlers. Parents
 * own their children, so removing a child and dropping the result destroys it, and several tests
 * do this from inside a handler while the tree or button is still calling out. Activity combines a
 * node's own flag with those of its ancestors, and hooks follow the combined state. The lookup
 * tests share one sample tree with repeated names, while the others build their own.
 */
#include "platform/ui/Node.h"

#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Picture.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace turf {
namespace {

// Title and Item each occur twice at different places, so a lookup by bare name has to choose and
// a path can tell them apart.
std::unique_ptr<Node> MakeTree() {
    auto root = std::make_unique<Node>("Root");
    Node& panel = root->AddChild("Panel");
    panel.AddChild("Title").Add<Label>("hello");
    Node& list = panel.AddChild("List");
    list.AddChild("Item");
    list.AddChild("Title"); // same name deeper: Find returns the first in depth-first order
    root->AddChild("Footer").AddChild("Item");
    return root;
}

// A bare name searches all descendants, finishing one branch before the next, so Item is found
// under Panel before Footer. A name with a slash is followed step by step from the node searched,
// whose own name is left out, although Path() includes it. A failed lookup gives null.
TEST(NodeFind, ByNameDepthFirstAndByPath) {
    auto root = MakeTree();
    EXPECT_EQ(root->Find("Title")->Path(), "Root/Panel/Title");
    EXPECT_EQ(root->Find("Item")->Path(), "Root/Panel/List/Item");
    EXPECT_EQ(root->Find("Footer/Item")->Path(), "Root/Footer/Item");
    EXPECT_EQ(root->Find("Panel/List/Title")->Path(), "Root/Panel/List/Title");
    EXPECT_EQ(root->FindChild("Title"), nullptr) << "FindChild only follows direct children";
    EXPECT_EQ(root->Find("Missing"), nullptr);
    EXPECT_EQ(root->Find("Panel/Missing"), nullptr);
    EXPECT_EQ(root->Find("Root"), nullptr) << "the node itself is not its own descendant";
    root->Find("Panel")->SetActive(false);
    EXPECT_NE(root->Find("Title"), nullptr) << "inactive nodes are found";
}

TEST(NodeFind, RequireNamesTheNodeAndWhatIsMissing) {
    auto root = MakeTree();
    EXPECT_EQ(root->Require<Label>("Title").Text(), "hello");
    try {
        // The first lookup succeeds, so the message must name Panel, the node on which the failing
        // call was made, and not the root. Should nothing be thrown, FAIL() records that and
        // leaves the test.
        root->Require("Panel").Require("Nope");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "node \"Root/Panel\" has no node \"Nope\"");
    }
    try {
        root->Require<Button>("Title");
        FAIL();
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "node \"Root/Panel/Title\" has no Button");
    }
}

// The upward search climbs from Item past Footer to the button on the root. Collecting components
// skips inactive branches unless true is passed, and asking to get or add returns the button
// already there.
TEST(NodeComponents, InChildrenAndInParent) {
    auto root = MakeTree();
    Node& item = *root->Find("Footer/Item");
    item.Add<Picture>("ui/x");
    root->Add<Button>();
    EXPECT_EQ(root->GetInChildren<Label>(), root->Find<Label>("Title"));
    EXPECT_EQ(item.GetInParent<Button>(), root->Get<Button>());
    EXPECT_EQ(root->GetAllInChildren<Picture>().size(), 1u);
    root->Find("Footer")->SetActive(false);
    EXPECT_TRUE(root->GetAllInChildren<Picture>().empty());
    EXPECT_EQ(root->GetAllInChildren<Picture>(true).size(), 1u);
    EXPECT_EQ(&root->GetOrAdd<Button>(), root->Get<Button>());
}

// Writes each activity hook to a shared log as + or - and the node's name. It holds the log by
// reference, so the log must outlive the node; the test declares it before the root for that.
struct Recorder : Component {
    Recorder(Node& owner, std::vector<std::string>& log) : Component(owner), log(log) {}
    void OnEnable() override { log.push_back("+" + Owner().Name()); }
    void OnDisable() override { log.push_back("-" + Owner().Name()); }
    std::vector<std::string>& log;
};

TEST(NodeActivity, HooksFireOnHierarchyChangesOnly) {
    std::vector<std::string> log;
    Node root("Root");
    Node& a = root.AddChild("A");
    Node& b = a.AddChild("B");
    Node& c = b.AddChild("C");
    a.Add<Recorder>(log);
    b.Add<Recorder>(log);
    c.Add<Recorder>(log);
    EXPECT_EQ(log, (std::vector<std::string>{"+A", "+B", "+C"})) << "components added to active nodes enable";
    log.clear();
    auto sub = b.Disabled.Subscribe([&] { log.push_back("B disabled"); });

    c.SetActive(false);
    // The walk goes from parent to child, and a node's component hooks run before its Disabled
    // signal. B keeps its own flag set, so it comes back along with A.
    a.SetActive(false); // B goes inactive; C already was
    EXPECT_EQ(log, (std::vector<std::string>{"-C", "-A", "-B", "B disabled"}));
    EXPECT_TRUE(b.ActiveSelf());
    EXPECT_FALSE(b.ActiveInHierarchy());
    log.clear();
    c.SetActive(true); // still under an inactive ancestor: nothing
    a.SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"+A", "+B", "+C"}));
    log.clear();
    a.SetActive(true); // no change, no hook
    EXPECT_TRUE(log.empty());

    // Moving under an inactive parent disables; back under an active one enables.
    Node& hidden = root.AddChild("Hidden");
    hidden.SetActive(false);
    b.SetParent(hidden);
    EXPECT_EQ(log, (std::vector<std::string>{"-B", "B disabled", "-C"}));
    EXPECT_EQ(b.Path(), "Root/Hidden/B");
    // By now C sits below B, which sits below Hidden, so this move would make a node its own
    // ancestor.
    EXPECT_THROW(hidden.SetParent(c), std::invalid_argument);
}

TEST(NodeActivity, HandlerMayDestroyTheNodesSiblings) {
    Node root("Root");
    Node& a = root.AddChild("A");
    a.AddChild("X");
    Node& y = a.AddChild("Y");
    int yDisabled = 0;
    auto s1 = y.Disabled.Subscribe([&] { ++yDisabled; });
    // The handler on X destroys Y while the walk over A's children is under way, so the walk must
    // cope with a child list that shrinks. The subscription to Y's signal then outlives the signal
    // itself.
    auto s2 = a.Child(0).Disabled.Subscribe([&] { a.RemoveChild(y); });
    a.SetActive(false);
    EXPECT_EQ(a.ChildCount(), 1u);
    EXPECT_EQ(yDisabled, 0) << "a node removed during the walk is not visited";
}

TEST(NodeTree, SiblingOrderAndChangeFlag) {
    Node root("Root");
    root.AddChild("A");
    root.AddChild("B");
    Node& c = root.AddChild("C");
    c.SetSiblingIndex(0);
    EXPECT_EQ(root.Child(0).Name(), "C");
    EXPECT_EQ(root.Child(2).SiblingIndex(), 2u);
    // Reading the flag also clears it. This call discards the changes made while building the
    // tree, so the next one starts from a clean state.
    root.TakeChanged();
    EXPECT_FALSE(root.TakeChanged());
    c.Add<Picture>().SetOpacity(0.5f);
    EXPECT_TRUE(root.TakeChanged()) << "a change deep in the tree reaches the root";
    c.Get<Picture>()->SetOpacity(0.5f);
    EXPECT_FALSE(root.TakeChanged()) << "setting the same value is no change";
}

TEST(ButtonHandlers, AddRemoveRemoveAllAndTappable) {
    Node node("B");
    Button& button = node.Add<Button>();
    std::vector<int> calls;
    const auto first = button.AddTapHandler([&] { calls.push_back(1); });
    // The first tap runs both handlers, and the second removes the first while the button is still
    // going through them. The next tap runs only the second, giving 1, 2, 2, and its repeated
    // removal of a handler already gone has no effect.
    button.AddTapHandler([&] {
        calls.push_back(2);
        button.RemoveTapHandler(first);
    });
    button.Tap();
    button.Tap();
    EXPECT_EQ(calls, (std::vector<int>{1, 2, 2}));
    button.SetTappable(false);
    button.Tap();
    EXPECT_EQ(calls.size(), 3u);
    button.SetTappable(true);
    button.RemoveAllTapHandlers();
    button.Tap();
    EXPECT_EQ(calls.size(), 3u);
}

TEST(ButtonHandlers, HandlerMayDestroyTheButton) {
    Node root("Root");
    Node& child = root.AddChild("B");
    Button& button = child.Add<Button>();
    bool second = false;
    // This destroys the button in the middle of its own tap. Handlers still waiting must be
    // dropped, so the second one never runs.
    button.AddTapHandler([&] { root.RemoveChild(child); });
    button.AddTapHandler([&] { second = true; });
    button.Tap();
    EXPECT_FALSE(second);
    EXPECT_EQ(root.ChildCount(), 0u);
}

} // namespace
} // namespace turf
