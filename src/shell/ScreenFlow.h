#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace turf {

// The screens of the game and the routes between them (content/screens/flow.json): each screen's
// layout, where it goes on to, and the screens the game starts on, ends on and loses on.
struct ScreenFlow {
    struct Screen {
        std::string name;
        std::string layout;
        std::string next;
        bool resourcesBar = false;
        std::string continueButton;
        std::string music;
        std::string heading;
        std::string startingManager;
    };

    std::vector<Screen> screens;
    std::string start;
    std::string buttonSound = "Button";
    std::string gameOver;
    std::string endGame;

    // Reads the flow file; a fault throws std::runtime_error naming the file and the JSON path of what
    // is wrong (an unknown member, a missing name, a route to a screen that is not listed).
    static ScreenFlow Load(const std::filesystem::path& file);
    static ScreenFlow Parse(const std::string& text, const std::string& fileName);
};

} // namespace turf
