/*
 * Turns the styles JSON into label presets and named text styles, stopping at the first fault with
 * an exception. Load reads the whole file into a string and hands it to Parse, which checks the
 * top level, then walks the labels and after them the texts, member by member. Results gather in a
 * local UiStyles returned only at the end, so a caller gets a complete set or none.
 */
#include "platform/layout/UiStyles.h"

#include "content/JsonText.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace turf {

using nlohmann::json;

UiStyles UiStyles::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error(file.string() + ": the styles file cannot be read");
    }
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

UiStyles UiStyles::Parse(const std::string& text, const std::string& fileName) {
    // Throws on every call, so the code after a check can rely on what was checked. A size of 0 in
    // the preset "button" of styles.json reads: styles.json: (/labels/button/size): expected a
    // number above 0.000000 and at most 512.000000.
    auto fail = [&](const std::string& at, const std::string& what) -> void {
        throw std::runtime_error(fileName + ": (" + at + "): " + what);
    };
    json doc;
    if (const auto error = ParseJsonText(text, doc, /*comments=*/true)) {
        fail("/", JsonTextProblem(text, *error));
    }
    if (!doc.is_object()) {
        fail("/", "expected an object with \"labels\" and \"text\"");
    }
    auto color = [&](const json& j, const std::string& at) {
        // A value that is not a string becomes nullopt too, so one check covers a wrong type and a
        // malformed colour.
        std::optional<Color> c = j.is_string() ? Color::FromHex(j.get<std::string>()) : std::nullopt;
        if (!c) {
            fail(at, "expected a colour #RRGGBB or #RRGGBBAA");
        }
        return *c;
    };
    // The range is open below and closed above: with 0 and 512, 0 is refused, 0.5 and 512 pass,
    // and 513 is refused.
    auto number = [&](const json& j, const std::string& at, float min, float max) {
        if (!j.is_number() || !(j.get<double>() > min && j.get<double>() <= max)) {
            fail(at,
                 "expected a number above " + std::to_string(min) + " and at most " + std::to_string(max));
        }
        return j.get<float>();
    };
    auto text_ = [&](const json& j, const std::string& at) {
        if (!j.is_string() || j.get<std::string>().empty()) {
            fail(at, "expected a text");
        }
        return j.get<std::string>();
    };
    // Each new UiStyles makes its own TextStyles, so nothing parsed here reaches an earlier set;
    // copies of the result share that one through the pointer.
    UiStyles styles;
    // Both members are checked before either is read, so the loops below can take them for
    // objects. Either may be absent, and an empty object gives empty styles.
    for (const auto& [key, value] : doc.items()) {
        if (key != "labels" && key != "text") {
            fail("/" + key, "unknown member \"" + key + "\" (known: labels, text)");
        }
        if (!value.is_object()) {
            fail("/" + key, "expected an object of named styles");
        }
    }
    // Tested first because operator[] on a non-const json inserts a null member for a missing key.
    if (doc.contains("labels")) {
        for (const auto& [name, s] : doc["labels"].items()) {
            const std::string at = "/labels/" + name;
            if (!s.is_object()) {
                fail(at, "expected an object");
            }
            // Members the file leaves out stay nullopt, which keeps "not set" apart from any real
            // value.
            LabelPreset p;
            for (const auto& [key, v] : s.items()) {
                const std::string kat = at + "/" + key;
                if (key == "face") {
                    p.face = text_(v, kat);
                } else if (key == "size") {
                    p.size = number(v, kat, 0.0f, 512.0f);
                } else if (key == "color") {
                    p.color = color(v, kat);
                } else if (key == "lineSpacing") {
                    p.lineSpacing = number(v, kat, 0.0f, 10.0f);
                } else if (key == "align") {
                    // A value of another type matches none of the names and ends in the same error
                    // as a misspelt one.
                    const std::string a = v.is_string() ? v.get<std::string>() : "";
                    if (a == "left")
                        p.align = TextAlign::Left;
                    else if (a == "center")
                        p.align = TextAlign::Center;
                    else if (a == "right")
                        p.align = TextAlign::Right;
                    else if (a == "justified")
                        p.align = TextAlign::Justified;
                    else
                        fail(kat, "expected left, center, right or justified");
                } else if (key == "valign") {
                    const std::string a = v.is_string() ? v.get<std::string>() : "";
                    if (a == "top")
                        p.valign = VerticalAlign::Top;
                    else if (a == "middle")
                        p.valign = VerticalAlign::Middle;
                    else if (a == "bottom")
                        p.valign = VerticalAlign::Bottom;
                    else
                        fail(kat, "expected top, middle or bottom");
                } else {
                    fail(kat, "unknown member \"" + key +
                                  "\" (known: face, size, color, align, valign, lineSpacing)");
                }
            }
            styles.labels[name] = p;
        }
    }
    if (doc.contains("text")) {
        for (const auto& [name, s] : doc["text"].items()) {
            const std::string at = "/text/" + name;
            if (!s.is_object()) {
                fail(at, "expected an object");
            }
            // A fresh style for each name, so nothing carries over from the one before.
            TextStyle t;
            for (const auto& [key, v] : s.items()) {
                const std::string kat = at + "/" + key;
                if (key == "color") {
                    t.color = color(v, kat);
                } else if (key == "face") {
                    t.face = text_(v, kat);
                } else if (key == "sizeScale") {
                    t.sizeScale = number(v, kat, 0.0f, 10.0f);
                } else if (key == "uppercase") {
                    if (!v.is_boolean()) {
                        fail(kat, "expected true or false");
                    }
                    t.uppercase = v.get<bool>();
                } else {
                    fail(kat, "unknown member \"" + key + "\" (known: color, face, sizeScale, uppercase)");
                }
            }
            styles.text->Set(name, t);
        }
    }
    return styles;
}

} // namespace turf
