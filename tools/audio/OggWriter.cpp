/*
 * Encodes an interleaved stereo Buffer as a variable-bitrate Ogg Vorbis file. The output goes
 * first to a side file with a .tmp suffix, which is renamed over the target only after it has been
 * flushed and closed. The three Vorbis header packets are written on their own pages first.
 * Samples are then fed in chunks; each finished block is analysed and its packets are paged out,
 * and a zero-length write marks the end of input.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>

namespace synth {

void writeOgg(const Buffer& buf, const std::string& path, float quality, int serial) {
    // Encoding into a side file and renaming it at the end leaves path unchanged until the whole
    // stream has been closed.
    std::string tmp = path + ".tmp";
    std::FILE* f = std::fopen(tmp.c_str(), "wb");
    if (!f) throw std::runtime_error("cannot write " + tmp);
    vorbis_info vi;
    vorbis_info_init(&vi);
    // Two channels at RATE; quality goes straight to the VBR encoder.
    if (vorbis_encode_init_vbr(&vi, 2, RATE, quality) != 0) {
        std::fclose(f);
        throw std::runtime_error("vorbis encoder refused its settings");
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet header, comm, code;
    vorbis_analysis_headerout(&vd, &vc, &header, &comm, &code);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comm);
    ogg_stream_packetin(&os, &code);
    ogg_page og;
    while (ogg_stream_flush(&os, &og) != 0) {
        std::fwrite(og.header, 1, og.header_len, f);
        std::fwrite(og.body, 1, og.body_len, f);
    }
    const std::size_t chunk = 4096;
    std::size_t pos = 0, frames = buf.frames();
    bool eos = false;
    while (!eos) {
        std::size_t n = std::min(chunk, frames - pos);
        // Writing zero samples tells the encoder that input has ended, so it emits the final
        // blocks and the end-of-stream packet.
        if (n == 0) {
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** in = vorbis_analysis_buffer(&vd, int(n));
            for (std::size_t i = 0; i < n; ++i) {
                // buf.data interleaves left and right samples, while Vorbis takes one array per
                // channel.
                in[0][i] = buf.data[(pos + i) * 2];
                in[1][i] = buf.data[(pos + i) * 2 + 1];
            }
            vorbis_analysis_wrote(&vd, int(n));
            pos += n;
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (!eos && ogg_stream_pageout(&os, &og) != 0) {
                    std::fwrite(og.header, 1, og.header_len, f);
                    std::fwrite(og.body, 1, og.body_len, f);
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
        if (n == 0) {
            // Everything is flushed once the end-of-stream page has been written.
            while (ogg_stream_flush(&os, &og) != 0) {
                std::fwrite(og.header, 1, og.header_len, f);
                std::fwrite(og.body, 1, og.body_len, f);
            }
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    // Both results are checked, so a failed flush or close throws instead of renaming a partial
    // file.
    bool ok = std::fflush(f) == 0;
    ok = std::fclose(f) == 0 && ok;
    if (!ok) throw std::runtime_error("write failed: " + tmp);
    std::filesystem::rename(tmp, path);
}

}  // namespace synth
