/*
 * Turns the score in a sound command into the bytes of an Ogg Vorbis file. The score is
 * synthesised to float samples, which pass in chunks through the Vorbis analysis; its packets go
 * into one Ogg stream and leave it as pages appended to a single buffer. The order is fixed:
 * headers, samples, end mark and a last flush for the page that is not yet full.
 */
#include "content/sound/sound.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <span>

#include "content/sound/synthesizer.h"

namespace content {
namespace {

class VorbisEncoder {
public:
    VorbisEncoder() {
        vorbis_info_init(&info_);
        if (vorbis_encode_init_vbr(&info_, CHANNELS, SAMPLE_RATE, QUALITY) != 0) {
            // A destructor does not run for a constructor that throws, so the info is released
            // here.
            vorbis_info_clear(&info_);
            throw ContentError("cannot start the Vorbis encoder");
        }
        vorbis_comment_init(&comment_);
        vorbis_analysis_init(&state_, &info_);
        vorbis_block_init(&state_, &block_);
        ogg_stream_init(&stream_, SERIAL_NUMBER);
    }

    ~VorbisEncoder() {
        ogg_stream_clear(&stream_);
        vorbis_block_clear(&block_);
        vorbis_dsp_clear(&state_);
        vorbis_comment_clear(&comment_);
        vorbis_info_clear(&info_);
    }

    VorbisEncoder(const VorbisEncoder&) = delete;
    VorbisEncoder& operator=(const VorbisEncoder&) = delete;

    // Good for one call per encoder, since it ends the stream and moves the buffer out. With 10000
    // samples the chunks hold 4096, 4096 and 1808.
    Blob Encode(std::span<const float> samples) {
        WriteHeaders();
        while (!samples.empty()) {
            const auto chunk = samples.first(std::min(samples.size(), CHUNK));
            std::ranges::copy(chunk, vorbis_analysis_buffer(&state_, static_cast<int>(chunk.size()))[0]);
            Submit(static_cast<int>(chunk.size()));
            samples = samples.subspan(chunk.size());
        }
        Submit(END_OF_STREAM);
        WritePages(ogg_stream_flush);
        return std::move(out_);
    }

private:
    static constexpr int CHANNELS = 1;
    static constexpr float QUALITY = 0.5f;
    /// Fixed, so that the same score always gives the same bytes.
    static constexpr int SERIAL_NUMBER = 1;
    static constexpr size_t CHUNK = 4096;
    static constexpr int END_OF_STREAM = 0;

    void WriteHeaders() {
        ogg_packet headers[3];
        vorbis_analysis_headerout(&state_, &comment_, &headers[0], &headers[1], &headers[2]);
        for (ogg_packet& header : headers) {
            ogg_stream_packetin(&stream_, &header);
        }
        // Flushing ends the page early, so that the audio begins on a page of its own, as Ogg
        // Vorbis demands.
        WritePages(ogg_stream_flush);
    }

    void Submit(int sampleCount) {
        vorbis_analysis_wrote(&state_, sampleCount);
        while (vorbis_analysis_blockout(&state_, &block_) == 1) {
            // No packet is asked for here, because the bitrate calls below hand the packets out.
            vorbis_analysis(&block_, nullptr);
            vorbis_bitrate_addblock(&block_);
            for (ogg_packet packet; vorbis_bitrate_flushpacket(&state_, &packet) == 1;) {
                ogg_stream_packetin(&stream_, &packet);
            }
            WritePages(ogg_stream_pageout);
        }
    }

    void WritePages(int (*takePage)(ogg_stream_state*, ogg_page*)) {
        for (ogg_page page; takePage(&stream_, &page) != 0;) {
            out_.append(page.header, page.header + page.header_len);
            out_.append(page.body, page.body + page.body_len);
        }
    }

    vorbis_info info_{};
    vorbis_comment comment_{};
    vorbis_dsp_state state_{};
    vorbis_block block_{};
    ogg_stream_state stream_{};
    Blob out_;
};

}  // namespace

Blob CompileSound(const Command& command) {
    return VorbisEncoder().Encode(Synthesize(ReadScore(command)));
}

}  // namespace content
