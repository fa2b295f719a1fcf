// Every reader of the toolkit's own files (pictures index, sound bank, text styles, screen layouts) turns
// any text into either a value or its ordinary rejection: an error naming the file and what is wrong.
// A number too large for any type, nesting a hundred thousand deep and values of the wrong type are
// the texts that used to escape as other exceptions or overflow the stack.
#include "platform/assets/AssetIndex.h"
#include "platform/audio/AudioBank.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/layout/UiStyles.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace turf {
namespace {

// Deep("pictures", 2) gives {"pictures": [[]]}. The object round the brackets is a level too, so a
// depth of 129 makes 130 levels in all. The key is put in unescaped, and depth must not be
// negative, since it becomes a string length.
std::string Deep(const std::string& key, int depth) {
    return "{\"" + key + "\": " + std::string(depth, '[') + std::string(depth, ']') + "}";
}

// Both pointers refer to string literals, which live as long as the program, so cases can be
// copied freely.
struct HostileCase {
    const char* text;
    const char* expected; // part of the message after the file's name
};

// Gives four unlike parsers one shape, so the same checks can run over all of them. read throws
// the parsed value away and must let the parser's exception through, since that exception is what
// ExpectRejected judges.
struct Reader {
    const char* name;
    std::function<void(const std::string& text, const std::string& file)> read;
    std::string deepKey;              // a member the reader walks into
    std::vector<HostileCase> hostile; // inputs particular to this reader
};

// An empty expected text is found in any message, so for those rows only the exception's type and
// the file name count. 1e400 lies beyond the largest double, about 1.8e308; the bytes FF and FE
// never occur in UTF-8; 18446744073709551616 is 2^64, one more than an unsigned 64-bit integer
// holds.
const std::vector<HostileCase> EVERY_READER = {
    {"", "not valid JSON"},
    {"{", "not valid JSON at line 1"},
    {"{\n  \"x\": 1e400\n}", "not valid JSON: number overflow"},
    {"{\"x\": -1e400}", "number overflow"},
    {"{\"x\": \"\xff\xfe\"}", "not valid JSON"},
    {"[]", ""},
    {"null", ""},
    {"\"text\"", ""},
    {"18446744073709551616", ""},
};

// Built anew on each call. The expected texts are paths into the JSON, with array positions
// counted from 0. Several numbers would look harmless after a careless conversion: 4294967297 is
// 2^32 + 1 and becomes 1 when cut to 32 bits, 18446744073709551615 becomes -1 as a signed value,
// and 1.5 becomes 1. 1e300 is a valid double but far above the largest float, about 3.4e38. Each
// must be refused before it is narrowed.
std::vector<Reader> Readers() {
    return {
        {"pictures index",
         [](const std::string& text, const std::string& file) { AssetIndex::Parse(text, file); },
         "pictures",
         {
             {R"({"pictures": {}})", "/pictures: expected an array"},
             {R"({"pictures": [5]})", "/pictures/0: expected an object"},
             {R"({"pictures": [{"name": 5}]})", "/pictures/0/name"},
             {R"({"pictures": [{"name": "a", "size": ["1", 2]}]})", "/pictures/0/size"},
             {R"({"pictures": [{"name": "a", "size": [4294967297, 2]}]})", "/pictures/0/size"},
             {R"({"pictures": [{"name": "a", "size": [18446744073709551615, 2]}]})", "/pictures/0/size"},
             {R"({"pictures": [{"name": "a", "size": [1.5, 2]}]})", "/pictures/0/size"},
             {R"({"pictures": [{"name": "a", "labels": "C01E01"}]})", "/pictures/0/labels"},
             {R"({"pictures": [{"name": "a", "labels": [1]}]})", "/pictures/0/labels/0"},
         }},
        {"sound bank",
         [](const std::string& text, const std::string& file) { AudioBank::Parse(text, file); },
         "groups",
         {
             {R"({"groups": "vca:/Music", "events": {}})", "/groups"},
             {R"({"groups": [1], "events": {}})", "/groups/0"},
             {R"({"groups": ["vca:/Music"], "events": []})", "/events"},
             {R"({"groups": ["vca:/Music"], "events": {"E": {"group": "vca:/Music", "volume": "loud",
                 "layers": [{"source": "s"}]}}})",
              "/events/E/volume"},
             {R"({"groups": ["vca:/Music"], "events": {"E": {"group": "vca:/Music", "volume": 1e300,
                 "layers": [{"source": "s"}]}}})",
              "/events/E/volume"},
             {R"({"groups": ["vca:/Music"], "events": {"E": {"group": "vca:/Music", "layers": {}}}})",
              "/events/E/layers"},
             {R"({"groups": ["vca:/Music"], "events": {"E": {"group": "vca:/Music",
                 "parameters": {"Mood": {"min": 0, "max": 3}},
                 "layers": [{"source": "s", "when": {"Mood": [1]}}]}}})",
              "/events/E/layers/0/when/Mood"},
         }},
        {"text styles",
         [](const std::string& text, const std::string& file) { UiStyles::Parse(text, file); },
         "labels",
         {
             {R"({"labels": []})", "/labels"},
             {R"({"labels": {"button": {"size": "big"}}})", "/labels/button/size"},
             {R"({"labels": {"button": {"size": 1e300}}})", "/labels/button/size"},
             {R"({"labels": {"button": {"align": 3}}})", "/labels/button/align"},
             {R"({"text": {"CGOLD": {"color": 5}}})", "/text/CGOLD/color"},
             {R"({"text": {"CGOLD": {"uppercase": "yes"}}})", "/text/CGOLD/uppercase"},
         }},
        {"screen layout",
         [](const std::string& text, const std::string& file) { LayoutLoader::Create()->Parse(text, file); },
         "root",
         {
             {R"({"root": []})", "/root"},
             {R"({"root": {"name": 5}})", "/root/name"},
             {R"({"root": {"name": "A", "rect": {"size": ["1", 2]}}})", "/root/rect/size/0"},
             {R"({"root": {"name": "A", "rect": {"size": [1e300, 2]}}})", "/root/rect/size/0"},
             {R"({"root": {"name": "A", "children": {}}})", "/root/children"},
             {R"({"root": {"name": "A", "children": [{"name": "B", "active": "no"}]}})",
              "/root/children/0/active"},
             {R"({"values": {"rowHeight": "tall"}, "root": {"name": "A"}})", "/values/rowHeight"},
             {R"({"gradients": {"heat": [[0]]}, "root": {"name": "A"}})", "/gradients/heat/0"},
             {R"({"templates": [], "root": {"name": "A"}})", "/templates"},
         }},
    };
}

// The reader refuses the text with an error that names the file and says `expected`.
void ExpectRejected(const Reader& reader, const std::string& text, const std::string& expected) {
    // Only a label for the messages; the text itself is handed to the reader directly.
    const std::string file = "content/hostile.json";
    // The trace is added to every failure reported in this scope. The text is cut to 120
    // characters because the deep ones run to two million.
    SCOPED_TRACE(std::string(reader.name) + " reading " + text.substr(0, 120));
    try {
        reader.read(text, file);
        // Reached only when read returns normally. ADD_FAILURE records the failure without
        // throwing, so the handlers below do not see it.
        ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& error) {
        const std::string message = error.what();
        // rfind from position 0 matches only at the start, so the message has to begin with the
        // file's name and not merely contain it.
        EXPECT_EQ(message.rfind(file + ": ", 0), 0u) << message;
        EXPECT_NE(message.find(expected), std::string::npos) << message;
    } catch (const std::exception& error) {
        // The handler for runtime_error must stand first, as it derives from std::exception and
        // would otherwise end up here. What does arrive here is, for example, a std::out_of_range
        // or std::bad_alloc that a reader let through.
        ADD_FAILURE() << "escaped as another exception: " << error.what();
    }
}

TEST(HostileJson, EveryReaderRejectsBadTextNamingTheFile) {
    // The loop keeps the returned list alive until it ends, so the references to its readers stay
    // valid. A text that is wrongly accepted does not stop the ones after it.
    for (const Reader& reader : Readers()) {
        for (const HostileCase& c : EVERY_READER) {
            ExpectRejected(reader, c.text, c.expected);
        }
        for (const HostileCase& c : reader.hostile) {
            ExpectRejected(reader, c.text, c.expected);
        }
    }
}

TEST(HostileJson, DeepNestingIsRefusedBeforeItReachesTheReader) {
    for (const Reader& reader : Readers()) {
        // A million levels, under a key the reader walks into: a parser that recurses once per
        // level would run out of stack before it could report anything.
        ExpectRejected(reader, Deep(reader.deepKey, 1000000), "nested more than 128 levels deep");
        // Just past the limit, and under a key that means nothing to the readers. The message must
        // still be about depth, so the check cannot depend on the reader walking into the value.
        ExpectRejected(reader, Deep("unknown", 129), "nested more than 128 levels deep");
    }
    // Brackets inside texts and comments are not nesting: this index is read.
    const std::string quoted = R"({"pictures": [{"name": "[[[[{{{{", "labels": ["]]]]"]}]} // [[[[)";
    // Finding one picture by this label shows that the brackets came through as plain text and
    // that the unclosed ones in the trailing comment were not counted.
    EXPECT_EQ(AssetIndex::Parse(quoted, "index.json").WithLabel("]]]]").size(), 1u);
}

} // namespace
} // namespace turf
