/*
 * Encodes float samples as Ogg Vorbis bytes with libvorbis and libogg, and makes sine tones to
 * feed it. encodeOgg follows the library's order: set up the info, comment, DSP, block and stream
 * state, then write the three header packets and flush them onto their own pages. After that it
 * feeds the audio in chunks and drains blocks, packets and pages until the end-of-stream page
 * appears, then frees the state in reverse.
 */
#include "support/OggFixture.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <stdexcept>

namespace kxtest {

namespace {
// A page's bytes are its header followed by its body.
void appendPage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), page.header_len);
    out.append(reinterpret_cast<const char*>(page.body), page.body_len);
}
}  // namespace

std::string encodeOgg(const std::vector<float>& samples, int channels, int rate, int serial, float quality) {
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) throw std::runtime_error("encoder setup");
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, serial);

    std::string out;
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    ogg_page page;
    while (ogg_stream_flush(&stream, &page)) appendPage(out, page);

    // Integer division drops trailing samples that do not fill a whole frame.
    long frames = static_cast<long>(samples.size() / channels);
    long at = 0;
    bool eos = false;
    while (!eos) {
        // Chunks hold at most 1024 frames. Once all are written, count is 0 or less, and writing 0
        // frames tells the encoder the input has ended.
        long count = std::min(1024L, frames - at);
        if (count > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(count));
            for (long i = 0; i < count; i++) {
                // The encoder wants one buffer per channel, so interleaved sample
                // (at+i)*channels+c goes to channel c, position i.
                for (int c = 0; c < channels; c++) buffer[c][i] = samples[(at + i) * channels + c];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(count));
            at += count;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page)) {
                    appendPage(out, page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        // After the end of input, pages that pageout would still hold back are forced out until
        // the one marked end of stream is written.
        if (count <= 0 && !eos) {
            while (ogg_stream_flush(&stream, &page)) {
                appendPage(out, page);
                if (ogg_page_eos(&page)) eos = true;
            }
        }
    }
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// Sample i is amplitude·sin(2π·frequency·i/rate), copied to every channel. At 44100 Hz a 441 Hz
// tone repeats every 100 frames.
std::vector<float> sineWave(double seconds, int rate, int channels, double frequency, float amplitude) {
    long frames = static_cast<long>(seconds * rate);
    std::vector<float> out(frames * channels);
    for (long i = 0; i < frames; i++) {
        float v = amplitude * static_cast<float>(std::sin(2 * M_PI * frequency * i / rate));
        for (int c = 0; c < channels; c++) out[i * channels + c] = v;
    }
    return out;
}

}  // namespace kxtest
