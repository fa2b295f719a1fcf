/*
 * Reads typed values out of a parsed JSON tree while collecting mistakes instead of stopping at
 * the first. Each cursor pairs a pointer into the tree with the JSON pointer text that led there,
 * and stepping to a child builds a new cursor with one more path segment. The typed readers share
 * one order: an absent value gives nothing silently, a wrong type is recorded at the cursor's path
 * and gives nothing, and otherwise the value is copied out. Cursors own neither the tree, the file
 * name nor the problem list, so all three must outlive them.
 */
#include "content/JsonCursor.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace turf {

// `value` may be null, which makes the cursor absent, but `file` and `problems` are dereferenced
// when a problem is recorded and must be valid.
JsonCursor::JsonCursor(const nlohmann::ordered_json* value, const std::string* file, std::string path,
                       ContentProblems* problems)
    : m_value(value), m_file(file), m_path(std::move(path)), m_problems(problems) {}

void JsonCursor::Problem(const std::string& message) const {
    m_problems->Add(*m_file, m_path, message);
}

std::string JsonCursor::KindName(const nlohmann::ordered_json& value) {
    switch (value.type()) {
    case nlohmann::ordered_json::value_t::null:
        return "null";
    case nlohmann::ordered_json::value_t::object:
        return "an object";
    case nlohmann::ordered_json::value_t::array:
        return "an array";
    case nlohmann::ordered_json::value_t::string:
        return "a string";
    case nlohmann::ordered_json::value_t::boolean:
        return "a boolean";
    case nlohmann::ordered_json::value_t::number_float:
        return "a decimal number";
    case nlohmann::ordered_json::value_t::number_integer:
    case nlohmann::ordered_json::value_t::number_unsigned:
        return "a whole number";
    default:
        return "an unsupported value";
    }
}

// "~" must be escaped as well as "/", or a key that really contains "~1" would read like an
// escaped slash. For example, "a/b~" becomes "a~1b~0".
std::string JsonCursor::EscapeKey(std::string_view key) {
    std::string escaped;
    escaped.reserve(key.size());
    for (char c : key) {
        if (c == '~') {
            escaped += "~0";
        } else if (c == '/') {
            escaped += "~1";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

// Dereferences the value, so callers must rule out an absent cursor first.
void JsonCursor::WrongType(const char* expected) const {
    Problem(std::string("expected ") + expected + ", found " + KindName(*m_value));
}

bool JsonCursor::ExpectObject(std::initializer_list<std::string_view> required,
                              std::initializer_list<std::string_view> optional) const {
    if (Absent()) {
        return false;
    }
    if (!m_value->is_object()) {
        WrongType("an object");
        return false;
    }
    // An unknown key is reported at its own path, a missing one at the path of the object, since
    // there is no member to point to. Neither changes the result: it stays true so that the caller
    // goes on to read the fields that are there.
    for (const auto& [key, value] : m_value->items()) {
        const bool known = std::find(required.begin(), required.end(), key) != required.end() ||
                           std::find(optional.begin(), optional.end(), key) != optional.end();
        if (!known) {
            m_problems->Add(*m_file, m_path + "/" + EscapeKey(key), "unknown key \"" + key + "\"");
        }
    }
    for (std::string_view key : required) {
        if (!m_value->contains(key)) {
            Problem("missing required field \"" + std::string(key) + "\"");
        }
    }
    return true;
}

bool JsonCursor::Has(std::string_view key) const {
    return m_value != nullptr && m_value->is_object() && m_value->contains(key);
}

// A missing key, or a parent that is absent or not an object, gives an absent cursor that still
// carries the full path. Lookups can therefore be chained without checks: with no "a", ["a"]["b"]
// is absent at ".../a/b".
JsonCursor JsonCursor::operator[](std::string_view key) const {
    const nlohmann::ordered_json* child = nullptr;
    if (m_value != nullptr && m_value->is_object()) {
        auto it = m_value->find(key);
        if (it != m_value->end()) {
            child = &*it;
        }
    }
    return JsonCursor(child, m_file, m_path + "/" + EscapeKey(key), m_problems);
}

std::vector<JsonCursor> JsonCursor::Elements() const {
    std::vector<JsonCursor> elements;
    if (Absent()) {
        return elements;
    }
    if (!m_value->is_array()) {
        WrongType("an array");
        return elements;
    }
    elements.reserve(m_value->size());
    for (std::size_t i = 0; i < m_value->size(); ++i) {
        elements.emplace_back(&(*m_value)[i], m_file, m_path + "/" + std::to_string(i), m_problems);
    }
    return elements;
}

std::vector<std::pair<std::string, JsonCursor>> JsonCursor::Members() const {
    std::vector<std::pair<std::string, JsonCursor>> members;
    if (Absent()) {
        return members;
    }
    if (!m_value->is_object()) {
        WrongType("an object");
        return members;
    }
    members.reserve(m_value->size());
    for (const auto& [key, value] : m_value->items()) {
        // `value` refers to the element inside the tree, not to a copy, so its address stays good
        // after the loop.
        members.emplace_back(key, JsonCursor(&value, m_file, m_path + "/" + EscapeKey(key), m_problems));
    }
    return members;
}

std::optional<int> JsonCursor::Int() const {
    if (Absent()) {
        return std::nullopt;
    }
    // The unsigned case must come first because is_number_integer() is also true for unsigned
    // values, and reading a huge one as long long could turn it negative and slip past the range
    // check. For example, 3000000000 is above 2147483647 and is reported here.
    if (m_value->is_number_unsigned()) {
        const auto wide = m_value->get<unsigned long long>();
        if (wide > static_cast<unsigned long long>(std::numeric_limits<int>::max())) {
            Problem("the number " + m_value->dump() + " is too large");
            return std::nullopt;
        }
        return static_cast<int>(wide);
    }
    if (m_value->is_number_integer()) {
        const auto wide = m_value->get<long long>();
        if (wide < std::numeric_limits<int>::min() || wide > std::numeric_limits<int>::max()) {
            Problem("the number " + m_value->dump() + " is too large");
            return std::nullopt;
        }
        return static_cast<int>(wide);
    }
    WrongType("a whole number");
    return std::nullopt;
}

std::optional<double> JsonCursor::Number() const {
    if (Absent()) {
        return std::nullopt;
    }
    // Whole numbers are accepted too and converted, so 3 reads as 3.0.
    if (!m_value->is_number()) {
        WrongType("a number");
        return std::nullopt;
    }
    return m_value->get<double>();
}

std::optional<std::string> JsonCursor::String() const {
    if (Absent()) {
        return std::nullopt;
    }
    if (!m_value->is_string()) {
        WrongType("a string");
        return std::nullopt;
    }
    return m_value->get<std::string>();
}

std::optional<bool> JsonCursor::Bool() const {
    if (Absent()) {
        return std::nullopt;
    }
    if (!m_value->is_boolean()) {
        WrongType("true or false");
        return std::nullopt;
    }
    return m_value->get<bool>();
}

} // namespace turf
