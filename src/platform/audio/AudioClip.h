#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace turf {

// One rendered sound: mono or stereo at its own rate (the mixer resamples where it must). Either 16-bit
// samples held in memory (the short interface sounds), or an Ogg Vorbis stream kept as it was encoded
// (the music), which an AudioStream decodes as it plays: two minutes of stereo music then cost about
// 1.5 MB instead of 21.
class AudioClip {
public:
    // Samples in memory, interleaved when channels is 2.
    AudioClip(int sampleRate, std::vector<std::int16_t> samples, int channels = 1);

    // Reads a mono or stereo 16-bit PCM WAV file; nullptr and a message in error when it is missing or
    // of another kind.
    static std::shared_ptr<const AudioClip> LoadWav(const std::string& path, std::string& error);
    // Reads an Ogg Vorbis file (mono or stereo) and keeps it encoded; nullptr and a message in error when
    // it is missing or no such stream.
    static std::shared_ptr<const AudioClip> LoadOgg(const std::string& path, std::string& error);
    // The rendered sound of a bank source in folder: "<source>.ogg" (music) where there is one, else
    // "<source>.wav".
    static std::shared_ptr<const AudioClip> LoadRendered(const std::string& folder, const std::string& source,
                                                         std::string& error);
    // An encoded stream in memory, checked as LoadOgg checks a file; name is for the message.
    static std::shared_ptr<const AudioClip> FromOgg(std::vector<std::uint8_t> bytes, const std::string& name,
                                                    std::string& error);

    int SampleRate() const { return m_sampleRate; }
    int Channels() const { return m_channels; }
    // Frames (a sample for each channel) in the whole sound.
    std::int64_t Frames() const { return m_frames; }
    double Seconds() const { return static_cast<double>(m_frames) / m_sampleRate; }
    bool IsEncoded() const { return !m_encoded.empty(); }
    // The samples of a sound held in memory, interleaved; empty for an encoded one.
    const std::vector<std::int16_t>& Samples() const { return m_samples; }
    // The Ogg Vorbis stream of an encoded sound; empty for one held as samples.
    const std::vector<std::uint8_t>& Encoded() const { return m_encoded; }
    // Memory the sound takes while loaded.
    std::size_t Bytes() const { return m_samples.size() * sizeof(std::int16_t) + m_encoded.size(); }
    // The whole sound decoded into samples, for the rare mixer that cannot stream it (another output
    // rate); the clip itself when it is held as samples already.
    std::shared_ptr<const AudioClip> Decoded(const std::shared_ptr<const AudioClip>& self) const;

private:
    AudioClip() = default;

    int m_sampleRate = 1;
    int m_channels = 1;
    std::int64_t m_frames = 0;
    std::vector<std::int16_t> m_samples;
    std::vector<std::uint8_t> m_encoded;
};

// Decodes an encoded clip as it plays, from any frame on: the mixer keeps one for every sounding layer
// of an encoded sound. Reading on from where it left off costs only the decoding; a read from elsewhere
// (a loop come round, a layer that joins late) seeks first. It decodes up to READ_AHEAD frames at a time
// and hands them out over the following reads: the audio thread wakes for every device buffer, and a
// decoder woken once for several buffers finds its tables still in the cache, which costs it a fraction
// of waking it for each. The long decodes run between fixed frames of the clip (every READ_AHEAD frames
// from `phase` on), so layers of one piece given different phases decode in different device buffers
// rather than all in the same one; a read from elsewhere decodes CATCH_UP frames at a time until it
// reaches one of those frames.
class AudioStream {
public:
    // Frames decoded at once: about 372 ms of sound at 44.1 kHz, eight device buffers.
    static constexpr int READ_AHEAD = 16384;
    // Frames decoded at once on the way to the first frame a decode ends on: one device buffer.
    static constexpr int CATCH_UP = 2048;

    explicit AudioStream(std::shared_ptr<const AudioClip> clip, int phase = 0);
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;
    ~AudioStream();

    // Writes frames from position on into left and right (a mono sound into both), coming round to
    // the start at the end when loop; gives the frames written, fewer than asked only where a one-shot
    // ends or the stream is damaged (the rest is left untouched).
    int Read(std::int64_t position, bool loop, float* left, float* right, int frames);

private:
    // Decodes from position on up to the next frame a decode ends on (never past the end) into the
    // frames at hand; false when the stream gives none there.
    bool DecodeAhead(std::int64_t position);

    struct Decoder;
    std::shared_ptr<const AudioClip> m_clip;
    std::unique_ptr<Decoder> m_decoder;
    int m_phase = 0;              // decodes end on the frames phase + k * READ_AHEAD
    std::int64_t m_position = -1; // the frame the decoder gives next; -1 when it must seek first
    // Frames decoded and not yet read: [m_aheadFrom, m_aheadFrom + m_aheadCount) of the clip.
    std::vector<float> m_aheadLeft;
    std::vector<float> m_aheadRight;
    std::int64_t m_aheadFrom = 0;
    int m_aheadCount = 0;
};

} // namespace turf
