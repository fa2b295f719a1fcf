#pragma once

#include <stdexcept>
#include <string>

namespace turf {

// A text identifier that the text table does not hold. what() names the identifier.
class MissingTextError : public std::out_of_range {
public:
    explicit MissingTextError(std::string identifier)
        : std::out_of_range("no text with the identifier \"" + identifier + "\" in the text table"),
          m_identifier(std::move(identifier)) {}

    const std::string& Identifier() const { return m_identifier; }

private:
    std::string m_identifier;
};

} // namespace turf
