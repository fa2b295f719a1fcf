#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace turf {

// A bank file that cannot be used: the message names the file and the JSON path of the fault.
class AudioBankError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The authored sound of the game: volume groups, and named events made of layers of rendered
// sources. Layers of one event play in step; parameters decide which layers sound.
class AudioBank {
public:
    // A named float parameter of an event, with its range and its value before anyone sets it.
    struct Parameter {
        std::string name;
        float min = 0.0F;
        float max = 1.0F;
        float initial = 0.0F;
    };

    // A layer sounds while every parameter it names lies in its inclusive range.
    struct Condition {
        int parameter = 0; // index into the event's parameters
        float low = 0.0F;
        float high = 0.0F;
    };

    struct Layer {
        std::string source; // rendered sound file "<source>.ogg" or "<source>.wav" next to the bank
        float gain = 1.0F;
        std::vector<Condition> conditions;
    };

    // A source holding several layers of the event already mixed (summed, at the gain they share): the
    // mixer plays it in their place while exactly those layers sound, steadily and in full, and so
    // decodes one stream instead of several. It must sound as they do together.
    struct StandIn {
        std::string source;
        std::vector<int> layers; // indices into the event's layers, ascending
    };
    struct EventDefinition {
        std::string name;
        int group = 0; // index into Groups()
        bool loop = false;
        float volume = 1.0F;
        float fadeOut = 0.0F;   // seconds an ordinary stop takes
        float crossfade = 0.0F; // seconds a layer takes to come in or go out on a parameter change
        std::vector<Parameter> parameters;
        std::vector<Layer> layers;
        std::vector<StandIn> standIns;

        // Index of the parameter with this name, or -1.
        int FindParameter(const std::string& parameterName) const;
    };

    AudioBank() = default;

    // Reads a bank from its JSON text (comments allowed); fileName only labels the errors.
    static AudioBank Parse(const std::string& text, const std::string& fileName);
    // Reads the bank file; a missing or broken file throws AudioBankError naming it.
    static AudioBank Load(const std::string& path);

    const std::vector<std::string>& Groups() const { return m_groups; }
    const std::vector<EventDefinition>& Events() const { return m_events; }
    // Every distinct source named by a layer or a stand-in, in first-use order.
    const std::vector<std::string>& Sources() const { return m_sources; }

    // Index of the event or group with this name, or -1.
    int FindEvent(const std::string& name) const;
    int FindGroup(const std::string& path) const;
    // Index into Sources() of a source name, or -1.
    int FindSource(const std::string& name) const;

private:
    std::vector<std::string> m_groups;
    std::vector<EventDefinition> m_events;
    std::vector<std::string> m_sources;
};

} // namespace turf
