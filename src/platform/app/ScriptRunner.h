#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace turf {

class App;

// Plays a test script on the running app, one step per line ('#' starts a comment; a word holding
// spaces goes in double quotes):
//
//     show screens/demo.json     put this layout (in the content folder) on the screen
//     tap Menu/NewGame           press and release on the node (it must be reachable there)
//     press Menu/Card 0.8        press on the node, hold 0.8 s, release
//     drag List 0 600 0.4        press on the node, move 600 units up over 0.4 s, release
//     wait 1.5                   let 1.5 s of game time pass
//     idle                       wait until nothing animates (at most 60 s, or the given seconds)
//     expect Week/Title Week 3   the node's label shows this text (tags left out)
//     punch Menu/Logo            punch the node's scale (a quick visual check of tweens)
//     type Intro/Text 2          type the label's text in again over 2 s
//     screenshot week.png        draw and save the output as PNG (relative to the working folder)
//     speed 4                    from here on, game time runs four times as fast (1: normal)
//     quit                       end the program (exit code 0, or the number given)
//
// Time is a manual clock moved 1/60 s per frame, so a script gives the same pictures on every run.
// At a speed above 1 (the step, or --time-scale) each frame moves the clock that many sixtieths: every
// tween, typing and wait takes the same game time in fewer frames drawn.
// The whole script is read before the first step runs; any error names the script, the line and the
// step.
class ScriptRunner {
public:
    struct Step {
        int line = 0;
        std::string text;               // the line as written, for messages
        std::vector<std::string> words; // the command and its arguments
    };

    explicit ScriptRunner(App& app);

    // Reads and plays the script; an empty text when every step passed, else the error line.
    std::string RunFile(const std::filesystem::path& file);
    // Splits a script into steps; an error line (naming the file and line) when a step is malformed.
    static std::string Parse(const std::string& text, const std::string& fileName, std::vector<Step>& steps);

    static constexpr double FRAME_SECONDS = 1.0 / 60.0;

private:
    std::string RunStep(const Step& step);
    void Frames(int count);
    // The frames that let this much game time pass at the current speed.
    int FramesFor(double seconds) const;

    App& m_app;
    double m_speed = 1.0;
};

} // namespace turf
