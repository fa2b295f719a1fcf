/*
 * Encodes interleaved 16-bit stereo samples as an Ogg Vorbis file. Samples go in chunks through
 * the Vorbis analysis, whose packets are gathered into Ogg pages and written by Put. The output
 * goes to a temporary file that takes the final name once writing has succeeded, so a failed write
 * leaves an earlier file in place.
 */
#include "Renderer.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <fstream>

namespace synth {
namespace {

// The Ogg stream's serial number, which players use only to tell streams apart: from the name, so that
// a render never depends on the clock or a random source.
int SerialOf(const std::string& name) {
    // 32-bit FNV-1a. The cast to unsigned char gives the same hash whether char is signed or not.
    std::uint32_t hash = 2166136261U;
    for (const char c : name) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619U;
    }
    // Clearing the top bit keeps the number non-negative as an int.
    return static_cast<int>(hash & 0x7FFFFFFF);
}

void Put(std::ofstream& out, const ogg_page& page) {
    out.write(reinterpret_cast<const char*>(page.header), page.header_len);
    out.write(reinterpret_cast<const char*>(page.body), page.body_len);
}

} // namespace

bool WriteOgg(const std::string& path, const std::vector<std::int16_t>& samples, int rate, float quality,
              const std::string& name) {
    const std::string temporary = path + ".part";
    vorbis_info info;
    vorbis_info_init(&info);
    // Two channels are fixed here and relied on when samples are split below. On refusal nothing
    // but info needs clearing.
    if (vorbis_encode_init_vbr(&info, 2, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_comment_add_tag(&comment, "TITLE", name.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, SerialOf(name));

    bool written = false;
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        if (out) {
            ogg_packet identification, comments, books;
            vorbis_analysis_headerout(&dsp, &comment, &identification, &comments, &books);
            ogg_stream_packetin(&stream, &identification);
            ogg_stream_packetin(&stream, &comments);
            ogg_stream_packetin(&stream, &books);
            ogg_page page;
            // The headers stand on pages of their own, so audio starts on a fresh page.
            while (ogg_stream_flush(&stream, &page) != 0) {
                Put(out, page);
            }
            // Two samples make one frame; an odd sample at the end is ignored.
            const std::size_t frames = samples.size() / 2;
            constexpr std::size_t kChunk = 4096;
            bool ended = false;
            for (std::size_t done = 0; !ended;) {
                // Becomes 0 once the input is used up, which signals the end: 10000 frames give
                // 4096, 4096, 1808 and then 0.
                const std::size_t count = std::min(kChunk, frames - done);
                if (count > 0) {
                    float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
                    for (std::size_t i = 0; i < count; ++i) {
                        // The encoder takes separate channels of floats; dividing by 32768 maps
                        // -32768 to -1.
                        buffer[0][i] = static_cast<float>(samples[2 * (done + i)]) / 32768.0F;
                        buffer[1][i] = static_cast<float>(samples[2 * (done + i) + 1]) / 32768.0F;
                    }
                    vorbis_analysis_wrote(&dsp, static_cast<int>(count));
                    done += count;
                } else {
                    vorbis_analysis_wrote(&dsp, 0); // the end of the stream
                }
                // One chunk may complete several blocks or none, so the encoder is drained before
                // it gets more input.
                while (vorbis_analysis_blockout(&dsp, &block) == 1) {
                    vorbis_analysis(&block, nullptr);
                    vorbis_bitrate_addblock(&block);
                    ogg_packet packet;
                    while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                        ogg_stream_packetin(&stream, &packet);
                        while (ogg_stream_pageout(&stream, &page) != 0) {
                            Put(out, page);
                            // The last page carries the end mark, which stops the outer loop.
                            ended = ended || ogg_page_eos(&page) != 0;
                        }
                    }
                }
                // If the end mark has not come out with a full page, the remaining packets are
                // forced out and the loop ends anyway.
                if (count == 0 && !ended) {
                    while (ogg_stream_flush(&stream, &page) != 0) {
                        Put(out, page);
                    }
                    ended = true;
                }
            }
            out.flush();
            // Read while the stream is open; leaving this scope closes the file before the rename.
            written = static_cast<bool>(out);
        }
    }
    // Cleared in reverse order, since the block depends on dsp and dsp on info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return written && std::rename(temporary.c_str(), path.c_str()) == 0;
}

} // namespace synth
