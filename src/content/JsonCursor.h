#pragma once

#include "content/ContentProblems.h"

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace turf {

// A read position inside one parsed content file: the value, its JSON pointer and the file it came from.
// Every reading operation reports a wrong type as a problem at this position and returns nothing, so a
// loader can read a whole file, collect every mistake in it and only then give up.
// A cursor on an absent member reads as nothing without a problem: the missing field was already
// reported by the object check of its parent.
class JsonCursor {
public:
    JsonCursor(const nlohmann::ordered_json* value, const std::string* file, std::string path,
               ContentProblems* problems);

    const std::string& File() const { return *m_file; }
    const std::string& Path() const { return m_path; }
    bool Absent() const { return m_value == nullptr; }
    const nlohmann::ordered_json* Value() const { return m_value; }

    // Records a problem at this position (or, for an absent member, at the member's would-be path).
    void Problem(const std::string& message) const;

    // Checks that this is an object holding every key of `required`, and no key outside `required` and
    // `optional`. Reports each unknown and each missing key; false only when this is not an object.
    bool ExpectObject(std::initializer_list<std::string_view> required,
                      std::initializer_list<std::string_view> optional = {}) const;

    bool Has(std::string_view key) const;
    JsonCursor operator[](std::string_view key) const;

    // The elements of an array (none, with a problem, when this is not one; none when absent).
    std::vector<JsonCursor> Elements() const;
    // The members of an object in file order (none, with a problem, when this is not one).
    std::vector<std::pair<std::string, JsonCursor>> Members() const;

    std::optional<int> Int() const;
    std::optional<double> Number() const;
    std::optional<std::string> String() const;
    std::optional<bool> Bool() const;

    int IntOr(int fallback) const { return Absent() ? fallback : Int().value_or(fallback); }
    double NumberOr(double fallback) const { return Absent() ? fallback : Number().value_or(fallback); }
    std::string StringOr(std::string fallback) const {
        return Absent() ? fallback : String().value_or(std::move(fallback));
    }
    bool BoolOr(bool fallback) const { return Absent() ? fallback : Bool().value_or(fallback); }

    // "a string", "an array", … for messages.
    static std::string KindName(const nlohmann::ordered_json& value);
    // A member name as it appears in a JSON pointer ("~" → "~0", "/" → "~1").
    static std::string EscapeKey(std::string_view key);

private:
    void WrongType(const char* expected) const;

    const nlohmann::ordered_json* m_value;
    const std::string* m_file;
    std::string m_path;
    ContentProblems* m_problems;
};

} // namespace turf
