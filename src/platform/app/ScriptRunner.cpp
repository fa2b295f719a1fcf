/*
 * Turns a text script into checked steps and plays them on the app frame by frame. RunFile parses
 * the whole text first, then hands the steps in order to RunStep, which relies on the word counts
 * and ranges Parse has checked. RunStep acts through the app's UiStage and lets game time pass
 * with Frames. Failures travel up as text, empty meaning success, and RunFile adds the script's
 * name and line. FramesFor and Frames share m_speed, so a new speed changes both the clock's step
 * and the number of frames.
 */
#include "platform/app/ScriptRunner.h"

#include "core/FloatText.h"
#include "platform/anim/ManualClock.h"
#include "platform/anim/NodeTweens.h"
#include "platform/app/App.h"
#include "platform/layout/LayoutLoader.h"
#include "platform/ui/Label.h"
#include "platform/ui/Node.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>

namespace turf {

namespace {

// How many words a step may have, counting the command itself: drag with its path, two distances
// and optional seconds has 4 or 5.
struct Shape {
    std::size_t minWords;
    std::size_t maxWords;
};

// A new command needs an entry here, a branch in RunStep, and a check in Parse if its arguments
// have a form to keep.
const std::map<std::string, Shape>& Commands() {
    static const std::map<std::string, Shape> commands{
        {"show", {2, 2}},  {"tap", {2, 2}},    {"press", {3, 3}},      {"wait", {2, 2}},
        {"idle", {1, 2}},  {"expect", {2, 3}}, {"screenshot", {2, 2}}, {"quit", {1, 2}},
        {"punch", {2, 2}}, {"type", {3, 3}},   {"drag", {4, 5}},       {"back", {1, 1}},
        {"speed", {2, 2}},
    };
    return commands;
}

// The number must fill the whole text, so "1.5s" is refused: parsing stops at the "s", short of
// the end.
bool Seconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = ParseDouble(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0.0 && out <= 3600.0;
}

// Paths a script names stay inside their folder: relative, no "..".
bool IsInsidePath(const std::filesystem::path& p) {
    if (p.empty() || p.is_absolute()) {
        return false;
    }
    // Whole path parts are compared, so a file name such as "a..b" passes.
    for (const auto& part : p) {
        if (part == "..") {
            return false;
        }
    }
    return true;
}

// A number the parser already checked.
double Number(const std::string& text) {
    // The result of Seconds is ignored here, so this suits only words that Parse has accepted.
    // Exit codes may use it too, as 0 to 255 lies within the range Seconds allows.
    double out = 0.0;
    Seconds(text, out);
    return out;
}

} // namespace

// Works line by line: split into words, join the text of an expect, then check the command, its
// word count and its arguments. It stops at the first bad line, leaving the steps before it in the
// vector.
std::string ScriptRunner::Parse(const std::string& text, const std::string& fileName,
                                std::vector<Step>& steps) {
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        // RunFile reads in binary mode, so a Windows line end leaves its carriage return here; it
        // would otherwise become part of the last word.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        Step step;
        step.line = number;
        step.text = line;
        std::string word;
        bool quoted = false;
        bool inWord = false;
        // Quotes switch splitting off and are dropped themselves, so they may also open in
        // mid-word: a"b c"d is the single word "ab cd".
        for (std::size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (quoted) {
                if (c == '"') {
                    quoted = false;
                } else {
                    word += c;
                }
            } else if (c == '"') {
                quoted = true;
                // Opening a quote starts a word even if nothing follows, so "" gives an empty
                // argument.
                inWord = true;
            } else if (c == '#' && !inWord) {
                // A # starts a comment only between words; in "a#b" it is an ordinary character.
                break;
            } else if (c == ' ' || c == '\t') {
                if (inWord) {
                    step.words.push_back(word);
                    word.clear();
                    inWord = false;
                }
            } else {
                word += c;
                inWord = true;
            }
        }
        if (quoted) {
            return fileName + ":" + std::to_string(number) + ": a quote is not closed: " + line;
        }
        if (inWord) {
            step.words.push_back(word);
        }
        if (step.words.empty()) {
            continue;
        }
        // "expect PATH some words" reads the words after the path as the text.
        if (step.words[0] == "expect" && step.words.size() > 3) {
            // "expect Week/Title Week 3" has four words and becomes three, the last being "Week
            // 3". Runs of spaces shrink to one in the joining; quoting the text keeps them. This
            // has to come before the count check, which allows expect three words.
            std::string rest;
            for (std::size_t i = 2; i < step.words.size(); ++i) {
                rest += (i > 2 ? " " : "") + step.words[i];
            }
            step.words.resize(2);
            step.words.push_back(rest);
        }
        auto it = Commands().find(step.words[0]);
        if (it == Commands().end()) {
            return fileName + ":" + std::to_string(number) + ": unknown step \"" + step.words[0] +
                   "\" (show, tap, press, drag, back, wait, idle, expect, punch, type, speed, screenshot, quit)";
        }
        // The checks below index into the words without testing the size of required arguments, so
        // this one must come first.
        if (step.words.size() < it->second.minWords || step.words.size() > it->second.maxWords) {
            return fileName + ":" + std::to_string(number) + ": wrong number of arguments: " + line;
        }
        double seconds = 0.0;
        const std::string& cmd = step.words[0];
        if ((cmd == "wait" && !Seconds(step.words[1], seconds)) ||
            (cmd == "press" && !Seconds(step.words[2], seconds)) ||
            (cmd == "type" && !Seconds(step.words[2], seconds)) ||
            (cmd == "idle" && step.words.size() == 2 && !Seconds(step.words[1], seconds))) {
            return fileName + ":" + std::to_string(number) + ": expected seconds from 0 to 3600: " + line;
        }
        if (cmd == "drag") {
            double v = 0.0;
            bool ok = true;
            for (std::size_t i = 2; i < 4; ++i) {
                const std::string& w = step.words[i];
                auto [ptr, ec] = ParseDouble(w.data(), w.data() + w.size(), v);
                // Distances may be negative, so they get their own limit of 10000 either way
                // instead of the range in Seconds.
                ok = ok && ec == std::errc() && ptr == w.data() + w.size() && std::isfinite(v) &&
                     std::fabs(v) <= 10000.0;
            }
            if (!ok || (step.words.size() == 5 && !Seconds(step.words[4], seconds))) {
                return fileName + ":" + std::to_string(number) +
                       ": expected drag PATH DX DY [SECONDS] (design units, y up): " + line;
            }
        }
        // The lower bound also keeps the divisor in FramesFor above zero.
        if (cmd == "speed" && !(Seconds(step.words[1], seconds) && seconds >= 0.1 && seconds <= 100.0)) {
            return fileName + ":" + std::to_string(number) + ": expected a speed from 0.1 to 100: " + line;
        }
        if (cmd == "quit" && step.words.size() == 2) {
            int code = 0;
            const std::string& w = step.words[1];
            // Parsed as an integer, so "1.5" is refused even though RunStep later reads the code
            // through Number.
            auto [ptr, ec] = std::from_chars(w.data(), w.data() + w.size(), code);
            if (ec != std::errc() || ptr != w.data() + w.size() || code < 0 || code > 255) {
                return fileName + ":" + std::to_string(number) +
                       ": expected an exit code from 0 to 255: " + line;
            }
        }
        if ((cmd == "screenshot" || cmd == "show") && !IsInsidePath(step.words[1])) {
            return fileName + ":" + std::to_string(number) + ": \"" + step.words[1] +
                   "\" must be a relative path without \"..\"";
        }
        steps.push_back(std::move(step));
    }
    return {};
}

ScriptRunner::ScriptRunner(App& app) : m_app(app), m_speed(app.Options().timeScale) {}

// Rounds to the nearest frame: 2 s is 120 frames at speed 1 and 30 at speed 4, while a time under
// half a frame gives none. The speed must be above zero.
int ScriptRunner::FramesFor(double seconds) const {
    return static_cast<int>(std::lround(seconds / (FRAME_SECONDS * m_speed)));
}

std::string ScriptRunner::RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return "script " + file.string() + ": cannot be read";
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<Step> steps;
    if (std::string error = Parse(text.str(), file.string(), steps); !error.empty()) {
        return "script " + error;
    }
    // A first frame, so the screen the game opened is laid out and drawn.
    Frames(1);
    for (const Step& step : steps) {
        // A quit step, or the app quitting for another reason, ends the script here without an
        // error; the steps left are not played.
        if (m_app.Quitting()) {
            break;
        }
        std::string error;
        try {
            error = RunStep(step);
        } catch (const std::exception& e) {
            // An exception from a step becomes its error text, so it is reported with the script's
            // line like other failures.
            error = e.what();
        }
        if (!error.empty()) {
            return "script " + file.string() + ":" + std::to_string(step.line) + ": step \"" + step.text +
                   "\" failed: " + error;
        }
    }
    return {};
}

// The clock moves before the frame is drawn, so the frame shows the new time. Without a script
// clock the frames still run but nothing is advanced here. Quitting cuts the count short.
void ScriptRunner::Frames(int count) {
    for (int i = 0; i < count && !m_app.Quitting(); ++i) {
        if (ManualClock* clock = m_app.ScriptClock()) {
            clock->Advance(FRAME_SECONDS * m_speed);
        }
        m_app.Frame(false);
    }
}

std::string ScriptRunner::RunStep(const Step& step) {
    const std::string& cmd = step.words[0];
    UiStage& stage = m_app.Stage();
    auto frames = [this](double seconds) {
        return FramesFor(seconds);
    };
    if (cmd == "tap" || cmd == "press" || cmd == "drag") {
        // A script taps as a player who looks before tapping again: never inside the moment in
        // which a double tap's second press is held.
        while (stage.HoldsPresses() && !m_app.Quitting()) {
            Frames(1);
        }
    }
    if (cmd == "show") {
        auto loader = LayoutLoader::Create();
        const std::filesystem::path styles = m_app.ContentFolder() / "screens" / "styles.json";
        std::error_code ec;
        // The styles are optional: when the file is absent, or cannot be looked up, the loader
        // made without them is used.
        if (std::filesystem::exists(styles, ec)) {
            loader = LayoutLoader::Create(UiStyles::Load(styles));
        }
        Layout layout = loader->Load(m_app.ContentFolder() / step.words[1]);
        if (!layout.Root()) {
            return "the layout has no root node";
        }
        m_app.SetScreen(layout.TakeRoot());
        Frames(1);
    } else if (cmd == "tap") {
        if (std::string error = stage.Tap(step.words[1]); !error.empty()) {
            return error;
        }
        Frames(1);
    } else if (cmd == "press") {
        if (std::string error = stage.Press(step.words[1]); !error.empty()) {
            return error;
        }
        // The pointer stays down for these frames: 0.8 s at speed 1 is 48 of them. With 0 s the
        // release follows the press with no frame between.
        Frames(frames(Number(step.words[2])));
        stage.ReleasePointer();
        Frames(1);
    } else if (cmd == "drag") {
        double dx = 0.0, dy = 0.0;
        ParseDouble(step.words[2].data(), step.words[2].data() + step.words[2].size(), dx);
        ParseDouble(step.words[3].data(), step.words[3].data() + step.words[3].size(), dy);
        const double seconds = step.words.size() == 5 ? Number(step.words[4]) : 0.3;
        // Drag gets the duration as a frame count, 24 for 0.4 s at speed 1, and a callback that
        // runs one frame.
        if (std::string error =
                stage.Drag(step.words[1], Vec2(static_cast<float>(dx), static_cast<float>(dy)),
                           frames(seconds), [this] { Frames(1); });
            !error.empty()) {
            return error;
        }
        Frames(1);
    } else if (cmd == "back") {
        stage.BackPressed.Raise();
        Frames(1);
    } else if (cmd == "wait") {
        Frames(frames(Number(step.words[1])));
    } else if (cmd == "idle") {
        const double limit = step.words.size() == 2 ? Number(step.words[1]) : 60.0;
        // The limit is game time turned into frames, not real time: the default 60 s is 3600
        // frames at speed 1.
        int left = frames(limit);
        while (stage.IsAnimating() && left-- > 0 && !m_app.Quitting()) {
            Frames(1);
        }
        if (stage.IsAnimating()) {
            return "still animating after " + (step.words.size() == 2 ? step.words[1] : std::string("60")) +
                   " s";
        }
    } else if (cmd == "expect") {
        // No frame runs in this step, so it reads the screen as the previous step left it.
        Node* node = stage.FindNode(step.words[1]);
        if (!node) {
            return "no node \"" + step.words[1] + "\" on the screen";
        }
        // The node's own label comes first; its children are searched only if it has none, so a
        // script can name a button and check its caption.
        Label* label = node->Get<Label>();
        if (!label) {
            label = node->GetInChildren<Label>(true);
        }
        if (!label) {
            return "node \"" + node->Path() + "\" shows no text";
        }
        // With no text given, the label is expected to be empty.
        const std::string expected = step.words.size() == 3 ? step.words[2] : std::string();
        if (label->PlainText() != expected) {
            return "node \"" + node->Path() + "\" shows \"" + label->PlainText() + "\", not \"" + expected +
                   "\"";
        }
    } else if (cmd == "punch") {
        Node* node = stage.FindNode(step.words[1]);
        if (!node) {
            return "no node \"" + step.words[1] + "\" on the screen";
        }
        PunchScale(stage.Animator(), node->Rect(), {0.25f, 0.25f}, 0.6);
        // One frame is run here; a following wait or idle gives the rest of the effect its time.
        Frames(1);
    } else if (cmd == "type") {
        Node* node = stage.FindNode(step.words[1]);
        // Unlike expect, this needs the label on the named node itself and does not look in its
        // children.
        Label* label = node ? node->Get<Label>() : nullptr;
        if (!label) {
            return "no label \"" + step.words[1] + "\" on the screen";
        }
        TypeText(stage.Animator(), *label, label->Text(), Number(step.words[2]));
        Frames(1);
    } else if (cmd == "screenshot") {
        // The text Screenshot returns becomes the step's result, so any text in it fails the
        // script.
        return m_app.Screenshot(step.words[1]);
    } else if (cmd == "speed") {
        // Replaces the speed taken from the options for all later steps; it does not multiply it.
        m_speed = Number(step.words[1]);
    } else if (cmd == "quit") {
        m_app.Quit(step.words.size() == 2 ? static_cast<int>(Number(step.words[1])) : 0);
    }
    return {};
}

} // namespace turf
