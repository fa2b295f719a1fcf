#include "app/ScreensCheck.h"

#include "app/TurfGame.h"
#include "content/ContentLoader.h"
#include "content/ContentProblems.h"
#include "game/IMusicTrackFactory.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ManualClock.h"
#include "platform/app/Log.h"
#include "platform/ui/Node.h"
#include "shell/IAudioVolumes.h"

#include <cstdlib>
#include <string>
#include <system_error>
#include <vector>

namespace turf {

namespace {

// The check plays no sound.
class SilentSound : public IMusicTrackFactory, public IAudioVolumes {
public:
    class Track : public IMusicTrack {
    public:
        void Start() override {}
        void Stop() override {}
        bool IsPlaying() const override { return false; }
        void SetParameter(const std::string&, float) override {}
    };
    std::unique_ptr<IMusicTrack> CreateTrack(const std::string&) override {
        return std::make_unique<Track>();
    }
    void SetGroupVolume(const std::string&, float) override {}
};

// A fresh folder for the preferences the options write while they are built; removed afterwards.
class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "turf-check-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_path = pattern;
        }
    }
    ~ScratchFolder() {
        std::error_code ignored;
        if (!m_path.empty()) {
            std::filesystem::remove_all(m_path, ignored);
        }
    }
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

void CheckPictureFiles(const std::filesystem::path& folder, const LoadedContent& content,
                       ContentProblems& problems) {
    const std::filesystem::path art = folder / "art";
    std::error_code error;
    bool built = false;
    for (std::filesystem::recursive_directory_iterator it(art, error), end; !error && it != end;
         it.increment(error)) {
        if (it->path().extension() == ".png") {
            built = true;
            break;
        }
    }
    if (!built) {
        return; // the source content: its pictures are drawn when the game is built
    }
    for (const auto& picture : content.pictures) {
        const std::filesystem::path file = art / (picture.name + ".png");
        if (!std::filesystem::is_regular_file(file, error)) {
            problems.Add((art / "assets.json").string(), "/" + picture.name,
                         "no picture file art/" + picture.name +
                             ".png: the game would draw a magenta square");
        }
    }
}

} // namespace

void CheckScreens(const std::filesystem::path& contentFolder, ContentProblems& problems) {
    ContentLoadResult loaded = LoadContent(contentFolder);
    if (!loaded.Ok() || !loaded.content) {
        return; // the content check has said why; the screens cannot be built on it
    }
    CheckPictureFiles(contentFolder, *loaded.content, problems);

    ScratchFolder data;
    if (data.Path().empty()) {
        problems.Add((contentFolder / "screens").string(), "/", "no scratch folder to build the screens in");
        return;
    }
    Node root("Root");
    root.Rect().SetSizeDelta({1080.0f, 1920.0f});
    ManualClock clock;
    Animator animator(clock);
    SilentSound sound;
    std::vector<std::string> logged;
    Log::Sink previous = Log::SetSink([&](std::string_view line) { logged.emplace_back(line); });
    try {
        TurfGame::Host host{root, animator, contentFolder, data.Path(), "en", {}, "1"};
        host.sounds = &sound;
        host.volumes = &sound;
        TurfGame game(std::move(host));
    } catch (const std::exception& failure) {
        problems.Add((contentFolder / "screens").string(), "/", failure.what());
    }
    Log::SetSink(previous);
    for (const std::string& line : logged) {
        // What building the screens wrote to the log is a fault of the content (a caption without
        // its text), except the content's own unfinished pictures, which the content check reports.
        if (line.find("no text") != std::string::npos) {
            problems.Add((contentFolder / "screens").string(), "/", line);
        }
    }
}

} // namespace turf
