/*
 * Replaces the short elements fig, horse and part in an SVG drawing with full groups of markup put
 * together from a kit of drawn parts. Load and FromText cut the kit file into a map from part id
 * to markup, which has to be filled before Compose is called. For each element Compose parses the
 * attributes, and the matching function turns them into a palette and joint angles, fetches
 * recoloured parts through a Writer and nests them in transforms. Everything between the elements
 * is copied as it stands. Mistakes in the kit or the drawing end in Fail, which throws
 * std::runtime_error with the place in front.
 */
#include "FigureKit.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace turf {
namespace {

// Being noreturn, it can end a function that has to return a value, as in Number.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error(where + ": " + what);
}

int LineOf(const std::string& text, size_t pos) {
    int line = 1;
    for (size_t i = 0; i < pos && i < text.size(); ++i)
        if (text[i] == '\n')
            ++line;
    return line;
}

// Two decimals at most, with trailing zeros removed: 12.5 is printed as 12.50 and becomes 12.5,
// while 100.00 becomes 100. The zeros before the point survive because the loop stops at the
// point. A tiny negative number would leave "-0", which is turned into 0.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    std::string s = buf;
    while (!s.empty() && s.back() == '0')
        s.pop_back();
    if (!s.empty() && s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

// The whole string has to match. Mix and Writer::Part rely on this form: a # and six digits, seven
// characters in all.
bool IsColour(const std::string& v) { return std::regex_match(v, std::regex("#[0-9A-Fa-f]{6}")); }

// Mixes two #RRGGBB colours, t = 0 gives a.
std::string Mix(const std::string& a, const std::string& b, double t) {
    // Channel i starts at character 1 + 2i, after the #. Both colours must already be in the
    // #RRGGBB form, as std::stoi throws on anything that is not a number.
    auto channel = [](const std::string& c, int i) { return std::stoi(c.substr(1 + 2 * i, 2), nullptr, 16); };
    // Holds the seven characters and the closing zero, which is enough while t stays between 0 and
    // 1 and each channel between 0 and 255.
    char buf[8];
    int out[3];
    // For #4A3020 and #EFE3C8 at 0.35 the red channel is 74 * 0.65 + 239 * 0.35 = 131.75, rounded
    // to 132, and the result is #846F5B.
    for (int i = 0; i < 3; ++i)
        out[i] = static_cast<int>(std::lround(channel(a, i) * (1 - t) + channel(b, i) * t));
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", out[0], out[1], out[2]);
    return buf;
}

// The attributes of one <fig/> or <horse/>, with the place it was written for messages.
class Attributes {
public:
    Attributes(const std::string& text, std::string where) : where_(std::move(where)) {
        // Takes lower-case names with values in double quotes. If a name is written twice, the
        // later value wins.
        static const std::regex attribute(R"re(([a-z_0-9]+)\s*=\s*"([^"]*)")re");
        for (auto it = std::sregex_iterator(text.begin(), text.end(), attribute); it != std::sregex_iterator(); ++it)
            values_[(*it)[1]] = (*it)[2];
    }
    // Asking with Has does not count as reading: an attribute that is only asked for here would
    // still be rejected by CheckAllUsed.
    bool Has(const std::string& name) const { return values_.count(name) != 0; }
    // The other readers go through this one, so every name the code knows is noted as used,
    // whether or not it was written. An attribute written as empty returns the empty string, not
    // the fallback.
    std::string Text(const std::string& name, const std::string& fallback) const {
        used_.insert(name);
        auto it = values_.find(name);
        return it == values_.end() ? fallback : it->second;
    }
    // The fallback is checked as well, so a default taken from kPeople must also be in the allowed
    // set.
    std::string Choice(const std::string& name, const std::string& fallback, const std::set<std::string>& allowed) const {
        const auto v = Text(name, fallback);
        if (!allowed.count(v)) {
            std::string list;
            for (const auto& a : allowed)
                list += (list.empty() ? "" : ", ") + a;
            Fail(where_, name + "=\"" + v + "\" is not one of " + list);
        }
        return v;
    }
    double Number(const std::string& name, double fallback) const {
        const auto v = Text(name, "");
        if (v.empty())
            return fallback;
        try {
            size_t used = 0;
            const double d = std::stod(v, &used);
            // std::stod stops at the first character it cannot use, so "12px" is caught by
            // comparing lengths. Infinity and NaN are refused too, and the throw lands in the
            // catch below so that all cases share one message.
            if (used != v.size() || !std::isfinite(d))
                throw std::invalid_argument(v);
            return d;
        } catch (const std::exception&) {
            Fail(where_, name + "=\"" + v + "\" is not a number");
        }
    }
    // An attribute written as empty fails here instead of taking the default.
    std::string Colour(const std::string& name, const std::string& fallback) const {
        const auto v = Text(name, fallback);
        if (!IsColour(v))
            Fail(where_, name + "=\"" + v + "\" is not a colour #RRGGBB");
        return v;
    }
    // "a,b,c" angles in degrees; missing ones keep the fallback's.
    std::vector<double> Angles(const std::string& name, std::vector<double> fallback) const {
        // The fallback is a copy that is overwritten from the front, and its size sets how many
        // angles are allowed: three for an arm, two for a leg. For a standing figure fl="30" turns
        // 3,-2 into 30,-2. An empty item between two commas is an error.
        const auto v = Text(name, "");
        if (v.empty())
            return fallback;
        std::stringstream in(v);
        std::string item;
        size_t i = 0;
        while (std::getline(in, item, ',')) {
            if (i >= fallback.size())
                Fail(where_, name + "=\"" + v + "\" has more than " + std::to_string(fallback.size()) + " angles");
            try {
                size_t used = 0;
                fallback[i] = std::stod(item, &used);
                if (used != item.size())
                    throw std::invalid_argument(item);
            } catch (const std::exception&) {
                Fail(where_, name + "=\"" + v + "\" is not a list of angles");
            }
            ++i;
        }
        return fallback;
    }
    // Catches misspelt names. It has to run after the last attribute is read, or a valid one would
    // be reported as unknown.
    void CheckAllUsed() const {
        for (const auto& [name, value] : values_)
            if (!used_.count(name))
                Fail(where_, "unknown attribute " + name + "=\"" + value + "\"");
    }
    const std::string& Where() const { return where_; }

private:
    std::map<std::string, std::string> values_;
    // Mutable because the readers are const and still have to note which names were asked for.
    mutable std::set<std::string> used_;
    std::string where_;
};

// One colour for each marker colour that Writer::Part looks for. All of them have to be set as
// #RRGGBB before a part is written, because an empty one would leave an empty colour in the
// markup.
struct Palette {
    std::string coat, coatLight, legs, skin, hat, hair, shirt, accent;
};

// A ready-made look for the people who come back scene after scene.
struct Person {
    const char* name;
    const char* body;
    const char* torso;
    const char* hat;
    const char* coat;
    const char* legs;
    const char* hatColour;
    const char* hair;
    const char* accent;
    bool mustache;
};

// The body, torso and hat of an entry must be among the choices ComposeFigure allows, or every use
// of that person fails.
const Person kPeople[] = {
    // Nora Valenti: the black cloche with the gold fan pin and the red silk scarf, always, and her face.
    {"nora", "woman", "nora", "nora", "#16171D", "#2A2A30", "#101116", "#0E0D12", "#C8322B", false},
    {"frank", "man", "suit", "none", "#15161C", "#15161C", "#15161C", "#1A1410", "#07090F", false},
    {"sal", "man", "coat", "cap", "#6B4526", "#3A2616", "#4A3020", "#2A1C12", "#4A3020", false},
    {"vera", "woman", "dress", "cloche", "#9E1B1B", "#D9B89A", "#5C0E10", "#C7803A", "#07090F", false},
    {"doc", "man", "suit", "bowler", "#8E6A1E", "#4A3020", "#3A3D42", "#9C9C9C", "#9E1B1B", false},
    {"lou", "man", "suit", "fedora", "#3E6B48", "#2E3A30", "#2E3A30", "#2A1C12", "#D4A43A", false},
    {"mickey", "man", "shirt", "cap", "#3C5A80", "#1B2D4A", "#2E4A6E", "#A0522D", "#4A3020", false},
    {"nico", "man", "suit", "fedora", "#55585E", "#3A3D42", "#3A3D42", "#1A1410", "#9E1B1B", false},
    {"greta", "woman", "dress", "none", "#5E2C5A", "#D9B89A", "#3A1A38", "#E8C872", "#D4A43A", false},
    {"otto", "man", "police", "police", "#1B2D4A", "#14233B", "#14233B", "#6B4526", "#D4A43A", true},
    {"brody", "man", "coat", "fedora", "#4A4036", "#3A3229", "#3A3229", "#55585E", "#9E1B1B", true},
    {"kessler", "man", "coat", "bowler", "#3A3D42", "#2A2C30", "#1E2024", "#D8D8D8", "#07090F", true},
    {"carrow", "man", "coat", "fedora", "#7E848C", "#55585E", "#55585E", "#9C9C9C", "#07090F", false},
    {"greycoat", "man", "coat", "fedora", "#6E737A", "#4A4E54", "#4A4E54", "#1A1410", "#07090F", false},
    {"whitcomb", "man", "coat", "fedora", "#1B2D4A", "#14233B", "#0B1424", "#8A6A4A", "#9E1B1B", false},
    {"patrolman", "man", "police", "police", "#1B2D4A", "#14233B", "#14233B", "#2A1C12", "#D4A43A", false},
    {"docker", "man", "shirt", "cap", "#7D9BBE", "#3A3D42", "#3A3D42", "#2A1C12", "#4A3020", false},
};

// Each angle is measured from the limb section before it, in degrees, and positive swings towards
// the figure's front.
struct Pose {
    std::vector<double> fa, ba, fl, bl; // front and back arm: shoulder, elbow, wrist; legs: hip, knee
    double hip;                        // height of the hip above y
};

// A name without a branch gets the standing pose; ComposeFigure has already checked the name.
Pose PoseFor(const std::string& name) {
    if (name == "walk")
        return {{-22, 18, 0}, {24, 20, 0}, {22, -12}, {-18, -22}, 98};
    if (name == "run")
        return {{-40, 70, 0}, {50, 60, 0}, {45, -70}, {-35, -40}, 94};
    // The near thigh points 88 degrees forward and the knee bends 88 back, so the shin hangs
    // straight down. The hip is at 0 because y is the seat.
    if (name == "sit")
        return {{18, 62, 0}, {14, 60, 0}, {88, -88}, {82, -84}, 0};
    // The near leg has its thigh forward and its shin upright. The other thigh hangs almost
    // straight, and its shin points straight back at 2 - 92 = -90 degrees.
    if (name == "kneel")
        return {{30, 40, 0}, {20, 40, 0}, {85, -85}, {2, -92}, 58};
    if (name == "crouch")
        return {{40, 40, 0}, {30, 50, 0}, {70, -110}, {40, -100}, 66};
    return {{6, 8, 0}, {-6, 6, 0}, {3, -2}, {-3, 2}, 100}; // stand, lie
}

// The leading space lets the result follow a translate or scale directly, and a zero angle adds
// nothing.
std::string Rotate(double degrees) { return degrees == 0 ? "" : " rotate(" + Num(degrees) + ")"; }

} // namespace

FigureKit FigureKit::Load(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in)
        Fail(file, "cannot read the figure kit");
    std::stringstream text;
    text << in.rdbuf();
    return FromText(text.str(), file);
}

FigureKit FigureKit::FromText(const std::string& text, const std::string& file) {
    FigureKit kit;
    kit.file_ = file;
    // Only a group whose sole attribute is an id in this exact form starts a part. The search goes
    // on right after the opening tag, so a group of that form inside a part is stored as a part of
    // its own too.
    static const std::regex open(R"re(<g id="([a-z_0-9]+)">)re");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), open); it != std::sregex_iterator(); ++it) {
        const size_t start = it->position() + it->length();
        // Parts may hold groups of their own: find the </g> that closes this one.
        int depth = 1;
        size_t pos = start;
        // Looks for the nearer of the next opening and closing tag. In a part holding one inner
        // group the depth goes 1, 2, 1, 0. A tag that merely begins with "<g", such as a gradient
        // or glyph name, is not followed by a space or > and is not counted.
        while (depth > 0) {
            const size_t nextOpen = text.find("<g", pos);
            const size_t nextClose = text.find("</g>", pos);
            if (nextClose == std::string::npos)
                Fail(file + ":" + std::to_string(LineOf(text, it->position())), "part \"" + (*it)[1].str() + "\" is not closed");
            if (nextOpen != std::string::npos && nextOpen < nextClose) {
                const char after = nextOpen + 2 < text.size() ? text[nextOpen + 2] : ' ';
                if (after == ' ' || after == '>')
                    ++depth;
                pos = nextOpen + 2;
            } else {
                --depth;
                pos = nextClose + 4;
            }
        }
        const std::string id = (*it)[1];
        if (kit.parts_.count(id))
            Fail(file + ":" + std::to_string(LineOf(text, it->position())), "part \"" + id + "\" is drawn twice");
        // pos is just past the closing tag, so the 4 characters of "</g>" are taken off again and
        // the outer group itself is not stored.
        kit.parts_[id] = text.substr(start, pos - 4 - start);
    }
    if (kit.parts_.empty())
        Fail(file, "no parts (<g id=\"...\">) in the figure kit");
    return kit;
}

namespace {

// Keeps references to the parts and the palette, so both must outlive it; the place for messages
// is copied.
class Writer {
public:
    Writer(const std::map<std::string, std::string>& parts, const Palette& palette, const std::string& where)
        : parts_(parts), palette_(palette), where_(where) {}

    // The part's markup in the figure's colours.
    std::string Part(const std::string& id) const {
        auto it = parts_.find(id);
        if (it == parts_.end())
            Fail(where_, "the figure kit has no part \"" + id + "\"");
        std::string s = it->second;
        // The kit paints the areas to be recoloured in these exact colours. The comparison is
        // case-sensitive, so the kit has to write them in capitals.
        const std::pair<const char*, const std::string*> markers[] = {
            {"#FF00FF", &palette_.coat},  {"#FF00FE", &palette_.coatLight}, {"#00FF00", &palette_.legs},
            {"#FFFF00", &palette_.skin},  {"#00FFFF", &palette_.hat},       {"#0000FF", &palette_.hair},
            {"#FF0000", &palette_.shirt}, {"#00FF01", &palette_.accent},
        };
        for (const auto& [marker, colour] : markers) {
            // Marker and colour are both 7 characters long, so the search resumes right behind the
            // colour just put in.
            for (size_t pos = s.find(marker); pos != std::string::npos; pos = s.find(marker, pos + 7))
                s.replace(pos, 7, *colour);
        }
        return s;
    }

private:
    const std::map<std::string, std::string>& parts_;
    const Palette& palette_;
    std::string where_;
};

// Draws two sections and an end piece, each group nested in the one before, so a turn at one joint
// carries everything beyond it. For the standing front arm, 6 at the shoulder and 8 at the elbow
// put the forearm at 14 degrees. At least two angles, two parts and two lengths are needed; a
// third angle turns the end piece.
std::string Limb(const Writer& w, double x, double y, const std::vector<double>& a, const std::vector<std::string>& parts,
                 const std::vector<double>& lengths, const std::string& end, bool endUpright, const std::string& endExtra,
                 bool extraUpright) {
    // Positive angles swing the limb towards the figure's front (+x).
    std::string s = "<g transform=\"translate(" + Num(x) + " " + Num(y) + ")" + Rotate(-a[0]) + "\">" + w.Part(parts[0]);
    s += "<g transform=\"translate(0 " + Num(lengths[0]) + ")" + Rotate(-a[1]) + "\">" + w.Part(parts[1]);
    double total = a[0] + a[1];
    const double wrist = a.size() > 2 ? a[2] : 0;
    total += wrist;
    // Turning back by the sum of the first two angles keeps a shoe level however the leg is bent;
    // the third angle then plays no part in the drawing.
    s += "<g transform=\"translate(0 " + Num(lengths[1]) + ")" + Rotate(endUpright ? a[0] + a[1] : -wrist) + "\">" + w.Part(end);
    // An upright item is turned back by all the angles above it, so a glass stays level in a
    // raised hand. Any other item keeps the direction of the hand.
    if (!endExtra.empty())
        s += extraUpright ? "<g transform=\"translate(0 9)" + Rotate(endUpright ? 0 : total) + "\">" + w.Part(endExtra) + "</g>"
                          : "<g transform=\"translate(0 4)\">" + w.Part(endExtra) + "</g>";
    s += "</g></g></g>";
    return s;
}

// These follow the direction of the hand, while those in kUprightProps are kept level. A new item
// needs an entry in one of the two sets and a part named prop_ plus its name in the kit.
const std::set<std::string> kAlongProps = {"gun", "tommy", "broom", "hook", "bolt_cutter"};
const std::set<std::string> kUprightProps = {"glass",  "champagne", "bottle", "paper", "envelope", "cigarette", "key",
                                             "suitcase", "candle",  "lamp",   "phone", "hat",      "cards",     "bouquet"};

std::set<std::string> PropNames() {
    std::set<std::string> all = {"none"};
    all.insert(kAlongProps.begin(), kAlongProps.end());
    all.insert(kUprightProps.begin(), kUprightProps.end());
    return all;
}

// Settles every attribute first and draws afterwards. A written attribute comes before the
// person's look, and that before the default, which may depend on the body or the coat. The number
// must differ between the figures of one drawing because it goes into an id.
std::string ComposeFigure(const std::map<std::string, std::string>& parts, const Attributes& at, int number) {
    std::set<std::string> people;
    for (const auto& p : kPeople)
        people.insert(p.name);
    people.insert("none");
    const auto who = at.Choice("who", "none", people);
    const Person* person = nullptr;
    for (const auto& p : kPeople)
        if (who == p.name)
            person = &p;

    const auto body = at.Choice("body", person ? person->body : "man", {"man", "woman"});
    const bool woman = body == "woman";
    const auto torso = at.Choice("torso", person ? person->torso : (woman ? "dress" : "suit"),
                                 {"suit", "coat", "shirt", "police", "dress", "nora", "jockey"});
    const auto hat = at.Choice("hat", person ? person->hat : "none",
                               {"none", "fedora", "cap", "police", "bowler", "straw", "cloche", "nora", "headscarf", "jockey"});
    Palette p;
    // The coat is read first because the light tone, and the default trousers and hat, are mixed
    // from it.
    p.coat = at.Colour("coat", person ? person->coat : "#4A3020");
    p.coatLight = Mix(p.coat, "#EFE3C8", 0.35);
    p.legs = at.Colour("legs", person ? person->legs : (woman ? "#D9B89A" : Mix(p.coat, "#07090F", 0.35)));
    p.skin = at.Colour("skin", "#D9A47E");
    p.hat = at.Colour("hatc", person ? person->hatColour : Mix(p.coat, "#07090F", 0.3));
    p.hair = at.Colour("hair", person ? person->hair : "#2A1C12");
    p.shirt = at.Colour("shirt", "#EFE3C8");
    p.accent = at.Colour("accent", person ? person->accent : "#9E1B1B");
    // Read with Text because Colour would refuse the empty default. A rim colour takes the place
    // of the light coat tone.
    const auto rim = at.Text("rim", "");
    if (!rim.empty()) {
        if (!IsColour(rim))
            Fail(at.Where(), "rim=\"" + rim + "\" is not a colour #RRGGBB");
        p.coatLight = rim;
    }
    const auto pose = at.Choice("pose", "stand", {"stand", "walk", "run", "sit", "kneel", "crouch", "lie"});
    // The pose supplies all the angles, and the attributes then replace only those that are
    // written.
    Pose q = PoseFor(pose);
    q.fa = at.Angles("fa", q.fa);
    q.ba = at.Angles("ba", q.ba);
    q.fl = at.Angles("fl", q.fl);
    q.bl = at.Angles("bl", q.bl);
    const double x = at.Number("x", 0), y = at.Number("y", 0);
    // A woman is drawn at 0.94 of the given scale, so s="1" gives 0.94.
    const double s = at.Number("s", 1) * (woman ? 0.94 : 1.0);
    const bool left = at.Choice("face", "r", {"r", "l"}) == "l";
    const double lean = at.Number("lean", 0), tilt = at.Number("tilt", 0);
    const auto eyes = at.Choice("eyes", "open", {"open", "closed", "down"});
    const auto mouth = at.Choice("mouth", woman ? "lips" : "neutral", {"neutral", "sad", "smile", "open", "lips"});
    const auto props = PropNames();
    const auto hold = at.Choice("hold", "none", props), hold2 = at.Choice("hold2", "none", props);
    const auto hand = at.Choice("hand", "open", {"open", "fist", "glove"});
    const auto hand2 = at.Choice("hand2", "open", {"open", "fist", "glove"});
    // Only "1" switches this on, so mustache="0" removes the one a person has by default.
    const bool mustache = at.Text("mustache", person && person->mustache ? "1" : "0") == "1";
    const bool backArmFront = at.Text("ba_front", "0") == "1";
    const bool frontArmBehind = at.Text("fa_behind", "0") == "1";
    const double shade = at.Number("shade", 0); // 0..1: Ink laid over the whole figure, for far rows
    at.CheckAllUsed();

    Writer w(parts, p, at.Where());
    // A hand that holds something closes into a fist unless another hand was asked for; a glove
    // stays a glove.
    const std::string handPart = hold != "none" && hand == "open" ? "hand_fist" : "hand_" + hand;
    const std::string hand2Part = hold2 != "none" && hand2 == "open" ? "hand_fist" : "hand_" + hand2;
    auto arm = [&](double sx, const std::vector<double>& a, const std::string& h, const std::string& prop) {
        return Limb(w, sx, -160, a, {"upper_arm", "fore_arm"}, {33, 30}, h, false, prop == "none" ? "" : "prop_" + prop,
                    kUprightProps.count(prop) != 0);
    };
    // The hip is 100 above the feet, and thigh and shin measure 52 + 46 = 98, which leaves 2 for
    // the shoe. The shoe is drawn level whatever the pose.
    auto leg = [&](double sx, const std::vector<double>& a) {
        const std::string thigh = woman ? "thigh_skirt" : "thigh";
        const std::string shin = woman ? "shin_woman" : "shin";
        const std::string shoe = woman ? "shoe_woman" : (torso == "police" || torso == "jockey" ? "shoe_boot" : "shoe_man");
        return Limb(w, sx, -100, {a[0], a[1], 0}, {thigh, shin}, {52, 46}, shoe, true, "", false);
    };

    // Back to front: the far leg and arm, the near leg, the body, the head, the near arm.
    std::string upper;
    const std::string frontArm = arm(-19, q.fa, handPart, hold);
    const std::string backArm = arm(16, q.ba, hand2Part, hold2);
    if (!backArmFront)
        upper += backArm;
    if (frontArmBehind)
        upper += frontArm;
    // Sitting, kneeling or crouching, the skirt of a coat or dress ends at the lap: the thighs, in the
    // skirt's colour for a woman, carry it forward.
    std::string torsoPart = w.Part("torso_" + torso);
    // The rectangle ends 78 below the neck at -170, that is at -92, just under the hip. The id
    // carries the figure's number because ids must be unique within an SVG document.
    if (pose == "sit" || pose == "kneel" || pose == "crouch") {
        const std::string id = "kit_lap_" + std::to_string(number);
        torsoPart = "<clipPath id=\"" + id + "\"><rect x=\"-40\" y=\"-30\" width=\"80\" height=\"108\"/></clipPath><g clip-path=\"url(#" +
                    id + ")\">" + torsoPart + "</g>";
    }
    upper += "<g transform=\"translate(0 -170)\">" + w.Part("neck") + torsoPart + "</g>";
    // The order matters: eyes and mouth lie over the head, the mustache over the mouth and the hat
    // over everything.
    std::string head = w.Part(woman ? "head_woman" : "head_man") + w.Part("eyes_" + eyes) + w.Part("mouth_" + mouth);
    if (mustache)
        head += w.Part("mustache");
    if (hat != "none")
        head += w.Part("hat_" + hat);
    upper += "<g transform=\"translate(0 -189)" + Rotate(tilt) + "\">" + head + "</g>";
    if (backArmFront)
        upper += backArm;
    if (!frontArmBehind)
        upper += frontArm;

    // The legs stay outside the leaning group, so the upper body bends around the hip at -100
    // while the feet keep their place.
    std::string figure = leg(8, q.bl) + leg(-7, q.fl);
    figure += lean != 0 ? "<g transform=\"rotate(" + Num(lean) + " 0 -100)\">" + upper + "</g>" : upper;

    // The figure's own frame has its hip 100 above its feet; a pose moves it so that y is the ground
    // (standing, kneeling), the seat (sitting) or the floor a body lies on.
    std::string place = "translate(" + Num(x) + " " + Num(y) + ") scale(" + Num(left ? -s : s) + " " + Num(s) + ")";
    // Transforms apply from right to left: the hip is moved to the origin, the figure is turned
    // onto its back with its front upwards, and then it is raised by 22. Otherwise the hip ends up
    // q.hip above y: sitting moves the figure down by 100, kneeling by 42.
    if (pose == "lie")
        place += " translate(0 -22) rotate(-90) translate(0 100)";
    else
        place += " translate(0 " + Num(100 - q.hip) + ")";
    std::string out = "<g transform=\"" + place + "\">" + figure + "</g>";
    if (shade > 0) {
        // A far figure sinks into the dark: the same drawing again in Ink, partly transparent, on top.
        std::string ink = figure;
        static const std::regex fills(R"re(fill="#[0-9A-Fa-f]{6}")re");
        // Only fills written as plain #RRGGBB are changed, which is why this runs after the
        // palette colours are in; strokes keep their own colour.
        ink = std::regex_replace(ink, fills, "fill=\"#07090F\"");
        out += "<g transform=\"" + place + "\" opacity=\"" + Num(shade) + "\">" + ink + "</g>";
    }
    return out;
}

// Each leg has three angles in the sense Limb expects, the last for the hoof. Neck and tail are
// turns in degrees, and lift is a height in the horse's own units.
struct Gait {
    std::vector<double> nearFore, farFore, nearHind, farHind; // upper, cannon, hoof
    double neck, tail, lift;
};

Gait GaitFor(const std::string& name) {
    if (name == "walk")
        return {{22, -8, 0}, {-8, 6, 0}, {-32, 24, 0}, {-6, 8, 0}, 8, 8, 0};
    if (name == "gallop") // stretched out: forelegs reaching, hind legs pushing away
        return {{62, -18, -10}, {44, 10, 0}, {-58, 8, 20}, {-40, 0, 10}, 30, 52, 10};
    if (name == "gather") // gathered: legs folded under the body
        return {{34, -112, -20}, {12, -60, 0}, {28, -16, 10}, {12, 0, 0}, 24, 40, 14};
    if (name == "toss") // standing, head thrown up
        return {{8, -10, 0}, {-4, 4, 0}, {-18, 18, 0}, {-12, 12, 0}, -22, 14, 0};
    return {{2, -2, 0}, {-4, 4, 0}, {-20, 20, 0}, {-14, 14, 0}, 0, 0, 0}; // stand
}

// Reads the attributes and then draws from the far side to the near one. Legs and hat take the
// coat's colour, and the shirt colour is fixed.
std::string ComposeHorse(const std::map<std::string, std::string>& parts, const Attributes& at) {
    Palette p;
    p.coat = at.Colour("coat", "#6B4526");
    p.coatLight = Mix(p.coat, "#EFE3C8", 0.35);
    p.hair = at.Colour("mane", Mix(p.coat, "#07090F", 0.55));
    p.accent = at.Colour("jockey", "#9E1B1B");
    p.skin = at.Colour("skin", "#D9A47E");
    p.legs = p.coat;
    p.hat = p.coat;
    p.shirt = "#EFE3C8";
    const auto cloth = at.Colour("cloth", "#EFE3C8");
    // The colour was already read above with a default, so only the presence of the attribute
    // tells whether there is a rider. A rider always brings the saddle.
    const bool rider = at.Has("jockey");
    const bool saddled = rider || at.Text("saddle", "0") == "1";
    const auto gaitName = at.Choice("gait", "stand", {"stand", "walk", "gallop", "gather", "toss"});
    Gait g = GaitFor(gaitName);
    // The gait's neck angle is only the default for the attribute.
    g.neck = at.Number("neck", g.neck);
    const double x = at.Number("x", 0), y = at.Number("y", 0);
    const double s = at.Number("s", 1) * 1.3; // a horse of s 1 stands beside a man of s 1
    const bool left = at.Choice("face", "r", {"r", "l"}) == "l";
    const double shade = at.Number("shade", 0);
    at.CheckAllUsed();

    Writer w(parts, p, at.Where());
    // The two far legs get a coat 30 percent closer to Ink, so they stand apart from the near
    // ones: #6B4526 becomes #4D331F.
    Palette farP = p;
    farP.coat = farP.legs = Mix(p.coat, "#07090F", 0.3);
    Writer far(parts, farP, at.Where());
    // The caller chooses the writer and with it the near or far colours. The upper section is 40
    // long on a hind leg and 38 on a foreleg.
    auto legAt = [&](const Writer& wr, double lx, double ly, const std::vector<double>& a, bool hind) {
        return Limb(wr, lx, ly, a, {hind ? "horse_hind_upper" : "horse_fore_upper", "horse_cannon"}, {hind ? 40.0 : 38.0, 30},
                    "horse_hoof", false, "", false);
    };
    std::string h;
    h += legAt(far, 64, -82, g.farFore, false) + legAt(far, -44, -84, g.farHind, true);
    h += "<g transform=\"rotate(" + Num(g.tail) + " -84 -108)\">" + w.Part("horse_tail") + "</g>";
    h += w.Part("horse_body");
    h += legAt(w, 52, -78, g.nearFore, false) + legAt(w, -56, -80, g.nearHind, true);
    if (saddled) {
        // The cloth takes the accent's place in a copy of the palette, so that the jockey drawn
        // later still gets the accent from p.
        Palette cp = p;
        cp.accent = cloth;
        h += Writer(parts, cp, at.Where()).Part("horse_saddle");
    }
    // The neck turns around its base at (62, -104). A positive angle lowers the head, and the -22
    // of "toss" raises it.
    h += "<g transform=\"rotate(" + Num(g.neck) + " 62 -104)\">" + w.Part("horse_neck") + "</g>";
    if (rider)
        h += w.Part("jockey");
    // The lift lies outside the scale and so is multiplied by it here: a gallop at s="1" raises
    // the horse by 10 * 1.3 = 13.
    const std::string place = "translate(" + Num(x) + " " + Num(y - g.lift * s) + ") scale(" + Num(left ? -s : s) + " " + Num(s) + ")";
    std::string out = "<g transform=\"" + place + "\">" + h + "</g>";
    if (shade > 0) {
        static const std::regex fills(R"re(fill="#[0-9A-Fa-f]{6}")re");
        out += "<g transform=\"" + place + "\" opacity=\"" + Num(shade) + "\">" + std::regex_replace(h, fills, "fill=\"#07090F\"") + "</g>";
    }
    return out;
}

// One part of the kit on its own (a hand pressed on a wound, a hat on the floor), where a whole figure
// cannot say it: <part id="hand_open" x="" y="" s="" r="" face="l" skin="#..."/>.
std::string ComposePart(const std::map<std::string, std::string>& parts, const Attributes& at) {
    Palette p;
    p.coat = at.Colour("coat", "#4A3020");
    p.coatLight = Mix(p.coat, "#EFE3C8", 0.35);
    p.legs = at.Colour("legs", p.coat);
    p.skin = at.Colour("skin", "#D9A47E");
    p.hat = at.Colour("hatc", "#3A3D42");
    p.hair = at.Colour("hair", "#2A1C12");
    p.shirt = at.Colour("shirt", "#EFE3C8");
    p.accent = at.Colour("accent", "#9E1B1B");
    const std::string id = at.Text("id", "");
    const double x = at.Number("x", 0), y = at.Number("y", 0), s = at.Number("s", 1), r = at.Number("r", 0);
    const bool left = at.Choice("face", "r", {"r", "l"}) == "l";
    at.CheckAllUsed();
    // An empty id gets a message of its own; one the kit does not have is reported by
    // Writer::Part.
    if (id.empty())
        Fail(at.Where(), "id is required");
    const Writer w(parts, p, at.Where());
    // The part is turned first and mirrored after, so with face="l" the same r turns it the other
    // way. Here a positive r is clockwise when not mirrored.
    return "<g transform=\"translate(" + Num(x) + " " + Num(y) + ") scale(" + Num(left ? -s : s) + " " + Num(s) + ")" + Rotate(r) +
           "\">" + w.Part(id) + "</g>";
}

} // namespace

std::string FigureKit::Compose(const std::string& svg, const std::string& source) const {
    // Matches only self-closing elements, which may run over several lines but may not contain >
    // in a value. The word boundary keeps longer names, such as figure, from matching.
    static const std::regex element(R"re(<(fig|horse|part)\b([^>]*)/>)re");
    std::string out;
    size_t last = 0;
    int figures = 0;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it) {
        // Copies what lies between the previous element and this one, so the rest of the drawing
        // stays as written.
        out.append(svg, last, it->position() - last);
        // Gives messages the form "source:12: <fig>", with the line counted in the drawing before
        // any replacement.
        const std::string where = source + ":" + std::to_string(LineOf(svg, it->position())) + ": <" + (*it)[1].str() + ">";
        const Attributes at((*it)[2], where);
        const std::string kind = (*it)[1];
        // Only a fig raises the count, which starts again at 1 with each call.
        out += kind == "fig" ? ComposeFigure(parts_, at, ++figures) : kind == "horse" ? ComposeHorse(parts_, at) : ComposePart(parts_, at);
        last = it->position() + it->length();
    }
    // Adds the remainder; a drawing without any of these elements is returned unchanged.
    out.append(svg, last, std::string::npos);
    return out;
}

} // namespace turf
