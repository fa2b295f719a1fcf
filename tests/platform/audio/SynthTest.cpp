// The synthesiser that renders the game's sounds at build time, driven through its command line as the
// build drives it: broken scores stop it with the file and the line, and a render is reproducible.

#include "platform/audio/AudioBank.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const fs::path kSynth = fs::path(TURF_BINARY_DIR) / "tools" / "synth" / "turf_synth";
const char* kPatches = "patch keys piano\npatch kit drums brushes=1\npatch horn horn mute=1\n";

class SynthTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!fs::exists(kSynth)) {
            GTEST_SKIP() << "turf_synth is not built in " << TURF_BINARY_DIR;
        }
        // Named after the test and the process: other builds on the machine run the same tests at once.
        m_folder = fs::temp_directory_path() /
                   ("turf_synth_test_" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
                    std::to_string(::getpid()));
        fs::remove_all(m_folder);
        fs::create_directories(m_folder / "out");
        Write("patches.txt", kPatches);
    }
    void TearDown() override { fs::remove_all(m_folder); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(m_folder / name) << text;
    }

    // Runs the synthesiser on one score; gives its exit status and what it wrote to stderr.
    int Render(const std::string& score, const std::string& out, std::string& errors) const {
        Write("piece.score", score);
        const fs::path log = m_folder / "errors.txt";
        const std::string command = "'" + kSynth.string() + "' --patches '" +
                                    (m_folder / "patches.txt").string() + "' --out '" +
                                    (m_folder / out).string() + "' '" + (m_folder / "piece.score").string() +
                                    "' 2>'" + log.string() + "'";
        const int status = std::system(command.c_str());
        std::ifstream in(log);
        errors.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }

    std::vector<char> Bytes(const std::string& file) const {
        std::ifstream in(m_folder / file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // The left and right channels of a rendered Ogg Vorbis file, decoded as the game decodes it.
    std::pair<std::vector<float>, std::vector<float>> Decode(const std::string& file) const {
        std::string error;
        const auto clip = turf::AudioClip::LoadOgg((m_folder / file).string(), error);
        EXPECT_TRUE(clip) << error;
        if (!clip) {
            return {};
        }
        EXPECT_EQ(clip->SampleRate(), 44100);
        EXPECT_EQ(clip->Channels(), 2);
        std::vector<float> left(static_cast<std::size_t>(clip->Frames())), right(left.size());
        turf::AudioStream stream(clip);
        EXPECT_EQ(stream.Read(0, false, left.data(), right.data(), static_cast<int>(left.size())),
                  static_cast<int>(left.size()));
        return {left, right};
    }

    static std::vector<short> Samples(const std::vector<char>& wav) {
        std::vector<short> samples;
        for (std::size_t i = 44; i + 1 < wav.size(); i += 2) {
            samples.push_back(static_cast<short>((wav[i] & 0xFF) | (wav[i + 1] << 8)));
        }
        return samples;
    }

    fs::path m_folder;
};

TEST_F(SynthTest, BrokenScoresNameTheLineAndWriteNothing) {
    struct Case {
        const char* score;
        const char* message;
    };
    const Case cases[] = {
        {"tempo 90\npart lead patch=horn\nnotes lead\n| C4:1 D4:1 |\nstem s lead\n",
         "piece.score:4: a bar of \"lead\" lasts 2 beats, not 4"},
        {"chords\n| Cm13b5 |\npart k patch=keys play=ballad\nstem s k\n",
         "piece.score:2: unknown chord quality \"m13b5\""},
        {"part lead patch=kazoo\n", "piece.score:1: no patch \"kazoo\" in the patch file"},
        {"part lead patch=horn\nnotes lead\n| H4:4 |\nstem s lead\n", "piece.score:3: \"H4\" is not a pitch"},
        {"chords\n| C |\npart k patch=keys play=bossa\nstem s k\n", "piece.score:3: unknown style \"bossa\""},
        {"part lead patch=horn\nnotes lead\n| C4:4 |\nstem s lead drums\n",
         "names \"drums\", which is no part"},
        {"part d patch=kit\nnotes d\n| cowbell:4 |\nstem s d\n", "\"cowbell\" is no drum"},
        {"tempo fast\n", "piece.score:1: \"fast\" is not a number"},
        {"part lead patch=horn\nnotes lead\n| C4:4 |\nstem ../escape lead\n",
         "a stem name is lower-case letters"},
        {"bars 4\npart lead patch=horn\nnotes lead\n| C4:4 |\nstem s lead bars=3\n",
         "piece.score:5: stem \"s\" of 3 bars does not fit the score a whole number of times"},
        {"part k patch=keys\nsection A\nchords\n| C |\nstem s k\n",
         "piece.score:2: the score has sections but no form to play them in"},
        {"part k patch=keys\nsection A\nchords\n| C |\nform A B\nstem s k\n",
         "piece.score:5: the form names \"B\", which is no section"},
        {"part k patch=keys\nsection A\ntacet lead\n", "piece.score:3: tacet names \"lead\""},
        {"part k patch=keys\nsection A from Z\n", "piece.score:2: section \"Z\" to start from is not"},
        {"part k patch=keys\nchords\n| C |\nstem a k\nstem b = a\n",
         "piece.score:5: stem \"b\" = needs two or more stems to sum"},
        {"part k patch=keys\nchords\n| C |\nstem a k\nstem b = a c\n",
         "piece.score:5: stem \"b\" sums \"c\", which is no whole-length stem"},
    };
    for (const auto& [score, message] : cases) {
        std::string errors;
        EXPECT_NE(Render(score, "out", errors), 0) << score;
        EXPECT_NE(errors.find(message), std::string::npos) << "got: " << errors << "wanted: " << message;
    }
    EXPECT_TRUE(fs::is_empty(m_folder / "out"));
}

// A piece in sections: the form lays them end to end, a section taken from another keeps its notes, and
// a part that sits a section out plays nothing there, arranged notes included.
TEST_F(SynthTest, TheFormLaysOutSectionsAndTacetPartsRest) {
    const std::string score = "part lead patch=horn\npart k patch=keys play=sparse\n"
                              "section A\nchords\n| C |\nnotes lead\n| E4:2 G4:2 |\n"
                              "section B from A\ntacet lead\n"
                              "section C from A\nchords\n| F | G |\nnotes lead\n| A4:4 | B4:4 |\n"
                              "form A B C A\nstem s lead k\n";
    Write("piece.score", score);
    auto print = [&](const std::string& part) {
        const fs::path listing = m_folder / "listing.txt";
        const std::string command = "'" + kSynth.string() + "' --patches '" +
                                    (m_folder / "patches.txt").string() + "' --print " + part + " '" +
                                    (m_folder / "piece.score").string() + "' >'" + listing.string() + "'";
        EXPECT_EQ(std::system(command.c_str()), 0);
        std::ifstream in(listing);
        std::vector<double> beats;
        for (std::string line; std::getline(in, line);) {
            beats.push_back(std::stod(line.substr(line.find("beat") + 4)));
        }
        return beats;
    };
    // A at 0, B (the lead sits it out) at 4, C at 8 (two bars of its own), A again at 16.
    EXPECT_EQ(print("lead"), (std::vector<double>{0, 2, 8, 12, 16, 18}));
    // The arranged piano strikes at every chord of the form: C, C, F, G, C.
    std::vector<double> strikes = print("k");
    strikes.erase(
        std::unique(strikes.begin(), strikes.end(), [](double a, double b) { return std::abs(a - b) < 0.1; }),
        strikes.end());
    ASSERT_EQ(strikes.size(), 5U);
    EXPECT_NEAR(strikes[1], 4.0, 0.1);
    EXPECT_NEAR(strikes[3], 12.0, 0.1);
}

TEST_F(SynthTest, RendersTheSameBytesEveryTime) {
    const std::string score = "tempo 120\nswing 0.66\nchords\n| Dm7 G7 | Cmaj7 |\n"
                              "part k patch=keys play=charleston\npart d patch=kit play=brushes\n"
                              "part lead patch=horn pan=-0.7  # a sharp is not a comment: F#4\n"
                              "notes lead\n| F#4:0.5 A4:0.5 C5:1 B4:2 | E5!:3 r:1 |\nstem s k d lead\n";
    fs::create_directories(m_folder / "again");
    std::string errors;
    ASSERT_EQ(Render(score, "out", errors), 0) << errors;
    ASSERT_EQ(Render(score, "again", errors), 0) << errors;
    const auto first = Bytes("out/s.ogg");
    ASSERT_GT(first.size(), 4U);
    EXPECT_EQ(std::string(first.data(), 4), "OggS");
    EXPECT_EQ(first, Bytes("again/s.ogg"));

    // Stereo at 44.1 kHz, exactly the two bars long: a loop's tail is folded into its start. The horn
    // stands to the left, so the two sides differ.
    const auto [left, right] = Decode("out/s.ogg");
    ASSERT_EQ(left.size(), 44100U * 4);
    double leftEnergy = 0.0, rightEnergy = 0.0;
    for (std::size_t i = 0; i < left.size(); ++i) {
        leftEnergy += left[i] * left[i];
        rightEnergy += right[i] * right[i];
    }
    EXPECT_GT(leftEnergy, rightEnergy * 1.2);
}

TEST_F(SynthTest, ALoopRingsOnAcrossItsSeamAndAOneShotEndsAtSilence) {
    // A chord struck on the last beat rings into the start of the loop, where nothing else plays.
    const std::string loop = "tempo 60\npart k patch=keys\nnotes k\n| r:3 [C4 E4 G4]:1 |\nstem s k\n";
    std::string errors;
    ASSERT_EQ(Render(loop, "out", errors), 0) << errors;
    const auto [left, right] = Decode("out/s.ogg");
    ASSERT_EQ(left.size(), 44100U * 4);
    float loudest = 0.0F;
    for (std::size_t i = 0; i < 4410; ++i) { // the first 0.1 s
        loudest = std::max(loudest, std::abs(left[i]));
    }
    EXPECT_GT(loudest, 0.01F);

    const std::string once =
        "tempo 60\nmeter 1\nloop no\ntail 4\nreverb 0\npart d patch=kit\nnotes d\n| tap:1 |\nstem s d\n";
    ASSERT_EQ(Render(once, "out", errors), 0) << errors;
    const auto wav = Bytes("out/s.wav");
    ASSERT_GT(wav.size(), 44U);
    EXPECT_EQ(std::string(wav.data(), 4), "RIFF");
    EXPECT_EQ(wav[22], 2);  // stereo
    EXPECT_EQ(wav[34], 16); // bits
    const auto samples = Samples(wav);
    EXPECT_LT(samples.size(), 2U * 44100); // far shorter than the beat and the tail
    EXPECT_EQ(samples.back(), 0);          // and faded to nothing
}

// The game plays rendered music from its encoded form, decoding as it goes: what it mixes is the decoded
// sound frame for frame, on both sides, round the loop's seam, for a layer that joins late and after a
// restart.
TEST_F(SynthTest, TheMixerStreamsARenderedLoopFrameForFrame) {
    const std::string score = "tempo 120\nchords\n| Dm7 | G7 |\npart k patch=keys play=arp pan=0.8\n"
                              "part lead patch=horn pan=-0.8\nnotes lead\n| A4:2 F4:2 | B4:4 |\n"
                              "stem low k\nstem high lead\n";
    std::string errors;
    ASSERT_EQ(Render(score, "out", errors), 0) << errors;
    const auto [lowLeft, lowRight] = Decode("out/low.ogg");
    const auto [highLeft, highRight] = Decode("out/high.ogg");
    ASSERT_EQ(lowLeft.size(), 44100U * 4);

    const char* bank = R"({ "groups": ["vca:/Music"], "events": { "Piece": { "group": "vca:/Music",
        "loop": true, "crossfade": 0.0,
        "parameters": { "Intensity": { "min": 0, "max": 1, "initial": 0 } },
        "layers": [ { "source": "low" }, { "source": "high", "when": { "Intensity": [1, 1] } } ] } } })";
    const fs::path folder = m_folder / "out";
    turf::AudioMixer mixer(
        turf::AudioBank::Parse(bank, "bank.json"),
        [&](const std::string& source) {
            std::string error;
            return turf::AudioClip::LoadRendered(folder.string(), source, error);
        },
        44100);
    const auto id = mixer.CreateInstance(0);
    mixer.Start(id);
    const std::size_t frames = lowLeft.size();
    std::vector<float> out(2 * (frames + 44100));
    const std::size_t joined = 44100; // the second layer comes in after a second
    mixer.Mix(out.data(), static_cast<int>(joined));
    mixer.SetParameter(id, "Intensity", 1.0F);
    mixer.Mix(out.data() + 2 * joined, static_cast<int>(frames + 44100 - joined));

    double worst = 0.0;
    for (std::size_t i = 441; i < frames + 44100; ++i) { // past the start's short rise
        const std::size_t at = i % frames;
        const float high = i >= joined ? 1.0F : 0.0F;
        worst =
            std::max(worst, static_cast<double>(std::abs(out[2 * i] - lowLeft[at] - high * highLeft[at])));
        worst = std::max(worst,
                         static_cast<double>(std::abs(out[2 * i + 1] - lowRight[at] - high * highRight[at])));
    }
    EXPECT_LT(worst, 1e-5);

    // A restart plays the piece from its beginning again, the old sound vanishing beneath it.
    mixer.Start(id);
    std::vector<float> again(2 * 44100);
    mixer.Mix(again.data(), 44100);
    EXPECT_NEAR(again[2 * 22050], lowLeft[22050] + highLeft[22050], 1e-5);
    EXPECT_NEAR(again[2 * 22050 + 1], lowRight[22050] + highRight[22050], 1e-5);
}

// A stem summing others is their sum, sample for sample before encoding: decoded, it is the sum of
// theirs to within what the encoding leaves out.
TEST_F(SynthTest, ASumOfStemsSoundsAsTheyDoTogether) {
    const std::string score =
        "tempo 120\nchords\n| Dm7 | G7 |\npart k patch=keys play=arp pan=0.6\n"
        "part p patch=keys play=pad pan=-0.4\nstem low p gain=0.8\nstem high k gain=0.5\n"
        "stem both = low high\n";
    std::string errors;
    ASSERT_EQ(Render(score, "out", errors), 0) << errors;
    const auto [lowLeft, lowRight] = Decode("out/low.ogg");
    const auto [highLeft, highRight] = Decode("out/high.ogg");
    const auto [bothLeft, bothRight] = Decode("out/both.ogg");
    ASSERT_EQ(bothLeft.size(), lowLeft.size());
    double signal = 0.0;
    double difference = 0.0;
    for (std::size_t i = 0; i < bothLeft.size(); ++i) {
        const double together = static_cast<double>(lowLeft[i]) + highLeft[i];
        signal += together * together;
        difference += (bothLeft[i] - together) * (bothLeft[i] - together);
    }
    ASSERT_GT(signal, 0.0);
    EXPECT_LT(std::sqrt(difference / signal), 0.1) << "the sum is more than 20 dB off the stems together";
}

// The stream decodes ahead of what is asked and hands the frames out over later reads: wherever a
// read starts (on from the last, inside what it decoded already, back to an earlier frame, far ahead,
// round the seam of a loop, past the end of a one-shot), and wherever its decodes end, it gives the
// frames of one whole decode.
TEST_F(SynthTest, AStreamReadAnywhereGivesTheFramesOfAWholeDecode) {
    const std::string score =
        "tempo 120\nchords\n| Dm7 | G7 |\npart k patch=keys play=arp pan=0.6\nstem s k\n";
    std::string errors;
    ASSERT_EQ(Render(score, "out", errors), 0) << errors;
    const auto [left, right] = Decode("out/s.ogg");
    const auto total = static_cast<std::int64_t>(left.size());
    ASSERT_GT(total, 3 * turf::AudioStream::READ_AHEAD);

    std::string error;
    const auto clip = turf::AudioClip::LoadOgg((m_folder / "out/s.ogg").string(), error);
    ASSERT_TRUE(clip) << error;
    struct Read {
        std::int64_t position;
        int frames;
        bool loop;
        int expected; // frames given
    };
    const int ahead = turf::AudioStream::READ_AHEAD;
    const std::vector<Read> reads = {
        {0, 1024, true, 1024},              // the start
        {1024, 1024, true, 1024},           // on from there, out of what was decoded ahead
        {512, 700, true, 700},              // back inside it
        {ahead - 100, 300, true, 300},      // across the end of what was decoded ahead
        {100, 50, true, 50},                // back before it (a restart)
        {2 * ahead + 17, 1024, true, 1024}, // far ahead (a layer joining late)
        {total - 300, 1000, true, 1000},    // round the seam of a loop
        {total + 5, 64, true, 64},          // a position past the end, as a loop counts on
        {total - 300, 1000, false, 300},    // a one-shot ends with its sound
        {total, 10, false, 0},              // and gives nothing after
        {3, 3 * ahead, true, 3 * ahead},    // more than is decoded at once
    };
    // Decodes ending on other frames (the phases the layers of a piece are given) change no frame.
    for (const int phase : {0, ahead / 8, ahead - 1}) {
        turf::AudioStream stream(clip, phase);
        for (const Read& read : reads) {
            SCOPED_TRACE("phase " + std::to_string(phase));
            std::vector<float> l(static_cast<std::size_t>(read.frames), 9.0F), r(l.size(), 9.0F);
            ASSERT_EQ(stream.Read(read.position, read.loop, l.data(), r.data(), read.frames), read.expected)
                << "from " << read.position;
            for (int i = 0; i < read.expected; ++i) {
                const auto at = static_cast<std::size_t>((read.position + i) % total);
                ASSERT_EQ(l[static_cast<std::size_t>(i)], left[at])
                    << "from " << read.position << ", frame " << i;
                ASSERT_EQ(r[static_cast<std::size_t>(i)], right[at])
                    << "from " << read.position << ", frame " << i;
            }
            for (int i = read.expected; i < read.frames; ++i) {
                ASSERT_EQ(l[static_cast<std::size_t>(i)], 9.0F)
                    << "frames past a one-shot's end are left alone";
            }
        }
    }
}

} // namespace
