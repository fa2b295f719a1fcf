/*
 * Turns layout JSON into trees of nodes with their components, and reports faults as exceptions
 * that name the file, the node and the place in the JSON. Load reads a file and hands its text to
 * Parse, which fills a Layout section by section and gives each node description to a Builder. The
 * Builder works down the tree recursively and expands "use" from the layout's templates, so these
 * must be stored before the root is built. A Layout keeps its templates as JSON and shares
 * ownership of the loader, which lets Instantiate run the same Builder long after parsing.
 * ApplyTexts later refills the labels that were built from a text key.
 */
#include "platform/layout/LayoutLoader.h"

#include "content/JsonText.h"
#include "platform/ui/Button.h"
#include "platform/ui/Group.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LayoutSource.h"
#include "platform/ui/Mask.h"
#include "platform/ui/Node.h"
#include "platform/ui/Picture.h"
#include "platform/ui/PointerListener.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/TextKey.h"

#include <cmath>
#include <fstream>
#include <initializer_list>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace turf {

using nlohmann::json;

namespace {

// Templates may use templates, but not themselves; this deep is surely a loop.
constexpr int MAX_TEMPLATE_DEPTH = 16;

// Reads node descriptions strictly: a wrong type, an unknown member or a value outside its range
// ends the build through Fail. It keeps a reference to the loader and a bare pointer to the
// layout, so it is made for one job and must not outlive either of them.
class Builder {
public:
    // The layout is pointed at, not copied, so templates stored in it after this constructor ran
    // are still found. Parse depends on that: it makes the builder while the layout is nearly
    // empty.
    Builder(const LayoutLoader& loader, std::string file, const Layout* layout)
        : m_loader(loader), m_file(std::move(file)), m_layout(layout) {}

    // Starts with no template expanded yet. "at" is where the description sits in the JSON and
    // serves messages only; an empty parentPath makes this node the start of all node paths below
    // it.
    std::unique_ptr<Node> Build(const json& spec, const std::string& at, const std::string& parentPath) {
        return BuildNode(spec, at, parentPath, 0);
    }

    // Composes messages such as: shop.json: node "Shop/Title" (/root/children/0/label/size):
    // expected a number, found a text. An empty node path drops the node part, and an empty place
    // is shown as "/", the whole document. It never returns, so code after a failed check can rely
    // on what was checked.
    [[noreturn]] void Fail(const std::string& nodePath, const std::string& at,
                           const std::string& what) const {
        std::string text = m_file + ": ";
        if (!nodePath.empty()) {
            text += "node \"" + nodePath + "\" ";
        }
        text += "(" + (at.empty() ? std::string("/") : at) + "): " + what;
        throw std::runtime_error(text);
    }

private:
    // Carries the path of the node being read to the static helpers, so that their messages can
    // name it. Each BuildNode call has its own, so a child's path never replaces its parent's.
    struct Ctx {
        const Builder& b;
        std::string node;
        [[noreturn]] void Fail(const std::string& at, const std::string& what) const {
            b.Fail(node, at, what);
        }
    };

    // The default branch serves JSON's signed, unsigned and floating-point numbers, which are
    // separate types in the library but the same thing to an author.
    static const char* TypeName(const json& j) {
        switch (j.type()) {
        case json::value_t::object:
            return "an object";
        case json::value_t::array:
            return "an array";
        case json::value_t::string:
            return "a text";
        case json::value_t::boolean:
            return "true or false";
        case json::value_t::null:
            return "null";
        default:
            return "a number";
        }
    }

    // Makes a misspelt member an error instead of a setting that silently has no effect. The
    // object check comes first, so callers may look members up freely afterwards. An empty key
    // list means the object must be empty, as for "mask": {}.
    static void OnlyKeys(const Ctx& c, const json& obj, const std::string& at,
                         std::initializer_list<const char*> keys) {
        if (!obj.is_object()) {
            c.Fail(at, std::string("expected an object, found ") + TypeName(obj));
        }
        for (const auto& [key, value] : obj.items()) {
            bool known = false;
            for (const char* k : keys) {
                known = known || key == k;
            }
            if (!known) {
                std::string list;
                for (const char* k : keys) {
                    list += list.empty() ? k : std::string(", ") + k;
                }
                c.Fail(at + "/" + key, "unknown member \"" + key + "\" (known: " + list + ")");
            }
        }
    }

    static float Number(const Ctx& c, const json& j, const std::string& at) {
        if (!j.is_number()) {
            c.Fail(at, std::string("expected a number, found ") + TypeName(j));
        }
        const double v = j.get<double>();
        // 1e300 is a double but no float: it would become an infinite size.
        if (!std::isfinite(v) || std::abs(v) > std::numeric_limits<float>::max()) {
            c.Fail(at, "expected a finite number");
        }
        return static_cast<float>(v);
    }
    static bool Bool(const Ctx& c, const json& j, const std::string& at) {
        if (!j.is_boolean()) {
            c.Fail(at, std::string("expected true or false, found ") + TypeName(j));
        }
        return j.get<bool>();
    }
    static std::string Text(const Ctx& c, const json& j, const std::string& at) {
        if (!j.is_string()) {
            c.Fail(at, std::string("expected a text, found ") + TypeName(j));
        }
        return j.get<std::string>();
    }
    // The count must match exactly, so callers index the result without checking its size. A bad
    // element is reported at its own index: the third of four fails at ".../2".
    static std::vector<float> Numbers(const Ctx& c, const json& j, const std::string& at, std::size_t count) {
        if (!j.is_array() || j.size() != count) {
            c.Fail(at, "expected an array of " + std::to_string(count) + " numbers");
        }
        std::vector<float> out;
        for (std::size_t i = 0; i < count; ++i) {
            out.push_back(Number(c, j[i], at + "/" + std::to_string(i)));
        }
        return out;
    }
    static Vec2 Pair(const Ctx& c, const json& j, const std::string& at) {
        const auto v = Numbers(c, j, at, 2);
        return {v[0], v[1]};
    }
    // The function ends in Fail, which does not return, so no colour is needed for the failing
    // path.
    static turf::Color ColorOf(const Ctx& c, const json& j, const std::string& at) {
        const std::string text = Text(c, j, at);
        if (auto color = Color::FromHex(text)) {
            return *color;
        }
        c.Fail(at, "\"" + text + "\" is not a colour (#RRGGBB or #RRGGBBAA)");
    }
    // Maps an authored word to an enum value; the match is exact, upper and lower case included.
    // The names passed over are gathered during the search, so when nothing matches the message
    // lists them all.
    template <typename E>
    static E Choice(const Ctx& c, const json& j, const std::string& at,
                    std::initializer_list<std::pair<const char*, E>> options) {
        const std::string text = Text(c, j, at);
        std::string list;
        for (const auto& [name, value] : options) {
            if (text == name) {
                return value;
            }
            list += list.empty() ? name : std::string(", ") + name;
        }
        c.Fail(at, "\"" + text + "\" is not one of " + list);
    }
    // Both ends are allowed. A value outside is an error and is not clamped, so 1.5 stops the load
    // instead of turning into 1.
    static float Unit(const Ctx& c, const json& j, const std::string& at) {
        const float v = Number(c, j, at);
        if (v < 0.0f || v > 1.0f) {
            c.Fail(at, "expected a value from 0 to 1");
        }
        return v;
    }

    // Builds one node and everything below it. Template expansion comes first, then the name, the
    // rect and the components, then the children, and last the parts that refer to children. A
    // failure at any point throws, and the half-built tree is freed by its unique_ptr. depth
    // counts template expansions only: children get it unchanged, so plain nesting can go deeper
    // than the limit.
    std::unique_ptr<Node> BuildNode(const json& given, const std::string& at, const std::string& parentPath,
                                    int depth) {
        Ctx c{*this, parentPath};
        if (!given.is_object()) {
            c.Fail(at, std::string("expected a node object, found ") + TypeName(given));
        }
        // This working copy is not const, and [] on a missing key would insert a null member.
        // Every read below therefore comes after a contains check, or after the failure for a
        // missing name.
        json spec = given;
        if (spec.contains("use")) {
            const std::string name = Text(c, spec["use"], at + "/use");
            const json* templateSpec = m_layout ? m_layout->TemplateSpec(name) : nullptr;
            if (!templateSpec) {
                c.Fail(at + "/use", "no template \"" + name + "\" in this layout");
            }
            // Sixteen expansions inside each other pass (depth 0 to 15) and the next one fails.
            // This catches loops over several templates, and a template whose own child uses it,
            // which the direct check below cannot see.
            if (depth >= MAX_TEMPLATE_DEPTH) {
                c.Fail(at + "/use", "templates use each other in a loop (through \"" + name + "\")");
            }
            // The instance's members replace the template's; objects (rect, label, ...) merge member by
            // member.
            json merged = *templateSpec;
            // The instance's own "use" must go before the merge, or the result would name the same
            // template again and be refused below. A "use" written in the template itself
            // survives, which is how one template builds on another.
            json patch = spec;
            patch.erase("use");
            // By the merge-patch rules a null removes the template's member, and arrays are
            // replaced whole. Over {"name": "Row", "rect": {"size": [100, 40], "pivot": [0,
            // 0.5]}}, an instance with "rect": {"size": [200, 40]} gets the new size and keeps the
            // pivot; an instance with "children" loses all of the template's children.
            merged.merge_patch(patch);
            if (merged.contains("use") && merged["use"] == name) {
                c.Fail(at + "/use", "template \"" + name + "\" uses itself");
            }
            // The merged description keeps the instance's place in the JSON, so a fault in a
            // member that came from the template is reported where the template is used.
            return BuildNode(merged, at, parentPath, depth + 1);
        }
        // Takes the name early, so that an unknown member is reported under this node and not
        // under its parent. A name that is not a text is left alone here and refused below.
        if (spec.contains("name") && spec["name"].is_string()) {
            const std::string given = spec["name"].get<std::string>();
            c.node = parentPath.empty() ? given : parentPath + "/" + given;
        }
        // Descriptions with a "use" have already returned above, so its entry in this list only
        // makes the message complete.
        OnlyKeys(c, spec, at,
                 {"name", "active", "rect", "picture", "label", "button", "pointer", "layout", "scroll",
                  "group", "mask", "slider", "children", "use"});
        if (!spec.contains("name")) {
            c.Fail(at + "/name", "every node needs a name");
        }
        const std::string name = Text(c, spec["name"], at + "/name");
        // Node paths are names joined with '/', so a slash inside a name would read as two levels.
        if (name.empty() || name.find('/') != std::string::npos) {
            c.Fail(at + "/name", "\"" + name + "\" is not a node name (not empty, no '/')");
        }
        c.node = parentPath.empty() ? name : parentPath + "/" + name;
        auto node = std::make_unique<Node>(name);
        // Without a "rect" a node fills its parent: the anchors lie on the parent's corners and
        // the size adds nothing to that span. ReadRect starts from this state and changes only
        // what is authored.
        node->Rect().SetAnchors({0, 0}, {1, 1});
        node->Rect().SetSizeDelta({0, 0});
        if (spec.contains("rect")) {
            ReadRect(c, spec["rect"], at + "/rect", *node);
        }
        if (spec.contains("picture")) {
            ReadPicture(c, spec["picture"], at + "/picture", *node);
        }
        if (spec.contains("label")) {
            ReadLabel(c, spec["label"], at + "/label", *node);
        }
        if (spec.contains("button")) {
            const json& b = spec["button"];
            OnlyKeys(c, b, at + "/button", {"tappable", "disabledTint"});
            auto& button = node->Add<Button>();
            if (b.contains("tappable")) {
                button.SetTappable(Bool(c, b["tappable"], at + "/button/tappable"));
            }
            if (b.contains("disabledTint")) {
                button.SetDisabledTint(ColorOf(c, b["disabledTint"], at + "/button/disabledTint"));
            }
        }
        // The component takes no settings, so the object must be empty; the same holds for "mask".
        if (spec.contains("pointer")) {
            OnlyKeys(c, spec["pointer"], at + "/pointer", {});
            node->Add<PointerListener>();
        }
        if (spec.contains("layout")) {
            ReadLayoutGroup(c, spec["layout"], at + "/layout", *node);
        }
        if (spec.contains("group")) {
            const json& g = spec["group"];
            OnlyKeys(c, g, at + "/group", {"opacity", "input"});
            auto& group = node->Add<Group>();
            if (g.contains("opacity")) {
                group.SetOpacity(Unit(c, g["opacity"], at + "/group/opacity"));
            }
            if (g.contains("input")) {
                group.SetInputEnabled(Bool(c, g["input"], at + "/group/input"));
            }
        }
        if (spec.contains("mask")) {
            OnlyKeys(c, spec["mask"], at + "/mask", {});
            node->Add<Mask>();
        }
        if (spec.contains("children")) {
            const json& children = spec["children"];
            if (!children.is_array()) {
                c.Fail(at + "/children", "expected an array of nodes");
            }
            std::set<std::string> names;
            for (std::size_t i = 0; i < children.size(); ++i) {
                auto child = BuildNode(children[i], at + "/children/" + std::to_string(i), c.node, depth);
                // The child's name is compared after it is built, because it may come from a
                // template and is not always in the child's own JSON.
                if (!names.insert(child->Name()).second) {
                    c.Fail(at + "/children/" + std::to_string(i) + "/name",
                           "two children named \"" + child->Name() + "\" (paths would be ambiguous)");
                }
                node->AddChild(std::move(child));
            }
        }
        // Components that point at children come last, once the children exist.
        if (spec.contains("scroll")) {
            const json& s = spec["scroll"];
            OnlyKeys(c, s, at + "/scroll", {"content", "deceleration", "input"});
            auto& scroll = node->Add<ScrollView>();
            // With no "content" named, nothing is set here and the only demand is at least one
            // child.
            if (s.contains("content")) {
                scroll.SetContent(&Reference(c, *node, s["content"], at + "/scroll/content"));
            } else if (node->ChildCount() == 0) {
                c.Fail(at + "/scroll", "a scroll view needs a content child");
            }
            if (s.contains("deceleration")) {
                scroll.SetDecelerationRate(Unit(c, s["deceleration"], at + "/scroll/deceleration"));
            }
            if (s.contains("input")) {
                scroll.SetInputEnabled(Bool(c, s["input"], at + "/scroll/input"));
            }
        }
        if (spec.contains("slider")) {
            const json& s = spec["slider"];
            OnlyKeys(c, s, at + "/slider", {"min", "max", "value", "fill", "handle"});
            auto& slider = node->Add<Slider>();
            // A missing bound takes its default before the check, so {"min": 5} alone fails
            // against a maximum of 1. Equal bounds fail too, as they leave the slider no range.
            const float min = s.contains("min") ? Number(c, s["min"], at + "/slider/min") : 0.0f;
            const float max = s.contains("max") ? Number(c, s["max"], at + "/slider/max") : 1.0f;
            if (!(max > min)) {
                c.Fail(at + "/slider/max", "the maximum must be above the minimum");
            }
            slider.SetRange(min, max);
            if (s.contains("fill")) {
                slider.SetFill(&Reference(c, *node, s["fill"], at + "/slider/fill"));
            }
            if (s.contains("handle")) {
                slider.SetHandle(&Reference(c, *node, s["handle"], at + "/slider/handle"));
            }
            // The value goes in after the range, the fill and the handle are set. It is not
            // compared with the bounds here.
            if (s.contains("value")) {
                slider.SetValueWithoutNotify(Number(c, s["value"], at + "/slider/value"));
            }
        }
        if (spec.contains("active")) {
            node->SetActive(Bool(c, spec["active"], at + "/active"));
        }
        return node;
    }

    // Resolves an authored path relative to the node, which is why its children must already be
    // attached. The result still belongs to the node's tree.
    static Node& Reference(const Ctx& c, Node& node, const json& j, const std::string& at) {
        const std::string path = Text(c, j, at);
        Node* found = node.Find(path);
        if (!found) {
            c.Fail(at, "no node \"" + path + "\" under this node");
        }
        return *found;
    }

    // The order matters: the inset is worked out from the pivot, and the size check looks at the
    // anchors, so both of those are settled first.
    static void ReadRect(const Ctx& c, const json& r, const std::string& at, Node& node) {
        OnlyKeys(c, r, at, {"anchors", "pivot", "position", "size", "inset", "scale"});
        RectTransform& rect = node.Rect();
        if (r.contains("anchors")) {
            const auto a = Numbers(c, r["anchors"], at + "/anchors", 4);
            // Equal minimum and maximum are allowed and pin the node to a point of its parent on
            // that axis.
            if (a[0] > a[2] || a[1] > a[3]) {
                c.Fail(at + "/anchors", "expected [minX, minY, maxX, maxY] with min not above max");
            }
            rect.SetAnchors({a[0], a[1]}, {a[2], a[3]});
        }
        if (r.contains("pivot")) {
            rect.SetPivot(Pair(c, r["pivot"], at + "/pivot"));
        }
        if (r.contains("inset")) {
            if (r.contains("size") || r.contains("position")) {
                c.Fail(at + "/inset", "inset replaces size and position: give one or the other");
            }
            const auto in = Numbers(c, r["inset"], at + "/inset", 4); // left, right, top, bottom
            const Vec2 p = rect.Pivot();
            // Inset [10, 30, 20, 40] with pivot (0.5, 0.5) gives a size delta of (-40, -60) and a
            // position of (10 * 0.5 - 30 * 0.5, 40 * 0.5 - 20 * 0.5) = (-10, 10). The node ends 10
            // from the left and 30 from the right. With pivot (0, 0) the position is simply (left,
            // bottom) = (10, 40). The formula measures from the anchors, so it stays right when
            // they do not span the whole parent.
            rect.SetSizeDelta({-(in[0] + in[1]), -(in[2] + in[3])});
            rect.SetAnchoredPosition({in[0] * (1 - p.x) - in[1] * p.x, in[3] * (1 - p.y) - in[2] * p.y});
        } else if (!r.contains("anchors") && (r.contains("size") || r.contains("position"))) {
            // A sized or placed node without anchors sits at its parent's centre.
            rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        }
        if (r.contains("size")) {
            const Vec2 size = Pair(c, r["size"], at + "/size");
            // When the anchors meet in a point the size is the node's real size, so it cannot be
            // negative. With anchors apart it is added to the span between them, and [-20, 0]
            // properly means 20 narrower than that span.
            const bool point = rect.AnchorMin() == rect.AnchorMax();
            if (point && (size.x < 0 || size.y < 0)) {
                c.Fail(at + "/size", "a size cannot be negative");
            }
            rect.SetSizeDelta(size);
        }
        if (r.contains("position")) {
            rect.SetAnchoredPosition(Pair(c, r["position"], at + "/position"));
        }
        if (r.contains("scale")) {
            // A single number scales both axes alike: 0.5 becomes (0.5, 0.5). Anything else must
            // be a pair.
            const json& s = r["scale"];
            rect.SetLocalScale(s.is_number() ? Vec2{Number(c, s, at + "/scale"), Number(c, s, at + "/scale")}
                                             : Pair(c, s, at + "/scale"));
        }
    }

    static void ReadPicture(const Ctx& c, const json& p, const std::string& at, Node& node) {
        OnlyKeys(c, p, at, {"sprite", "color", "opacity", "preserveAspect", "slices", "touch"});
        auto& picture = node.Add<Picture>();
        if (p.contains("sprite")) {
            picture.SetSprite(Text(c, p["sprite"], at + "/sprite"));
        }
        if (p.contains("color")) {
            picture.SetColor(ColorOf(c, p["color"], at + "/color"));
        }
        if (p.contains("opacity")) {
            picture.SetOpacity(Unit(c, p["opacity"], at + "/opacity"));
        }
        if (p.contains("preserveAspect")) {
            picture.SetPreserveAspect(Bool(c, p["preserveAspect"], at + "/preserveAspect"));
        }
        if (p.contains("slices")) {
            const auto in = Numbers(c, p["slices"], at + "/slices", 4); // left, right, top, bottom
            for (std::size_t i = 0; i < in.size(); ++i) {
                if (in[i] < 0.0f) {
                    c.Fail(at + "/slices/" + std::to_string(i), "a border cannot be negative");
                }
            }
            // Templates are merged by now, so the sprite may come from the template and the slices
            // from the instance.
            if (!p.contains("sprite")) {
                c.Fail(at + "/slices", "slices need a sprite to cut");
            }
            picture.SetSliceBorders({in[0], in[1], in[2], in[3]});
        }
        if (p.contains("touch")) {
            picture.SetCatchesTouches(Bool(c, p["touch"], at + "/touch"));
        }
    }

    // Settings go on in layers: the shared text styles, then the named preset, then the label's
    // own members. A preset with size 40 under a label with "size": 32 shows 32. Moving the preset
    // below the own members would turn that round. Unlike the other readers this one is not
    // static, because it needs the loader's styles and texts.
    void ReadLabel(const Ctx& c, const json& l, const std::string& at, Node& node) const {
        OnlyKeys(c, l, at,
                 {"text", "key", "style", "face", "size", "color", "opacity", "align", "valign", "wrap",
                  "lineSpacing", "rich", "reading"});
        auto& label = node.Add<Label>();
        label.SetStyles(m_loader.Styles().text);
        if (l.contains("style")) {
            const std::string name = Text(c, l["style"], at + "/style");
            const LabelPreset* preset = m_loader.Styles().FindLabel(name);
            if (!preset) {
                c.Fail(at + "/style", "no label style \"" + name + "\" in the styles file");
            }
            // A preset may leave fields unset; those are skipped, so the label keeps what it had.
            if (preset->face)
                label.SetFace(*preset->face);
            if (preset->size)
                label.SetFontSize(*preset->size);
            if (preset->color)
                label.SetColor(*preset->color);
            if (preset->align)
                label.SetAlign(*preset->align);
            if (preset->valign)
                label.SetVAlign(*preset->valign);
            if (preset->lineSpacing)
                label.SetLineSpacing(*preset->lineSpacing);
        }
        if (l.contains("face")) {
            label.SetFace(Text(c, l["face"], at + "/face"));
        }
        if (l.contains("size")) {
            const float size = Number(c, l["size"], at + "/size");
            // The upper end is included: 512 passes and 0 does not.
            if (size <= 0.0f || size > 512.0f) {
                c.Fail(at + "/size", "a font size is above 0 and at most 512");
            }
            label.SetFontSize(size);
        }
        if (l.contains("color")) {
            label.SetColor(ColorOf(c, l["color"], at + "/color"));
        }
        if (l.contains("opacity")) {
            label.SetOpacity(Unit(c, l["opacity"], at + "/opacity"));
        }
        if (l.contains("align")) {
            label.SetAlign(Choice<TextAlign>(c, l["align"], at + "/align",
                                             {{"left", TextAlign::Left},
                                              {"center", TextAlign::Center},
                                              {"right", TextAlign::Right},
                                              {"justified", TextAlign::Justified}}));
        }
        if (l.contains("valign")) {
            label.SetVAlign(Choice<VerticalAlign>(c, l["valign"], at + "/valign",
                                                  {{"top", VerticalAlign::Top},
                                                   {"middle", VerticalAlign::Middle},
                                                   {"bottom", VerticalAlign::Bottom}}));
        }
        if (l.contains("wrap")) {
            label.SetWrap(Bool(c, l["wrap"], at + "/wrap"));
        }
        if (l.contains("lineSpacing")) {
            const float spacing = Number(c, l["lineSpacing"], at + "/lineSpacing");
            if (spacing <= 0.0f) {
                c.Fail(at + "/lineSpacing", "line spacing must be above 0");
            }
            label.SetLineSpacing(spacing);
        }
        if (l.contains("rich")) {
            label.SetRichTextEnabled(Bool(c, l["rich"], at + "/rich"));
        }
        if (l.contains("reading")) {
            label.SetReading(Bool(c, l["reading"], at + "/reading"));
        }
        // This also sees what came from a template. An instance that wants a key where the
        // template has a text must remove the text: "label": {"text": null, "key": "menu.play"}.
        if (l.contains("text") && l.contains("key")) {
            c.Fail(at + "/key", "a label has a text or a key, not both");
        }
        if (l.contains("text")) {
            label.SetText(Text(c, l["text"], at + "/text"));
        }
        if (l.contains("key")) {
            const std::string key = Text(c, l["key"], at + "/key");
            // The key stays on the node as a component of its own, which is how ApplyTexts finds
            // the label again when the texts change.
            node.Add<TextKey>(key);
            std::optional<std::string> text = m_loader.Lookup(key);
            // A key without a text shows as itself, so a missing entry is visible on screen and
            // does not stop the load.
            label.SetText(text ? *text : key);
        }
    }

    static void ReadLayoutGroup(const Ctx& c, const json& g, const std::string& at, Node& node) {
        OnlyKeys(c, g, at, {"axis", "spacing", "padding", "align", "stretch", "fit"});
        // The axis is fixed when the component is made, so it is read before all other members;
        // left out, it is vertical.
        auto& layout = node.Add<LayoutGroup>(g.contains("axis")
                                                 ? Choice<LayoutAxis>(c, g["axis"], at + "/axis",
                                                                      {{"horizontal", LayoutAxis::Horizontal},
                                                                       {"vertical", LayoutAxis::Vertical}})
                                                 : LayoutAxis::Vertical);
        if (g.contains("spacing")) {
            layout.SetSpacing(Number(c, g["spacing"], at + "/spacing"));
        }
        if (g.contains("padding")) {
            const json& p = g["padding"];
            // One number pads all four sides alike; otherwise exactly four are needed, passed on
            // in the order written.
            if (p.is_number()) {
                const float v = Number(c, p, at + "/padding");
                layout.SetPadding({v, v, v, v});
            } else {
                const auto v = Numbers(c, p, at + "/padding", 4);
                layout.SetPadding({v[0], v[1], v[2], v[3]});
            }
        }
        if (g.contains("align")) {
            layout.SetAlign(Choice<ChildAlign>(
                c, g["align"], at + "/align",
                {{"start", ChildAlign::Start}, {"center", ChildAlign::Center}, {"end", ChildAlign::End}}));
        }
        if (g.contains("stretch")) {
            layout.SetStretchAcross(Bool(c, g["stretch"], at + "/stretch"));
        }
        if (g.contains("fit")) {
            layout.SetFitContent(Bool(c, g["fit"], at + "/fit"));
        }
    }

    const LayoutLoader& m_loader;
    std::string m_file;
    // Where "use" finds its templates, not owned. It may be null, and then every "use" fails as an
    // unknown template.
    const Layout* m_layout;
};

} // namespace

// --- Layout --------------------------------------------------------------------------------------

Layout::Layout(Layout&&) noexcept = default;
// The moves and the destructor are defaulted here because the header only declares Node, and
// deleting the root through its unique_ptr needs the full type.
Layout& Layout::operator=(Layout&&) noexcept = default;
Layout::~Layout() = default;

// Leaves the layout without a root, so a second call returns nullptr. Templates are kept as JSON
// apart from the tree, so Instantiate goes on working.
std::unique_ptr<Node> Layout::TakeRoot() {
    return std::move(m_root);
}

// Each call builds a new tree from the stored JSON, owned by the caller. A default-constructed or
// moved-from layout has no loader, and it fails with the same message as an unknown template.
std::unique_ptr<Node> Layout::Instantiate(const std::string& templateName) const {
    auto it = m_templates.find(templateName);
    if (it == m_templates.end() || !m_loader) {
        throw std::runtime_error(m_file + ": no template \"" + templateName + "\"");
    }
    Builder builder(*m_loader, m_file, this);
    auto node = builder.Build(it->second, "/templates/" + templateName, "");
    // Only the top node of the tree records the file it came from, here as in Parse.
    node->Add<LayoutSource>(m_file);
    return node;
}

double Layout::Value(const std::string& name) const {
    auto it = m_values.find(name);
    if (it == m_values.end()) {
        throw std::runtime_error(m_file + ": no value \"" + name + "\" in /values");
    }
    return it->second;
}

// The reference points into this layout's map, so it must not be used after the layout is gone.
const Gradient& Layout::GradientNamed(const std::string& name) const {
    auto it = m_gradients.find(name);
    if (it == m_gradients.end()) {
        throw std::runtime_error(m_file + ": no gradient \"" + name + "\" in /gradients");
    }
    return it->second;
}

// --- LayoutLoader --------------------------------------------------------------------------------

std::shared_ptr<LayoutLoader> LayoutLoader::Create(UiStyles styles, TextLookup lookup) {
    // Parse calls shared_from_this, which works only for an object held by a shared_ptr; creating
    // loaders here guarantees that.
    return std::shared_ptr<LayoutLoader>(new LayoutLoader(std::move(styles), std::move(lookup)));
}

// With no lookup set every key counts as missing, and the label falls back to showing the key.
std::optional<std::string> LayoutLoader::Lookup(const std::string& key) const {
    return m_lookup ? m_lookup(key) : std::nullopt;
}

// Uses the lookup it is given, not the one the loader was made with, and returns how many labels
// changed.
int LayoutLoader::ApplyTexts(Node& root, const TextLookup& lookup) {
    int changed = 0;
    for (TextKey* key : root.GetAllInChildren<TextKey>(true)) {
        Label* label = key->Owner().Get<Label>();
        if (!label) {
            continue;
        }
        // A key missing from the new lookup puts the key itself on the label, so no text from the
        // previous lookup stays behind.
        std::optional<std::string> text = lookup ? lookup(key->Key()) : std::nullopt;
        std::string shown = text ? *text : key->Key();
        // Labels that already show the right text are not touched and not counted.
        if (shown != label->Text()) {
            label->SetText(std::move(shown));
            ++changed;
        }
    }
    return changed;
}

Layout LayoutLoader::Load(const std::filesystem::path& file) const {
    // Binary mode hands over the bytes as they are stored, with no translation of line endings.
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": the layout file cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

// Reads the sections in a fixed order, of which one part is essential: the templates are stored
// before anything that may use them is built. The first fault throws, so a caller never receives a
// partly filled layout.
Layout LayoutLoader::Parse(const std::string& text, const std::string& fileName) const {
    Layout layout;
    layout.m_file = fileName;
    // The layout shares ownership of the loader, because Instantiate needs its styles and texts
    // even after everyone else has let the loader go.
    layout.m_loader = shared_from_this();
    Builder builder(*this, fileName, &layout);
    json doc;
    if (const auto error = ParseJsonText(text, doc, /*comments=*/true)) {
        builder.Fail("", "", JsonTextProblem(text, *error));
    }
    if (!doc.is_object()) {
        builder.Fail("", "", "expected an object with \"root\" and/or \"templates\"");
    }
    if (doc.contains("screen")) {
        if (!doc["screen"].is_string()) {
            builder.Fail("", "/screen", "expected the screen's name");
        }
        layout.m_screen = doc["screen"].get<std::string>();
    }
    if (doc.contains("values")) {
        const json& values = doc["values"];
        if (!values.is_object()) {
            builder.Fail("", "/values", "expected an object of named numbers");
        }
        for (const auto& [name, value] : values.items()) {
            if (!value.is_number()) {
                builder.Fail("", "/values/" + name, "expected a number");
            }
            layout.m_values[name] = value.get<double>();
        }
    }
    if (doc.contains("gradients")) {
        const json& gradients = doc["gradients"];
        if (!gradients.is_object()) {
            builder.Fail("", "/gradients", "expected an object of named colour ramps");
        }
        for (const auto& [name, keys] : gradients.items()) {
            const std::string at = "/gradients/" + name;
            // An empty ramp is refused, so each stored gradient has at least one key.
            if (!keys.is_array() || keys.empty()) {
                builder.Fail("", at, "expected an array of [time, \"#RRGGBB\"] keys");
            }
            Gradient gradient;
            for (std::size_t i = 0; i < keys.size(); ++i) {
                const json& k = keys[i];
                const std::string kat = at + "/" + std::to_string(i);
                // The shape is checked before the values are read, since a failed conversion
                // inside the library would throw without naming the file or the key.
                if (!k.is_array() || k.size() != 2 || !k[0].is_number() || !k[1].is_string()) {
                    builder.Fail("", kat, "expected [time, \"#RRGGBB\"]");
                }
                const double t = k[0].get<double>();
                const auto color = Color::FromHex(k[1].get<std::string>());
                // Both ends count: [[0, "#FF0000"], [1, "#0000FF"]] is a full ramp from red to
                // blue. This check also guards the use of the colour below. Keys are added in the
                // order written.
                if (!(t >= 0.0 && t <= 1.0) || !color) {
                    builder.Fail("", kat, "expected a time from 0 to 1 and a colour #RRGGBB or #RRGGBBAA");
                }
                gradient.AddKey(static_cast<float>(t), *color);
            }
            layout.m_gradients[name] = std::move(gradient);
        }
    }
    if (doc.contains("templates")) {
        const json& templates = doc["templates"];
        if (!templates.is_object()) {
            builder.Fail("", "/templates", "expected an object of named node templates");
        }
        // All templates are stored before the first is built, because one may use another that
        // comes later.
        for (const auto& [name, spec] : templates.items()) {
            layout.m_templates[name] = spec;
        }
        // Every template is built once now, so that its faults show when the screen opens, not when
        // the first row of a list is made.
        for (const auto& [name, spec] : layout.m_templates) {
            // The tree is thrown away at once; only the checks matter. It also means a template
            // must be complete on its own: one that leaves its name to be given by each instance
            // fails here.
            builder.Build(spec, "/templates/" + name, "");
        }
    }
    // A file with templates alone is valid and leaves Root() null. An empty "templates" object
    // does not count, so without a root it fails.
    if (doc.contains("root")) {
        layout.m_root = builder.Build(doc["root"], "/root", "");
        layout.m_root->Add<LayoutSource>(fileName);
    } else if (layout.m_templates.empty()) {
        builder.Fail("", "", "a layout needs a \"root\" node or \"templates\"");
    }
    for (const auto& [key, value] : doc.items()) {
        // These names must match the sections read above; one that is missing here would also turn
        // up in Extra(). Unknown members are kept, not refused as they are inside a node, so a
        // misspelt section name ends up there as well.
        if (key != "screen" && key != "root" && key != "templates" && key != "values" && key != "gradients") {
            layout.m_extra[key] = value;
        }
    }
    return layout;
}

// Builds a single node from JSON that need not belong to a layout file. "templates" serves "use"
// and may be null if the description has none. Unlike Parse and Instantiate, it does not mark the
// node with its source file.
std::unique_ptr<Node> LayoutLoader::BuildNode(const json& spec, const std::string& fileName,
                                              const std::string& jsonPath, const Layout* templates) const {
    Builder builder(*this, fileName, templates);
    return builder.Build(spec, jsonPath, "");
}

} // namespace turf
