#include "platform/audio/AudioBank.h"

#include "content/JsonText.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace turf {
namespace {

using Json = nlohmann::ordered_json;

// Checks JSON values and converts them. Each check either returns a usable value or throws through
// Fail, so Parse needs no error tests after a call. Callers pass the place as a slash-separated
// path such as /events/rain/layers/0/gain, which is used only for the message.
class Reader {
public:
    explicit Reader(std::string fileName) : m_fileName(std::move(fileName)) {}

    // The empty path stands for the root and is shown as "/".
    [[noreturn]] void Fail(const std::string& path, const std::string& what) const {
        throw AudioBankError(m_fileName + ": " + (path.empty() ? "/" : path) + ": " + what);
    }

    // Also serves as the type check: once it returns, the value is known to be an object. It
    // refuses extra keys but does not notice absent ones, so required keys are tested separately
    // by the callers.
    void OnlyKeys(const Json& object, const std::string& path,
                  std::initializer_list<const char*> keys) const {
        if (!object.is_object()) {
            Fail(path, "expected an object");
        }
        for (const auto& item : object.items()) {
            const std::string key = item.key();
            if (std::none_of(keys.begin(), keys.end(), [&](const char* known) { return key == known; })) {
                Fail(path + "/" + key, "unknown key");
            }
        }
    }

    std::string String(const Json& value, const std::string& path) const {
        // The type is tested first because get<std::string>() on another type would throw the JSON
        // library's own exception, without the file name and path.
        if (!value.is_string() || value.get<std::string>().empty()) {
            Fail(path, "expected a non-empty string");
        }
        return value.get<std::string>();
    }

    // The "source" of a layer or a stand-in: the plain name of a rendered file beside the bank.
    std::string Source(const Json& owner, const std::string& path) const {
        if (!owner.contains("source")) {
            Fail(path + "/source", "missing");
        }
        std::string source = String(owner["source"], path + "/source");
        // Both kinds of slash are refused on every platform, and two dots in a row are refused
        // anywhere in the name, so "take..2" fails as well.
        if (source.find_first_of("/\\") != std::string::npos || source.find("..") != std::string::npos) {
            Fail(path + "/source", "a source is a plain name, not a path");
        }
        return source;
    }

    // Both limits are inclusive: for 0 to 1, the value 1 passes and 1.01 throws. The comparison is
    // made in double, before the value is narrowed to float.
    float Number(const Json& value, const std::string& path, float low, float high) const {
        if (!value.is_number()) {
            Fail(path, "expected a number");
        }
        const double number = value.get<double>();
        // NaN would slip through both comparisons, so finiteness is tested first.
        if (!std::isfinite(number) || number < low || number > high) {
            std::ostringstream range;
            range << "expected a number from " << low << " to " << high;
            Fail(path, range.str());
        }
        return static_cast<float>(number);
    }

    bool Bool(const Json& value, const std::string& path) const {
        if (!value.is_boolean()) {
            Fail(path, "expected true or false");
        }
        return value.get<bool>();
    }

private:
    std::string m_fileName;
};

constexpr float kLongest = 600.0F; // seconds; no authored time is anywhere near this

} // namespace

// Returns the position in `parameters`, the number a layer's Condition stores, or -1 when the
// event has no such parameter.
int AudioBank::EventDefinition::FindParameter(const std::string& parameterName) const {
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        if (parameters[i].name == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AudioBank AudioBank::Parse(const std::string& text, const std::string& fileName) {
    const Reader in(fileName);
    Json root;
    if (const auto error = ParseJsonText(text, root, /*comments=*/true)) {
        in.Fail("", JsonTextProblem(text, *error));
    }
    in.OnlyKeys(root, "", {"groups", "events"});
    AudioBank bank;

    // The order of these tests matters: `root` is not const, so indexing a key that is absent
    // would insert a null instead of failing.
    if (!root.contains("groups") || !root["groups"].is_array() || root["groups"].empty()) {
        in.Fail("/groups", "expected a non-empty list of volume group paths");
    }
    for (std::size_t i = 0; i < root["groups"].size(); ++i) {
        const std::string path = "/groups/" + std::to_string(i);
        std::string group = in.String(root["groups"][i], path);
        // A group's position in the list is its identity for events, so a path may appear only
        // once. FindGroup sees just the groups added so far, which makes the message point at the
        // second occurrence.
        if (bank.FindGroup(group) >= 0) {
            in.Fail(path, "volume group \"" + group + "\" listed twice");
        }
        bank.m_groups.push_back(std::move(group));
    }

    if (!root.contains("events") || !root["events"].is_object()) {
        in.Fail("/events", "expected an object of events by name");
    }
    // ordered_json keeps keys in the order they were written, so event indices, and parameter
    // indices within an event, follow the file.
    for (const auto& [name, event] : root["events"].items()) {
        const std::string path = "/events/" + name;
        in.OnlyKeys(event, path,
                    {"group", "loop", "volume", "fadeOut", "crossfade", "parameters", "layers", "standIns"});
        EventDefinition definition;
        definition.name = name;

        if (!event.contains("group")) {
            in.Fail(path + "/group", "missing");
        }
        const std::string group = in.String(event["group"], path + "/group");
        // Stored as an index into m_groups; a group has to be listed in /groups before an event
        // can use it.
        definition.group = bank.FindGroup(group);
        if (definition.group < 0) {
            in.Fail(path + "/group", "no volume group \"" + group + "\" in /groups");
        }
        // The optional keys from here to crossfade leave the definition's default in place when
        // absent.
        if (event.contains("loop")) {
            definition.loop = in.Bool(event["loop"], path + "/loop");
        }
        if (event.contains("volume")) {
            definition.volume = in.Number(event["volume"], path + "/volume", 0.0F, 1.0F);
        }
        if (event.contains("fadeOut")) {
            definition.fadeOut = in.Number(event["fadeOut"], path + "/fadeOut", 0.0F, kLongest);
        }
        if (event.contains("crossfade")) {
            definition.crossfade = in.Number(event["crossfade"], path + "/crossfade", 0.0F, kLongest);
        }

        if (event.contains("parameters")) {
            const Json& parameters = event["parameters"];
            if (!parameters.is_object()) {
                in.Fail(path + "/parameters", "expected an object of parameters by name");
            }
            for (const auto& [parameterName, parameter] : parameters.items()) {
                const std::string parameterPath = path + "/parameters/" + parameterName;
                in.OnlyKeys(parameter, parameterPath, {"min", "max", "initial"});
                if (!parameter.contains("min") || !parameter.contains("max")) {
                    in.Fail(parameterPath, "needs min and max");
                }
                Parameter definitionParameter;
                definitionParameter.name = parameterName;
                definitionParameter.min = in.Number(parameter["min"], parameterPath + "/min", -1e6F, 1e6F);
                definitionParameter.max = in.Number(parameter["max"], parameterPath + "/max", -1e6F, 1e6F);
                // Equal limits are allowed and make a parameter with a single value.
                if (definitionParameter.max < definitionParameter.min) {
                    in.Fail(parameterPath + "/max", "below min");
                }
                // Without "initial" the parameter starts at its minimum: min 0 and max 3 give 0. A
                // written value has to lie within the parameter's own range, not just the wide
                // limits used for min and max.
                definitionParameter.initial = definitionParameter.min;
                if (parameter.contains("initial")) {
                    definitionParameter.initial = in.Number(parameter["initial"], parameterPath + "/initial",
                                                            definitionParameter.min, definitionParameter.max);
                }
                definition.parameters.push_back(std::move(definitionParameter));
            }
        }

        // An event needs at least one layer, even if that layer's conditions restrict when it
        // applies.
        if (!event.contains("layers") || !event["layers"].is_array() || event["layers"].empty()) {
            in.Fail(path + "/layers", "expected a non-empty list of layers");
        }
        for (std::size_t i = 0; i < event["layers"].size(); ++i) {
            const Json& layer = event["layers"][i];
            const std::string layerPath = path + "/layers/" + std::to_string(i);
            in.OnlyKeys(layer, layerPath, {"source", "gain", "when"});
            Layer definitionLayer;
            definitionLayer.source = in.Source(layer, layerPath);
            if (layer.contains("gain")) {
                definitionLayer.gain = in.Number(layer["gain"], layerPath + "/gain", 0.0F, 4.0F);
            }
            if (layer.contains("when")) {
                const Json& when = layer["when"];
                if (!when.is_object()) {
                    in.Fail(layerPath + "/when", "expected an object of parameter ranges");
                }
                for (const auto& [parameterName, range] : when.items()) {
                    const std::string rangePath = layerPath + "/when/" + parameterName;
                    // Looks in the definition being built, which is why the parameters were read
                    // above. A misspelt name is reported here instead of becoming a condition that
                    // refers to nothing.
                    const int parameter = definition.FindParameter(parameterName);
                    if (parameter < 0) {
                        in.Fail(rangePath, "the event has no parameter \"" + parameterName + "\"");
                    }
                    if (!range.is_array() || range.size() != 2) {
                        in.Fail(rangePath, "expected [low, high]");
                    }
                    Condition condition;
                    condition.parameter = parameter;
                    condition.low = in.Number(range[0], rangePath + "/0", -1e6F, 1e6F);
                    // Using `low` as the lower limit rejects a reversed range: [3, 1] fails at the
                    // second element with "expected a number from 3 to 1e+06".
                    condition.high = in.Number(range[1], rangePath + "/1", condition.low, 1e6F);
                    definitionLayer.conditions.push_back(condition);
                }
            }
            // m_sources is shared by all events and lists each file name once, in order of first
            // use, so two events playing the same file add one entry. The name is copied here,
            // before the layer is moved away below.
            if (bank.FindSource(definitionLayer.source) < 0) {
                bank.m_sources.push_back(definitionLayer.source);
            }
            definition.layers.push_back(std::move(definitionLayer));
        }
        if (event.contains("standIns")) {
            const Json& standIns = event["standIns"];
            if (!standIns.is_array()) {
                in.Fail(path + "/standIns", "expected a list of stand-ins");
            }
            for (std::size_t i = 0; i < standIns.size(); ++i) {
                const Json& standIn = standIns[i];
                const std::string standInPath = path + "/standIns/" + std::to_string(i);
                in.OnlyKeys(standIn, standInPath, {"source", "layers"});
                StandIn definitionStandIn;
                definitionStandIn.source = in.Source(standIn, standInPath);
                if (!standIn.contains("layers") || !standIn["layers"].is_array() ||
                    standIn["layers"].size() < 2) {
                    in.Fail(standInPath + "/layers",
                            "expected the sources of two or more of the event's layers");
                }
                for (std::size_t k = 0; k < standIn["layers"].size(); ++k) {
                    const std::string layerPath = standInPath + "/layers/" + std::to_string(k);
                    const std::string source = in.String(standIn["layers"][k], layerPath);
                    // Turns the source name into a layer index. The search runs to the end, so
                    // when two layers share a source the later one is taken.
                    int found = -1;
                    for (std::size_t l = 0; l < definition.layers.size(); ++l) {
                        if (definition.layers[l].source == source) {
                            found = static_cast<int>(l);
                        }
                    }
                    if (found < 0) {
                        in.Fail(layerPath, "the event has no layer of source \"" + source + "\"");
                    }
                    if (std::find(definitionStandIn.layers.begin(), definitionStandIn.layers.end(), found) !=
                        definitionStandIn.layers.end()) {
                        in.Fail(layerPath, "layer \"" + source + "\" named twice");
                    }
                    if (definition.layers[static_cast<std::size_t>(found)].gain !=
                        definition
                            .layers[static_cast<std::size_t>(
                                definitionStandIn.layers.empty() ? found : definitionStandIn.layers.front())]
                            .gain) {
                        in.Fail(layerPath, "the layers a stand-in holds must share one gain");
                    }
                    definitionStandIn.layers.push_back(found);
                }
                // Puts the indices in layer order however the file lists them: 2, 0 becomes 0, 2.
                std::sort(definitionStandIn.layers.begin(), definitionStandIn.layers.end());
                if (bank.FindSource(definitionStandIn.source) < 0) {
                    bank.m_sources.push_back(definitionStandIn.source);
                }
                definition.standIns.push_back(std::move(definitionStandIn));
            }
        }
        // Added only after all its parts have passed; the definition is moved, so nothing may read
        // it afterwards.
        bank.m_events.push_back(std::move(definition));
    }
    return bank;
}

AudioBank AudioBank::Load(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk, with no newline translation before parsing.
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw AudioBankError(path + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    // The path doubles as the file name in error messages. An empty file arrives as empty text and
    // is left to Parse to judge.
    return Parse(text.str(), path);
}

// Exact, case-sensitive match by linear search; -1 means there is no such event.
int AudioBank::FindEvent(const std::string& name) const {
    for (std::size_t i = 0; i < m_events.size(); ++i) {
        if (m_events[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Parse relies on the -1 both to detect repeated groups and to reject unknown ones.
int AudioBank::FindGroup(const std::string& path) const {
    const auto found = std::find(m_groups.begin(), m_groups.end(), path);
    return found == m_groups.end() ? -1 : static_cast<int>(found - m_groups.begin());
}

// The result is a position in m_sources. Parse only appends to that list, so an index stays valid
// while later events are read.
int AudioBank::FindSource(const std::string& name) const {
    const auto found = std::find(m_sources.begin(), m_sources.end(), name);
    return found == m_sources.end() ? -1 : static_cast<int>(found - m_sources.begin());
}

} // namespace turf
