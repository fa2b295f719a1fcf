#pragma once

#include <map>
#include <string>

namespace turf {

// The figure kit: the parts every person and horse of the scene pictures is built from (heads, hats,
// torsos, the two segments of each arm and leg, hands, shoes, props, the horse's body, neck, legs), drawn
// once in content/art/kit/figures.svg as <g id="..."> groups inside its <defs>.
//
// A scene writes its people as one element each, for example
//   <fig x="420" y="780" s="2.2" face="l" pose="sit" coat="#4A3020" hat="fedora" fa="40,60" hold="glass"/>
//   <horse x="600" y="700" s="1.4" gait="gallop" coat="#6B4526" jockey="#9E1B1B"/>
// and <part id="hand_open" x="" y="" s="" r=""/> sets one part on its own; the composer replaces each with the parts in place, jointed: the upper arm turns at the shoulder,
// the forearm at the elbow, the hand at the wrist, so a fix to a hand in the kit mends every scene.
//
// The parts are drawn in marker colours that the composer replaces with each figure's own:
//   #FF00FF coat, #FF00FE coat's lit edge, #00FF00 trousers or stockings, #FFFF00 skin, #00FFFF hat,
//   #0000FF hair, #FF0000 shirt, #00FF01 accent (tie, scarf, silks), #FFFE00 rim light.
class FigureKit {
public:
    // Reads the kit's parts; throws std::runtime_error naming the file when it cannot be read or a part
    // is not closed.
    static FigureKit Load(const std::string& file);
    static FigureKit FromText(const std::string& text, const std::string& file);

    // The scene with every <fig/> and <horse/> replaced by its parts. Throws std::runtime_error naming the
    // source, the line and what is wrong (an unknown pose, hat, colour, a missing part).
    std::string Compose(const std::string& svg, const std::string& source) const;

    bool Has(const std::string& part) const { return parts_.count(part) != 0; }
    const std::map<std::string, std::string>& Parts() const { return parts_; }

private:
    std::map<std::string, std::string> parts_;
    std::string file_;
};

} // namespace turf
