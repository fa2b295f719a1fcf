/*
 * Loads rendered sounds into clips and decodes the encoded ones piece by piece. A WAV ends up as
 * 16-bit samples, while an Ogg Vorbis file is opened once to check it and read its rate, channels
 * and length, and is then kept as bytes. An AudioStream opens a decoder of its own over those
 * shared bytes, so several streams can play one clip at different places. Read hands out frames
 * from a buffer and has DecodeAhead refill it when the frame it wants is not there. A stream takes
 * no lock, so two threads must not read one at the same time.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vorbis/vorbisfile.h>

namespace turf {
namespace {

// Lets the Vorbis decoder read an encoded stream held in memory.
struct MemoryReader {
    // The bytes are borrowed: whoever sets up the reader keeps them alive and in place. The place
    // `at` stays within 0 and size, which Read relies on.
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t at = 0;

    static std::size_t Read(void* to, std::size_t size, std::size_t count, void* source) {
        auto& reader = *static_cast<MemoryReader*>(source);
        const std::size_t wanted = size * count;
        // Seek refuses places past the end, so this subtraction cannot wrap around. At the end it
        // gives 0, which the decoder takes as end of file.
        const std::size_t given = std::min(wanted, reader.size - reader.at);
        std::memcpy(to, reader.data + reader.at, given);
        reader.at += given;
        return size == 0 ? 0 : given / size;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
        auto& reader = *static_cast<MemoryReader*>(source);
        ogg_int64_t base = 0;
        if (whence == SEEK_CUR) {
            base = static_cast<ogg_int64_t>(reader.at);
        } else if (whence == SEEK_END) {
            base = static_cast<ogg_int64_t>(reader.size);
        }
        const ogg_int64_t target = base + offset;
        // The end itself is a valid target, because vorbisfile seeks there and asks Tell for the
        // length of the stream. A refused seek leaves the place as it was.
        if (target < 0 || target > static_cast<ogg_int64_t>(reader.size)) {
            return -1;
        }
        reader.at = static_cast<std::size_t>(target);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->at); }
};

// There is no close callback, since the bytes belong to the clip or the caller and ov_clear has
// nothing to close.
constexpr ov_callbacks kMemoryCallbacks = {&MemoryReader::Read, &MemoryReader::Seek, nullptr,
                                           &MemoryReader::Tell};

} // namespace

// The open file keeps the address of the reader, so a Decoder must not move once opened; the
// stream holds it on the heap for that. Only a successful open is paired with ov_clear.
struct AudioStream::Decoder {
    MemoryReader reader;
    OggVorbis_File file{};
    bool open = false;
    ~Decoder() {
        if (open) {
            ov_clear(&file);
        }
    }
};

AudioClip::AudioClip(int sampleRate, std::vector<std::int16_t> samples, int channels)
    : m_sampleRate(sampleRate > 0 ? sampleRate : 1), m_channels(channels == 2 ? 2 : 1),
      m_samples(std::move(samples)) {
    // Uses the corrected channel count. A stray half frame is dropped: five stereo samples make
    // two frames.
    m_frames = static_cast<std::int64_t>(m_samples.size()) / m_channels;
}

std::shared_ptr<const AudioClip> AudioClip::LoadWav(const std::string& path, std::string& error) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        error = path + ": " + SDL_GetError();
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip;
    if (spec.format != AUDIO_S16LSB || (spec.channels != 1 && spec.channels != 2) || spec.freq <= 0) {
        error = path + ": expected mono or stereo 16-bit PCM";
    } else {
        // The length is in bytes, two to a sample.
        std::vector<std::int16_t> samples(length / 2);
        for (std::size_t i = 0; i < samples.size(); ++i) {
            // WAV data is little-endian whatever the machine.
            samples[i] = static_cast<std::int16_t>(buffer[2 * i] | (buffer[2 * i + 1] << 8));
        }
        clip = std::make_shared<AudioClip>(spec.freq, std::move(samples), spec.channels);
    }
    // Both the good and the refused format come through here, so SDL's buffer is freed either way.
    SDL_FreeWAV(buffer);
    return clip;
}

std::shared_ptr<const AudioClip> AudioClip::LoadOgg(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read";
        return nullptr;
    }
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return FromOgg(std::move(bytes), path, error);
}

std::shared_ptr<const AudioClip> AudioClip::LoadRendered(const std::string& folder, const std::string& source,
                                                         std::string& error) {
    const std::string stem = folder + "/" + source;
    std::error_code ignored;
    // With the error code a failed check does not throw but counts as no such file. An .ogg that
    // exists but is broken reports its error and does not fall back to the WAV.
    if (std::filesystem::exists(stem + ".ogg", ignored)) {
        return LoadOgg(stem + ".ogg", error);
    }
    return LoadWav(stem + ".wav", error);
}

// Opens the stream just to check it. The bytes move into the clip last, after ov_clear, because
// the reader points into them until then.
std::shared_ptr<const AudioClip> AudioClip::FromOgg(std::vector<std::uint8_t> bytes, const std::string& name,
                                                    std::string& error) {
    MemoryReader reader{bytes.data(), bytes.size(), 0};
    OggVorbis_File file{};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kMemoryCallbacks) != 0) {
        error = name + ": not an Ogg Vorbis stream";
        return nullptr;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    std::shared_ptr<AudioClip> clip;
    // A negative frame count is vorbisfile's error value. Several chained streams are refused
    // because rate and channels could change between them, while a clip holds one value of each.
    if (info == nullptr || (info->channels != 1 && info->channels != 2) || info->rate <= 0 || frames <= 0 ||
        ov_streams(&file) != 1) {
        error = name + ": expected one mono or stereo Vorbis stream with sound in it";
    } else {
        // The default constructor is private, so std::make_shared could not call it.
        clip.reset(new AudioClip());
        clip->m_sampleRate = static_cast<int>(info->rate);
        clip->m_channels = info->channels;
        clip->m_frames = frames;
    }
    ov_clear(&file);
    if (clip) {
        clip->m_encoded = std::move(bytes);
    }
    return clip;
}

// self must be the shared pointer that owns this clip, since the stream shares in its ownership
// while decoding. A decoded result is stereo even for a mono sound, and is shorter where the
// stream breaks off.
std::shared_ptr<const AudioClip> AudioClip::Decoded(const std::shared_ptr<const AudioClip>& self) const {
    if (!IsEncoded()) {
        return self;
    }
    AudioStream stream(self);
    std::vector<float> left(static_cast<std::size_t>(m_frames)), right(left.size());
    const int read = stream.Read(0, false, left.data(), right.data(), static_cast<int>(m_frames));
    std::vector<std::int16_t> samples(2 * static_cast<std::size_t>(read));
    for (std::size_t i = 0; i < static_cast<std::size_t>(read); ++i) {
        // Vorbis output can overshoot full scale, and without the clamp 1.2 would become 39320,
        // too large for 16 bits.
        samples[2 * i] = static_cast<std::int16_t>(std::clamp(left[i], -1.0F, 1.0F) * 32767.0F);
        samples[2 * i + 1] = static_cast<std::int16_t>(std::clamp(right[i], -1.0F, 1.0F) * 32767.0F);
    }
    return std::make_shared<AudioClip>(m_sampleRate, std::move(samples), 2);
}

// The remainder of a negative number is negative in C++, so adding READ_AHEAD brings any phase
// into range: -2048 becomes 14336.
AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip, int phase)
    : m_clip(std::move(clip)), m_phase(((phase % READ_AHEAD) + READ_AHEAD) % READ_AHEAD) {
    if (!m_clip || !m_clip->IsEncoded()) {
        return;
    }
    m_decoder = std::make_unique<Decoder>();
    m_decoder->reader = {m_clip->Encoded().data(), m_clip->Encoded().size(), 0};
    m_decoder->open =
        ov_open_callbacks(&m_decoder->reader, &m_decoder->file, nullptr, 0, kMemoryCallbacks) == 0;
    // A freshly opened decoder stands at frame 0, so a read from the start needs no seek.
    m_position = m_decoder->open ? 0 : -1;
    if (m_decoder->open) {
        m_aheadLeft.resize(READ_AHEAD);
        m_aheadRight.resize(READ_AHEAD);
    }
}

// Defined here because Decoder is an incomplete type in the header.
AudioStream::~AudioStream() = default;

int AudioStream::Read(std::int64_t position, bool loop, float* left, float* right, int frames) {
    if (!m_decoder || !m_decoder->open) {
        return 0;
    }
    const std::int64_t total = m_clip->Frames();
    int written = 0;
    while (written < frames) {
        if (position >= total) {
            if (!loop) {
                break;
            }
            // Assumes a length above zero, which FromOgg guarantees for encoded clips. With 100
            // frames left before the end, a looping read of 512 takes those 100 and then 412 from
            // the start.
            position %= total;
        }
        const bool atHand = position >= m_aheadFrom && position < m_aheadFrom + m_aheadCount;
        if (!atHand && !DecodeAhead(position)) {
            break;
        }
        const auto offset = static_cast<std::size_t>(position - m_aheadFrom);
        const int run = static_cast<int>(std::min<std::int64_t>(frames - written, m_aheadCount - offset));
        std::memcpy(left + written, m_aheadLeft.data() + offset,
                    static_cast<std::size_t>(run) * sizeof(float));
        std::memcpy(right + written, m_aheadRight.data() + offset,
                    static_cast<std::size_t>(run) * sizeof(float));
        written += run;
        position += run;
    }
    return written;
}

// Replaces the buffer with frames from position on. For example, with phase 0 a read at 5000
// decodes 2048 frames five times, up to 15240, then 1144 to reach 16384, and from there 16384 at a
// time.
bool AudioStream::DecodeAhead(std::int64_t position) {
    const std::int64_t total = m_clip->Frames();
    const bool stereo = m_clip->Channels() == 2;
    // From a frame a decode ends on (phase + k * READ_AHEAD), READ_AHEAD frames on to the next one.
    // From elsewhere (a layer joining, a loop come round) a device buffer at a time until that frame:
    // layers joining together then share their first decodes out over several buffers instead of
    // making one buffer pay for them all.
    const std::int64_t intoRun = ((position - m_phase) % READ_AHEAD + READ_AHEAD) % READ_AHEAD;
    const std::int64_t run =
        intoRun == 0 ? READ_AHEAD : std::min<std::int64_t>(READ_AHEAD - intoRun, CATCH_UP);
    const int wanted = static_cast<int>(std::min<std::int64_t>(run, total - position));
    // The old frames are given up first, so a decode that fails leaves an empty buffer and not
    // stale sound.
    m_aheadFrom = position;
    m_aheadCount = 0;
    int failures = 0;
    while (m_aheadCount < wanted && failures < 2) {
        const std::int64_t at = position + m_aheadCount;
        // Seeking costs extra, so it is left out when the decoder already stands at the wanted
        // frame.
        if (at != m_position) {
            if (ov_pcm_seek(&m_decoder->file, at) != 0) {
                m_position = -1;
                break;
            }
            m_position = at;
        }
        float** pcm = nullptr;
        int section = 0;
        // May give fewer frames than asked, hence the loop. The arrays belong to the decoder and
        // hold only until its next call, so they are copied out.
        const long got = ov_read_float(&m_decoder->file, &pcm, wanted - m_aheadCount, &section);
        if (got <= 0) {
            // A hole or the end come early: start again from the frame wanted, once.
            ++failures;
            m_position = -1;
            continue;
        }
        // Only two failures in a row end the loop; progress in between earns a fresh retry.
        failures = 0;
        const auto bytes = static_cast<std::size_t>(got) * sizeof(float);
        std::memcpy(m_aheadLeft.data() + m_aheadCount, pcm[0], bytes);
        std::memcpy(m_aheadRight.data() + m_aheadCount, pcm[stereo ? 1 : 0], bytes);
        m_aheadCount += static_cast<int>(got);
        m_position += got;
    }
    // A partial run counts as success: Read hands it out and then tries again from the first frame
    // that is lacking.
    return m_aheadCount > 0;
}

} // namespace turf
