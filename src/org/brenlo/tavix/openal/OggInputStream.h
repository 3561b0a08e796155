#pragma once
// Decodes an Ogg Vorbis stream page by page and offers its samples as bytes (16-bit, machine byte order).
// Chained streams are decoded one after another. The decoder owns its compressed input.
#include <ogg/ogg.h>
#include <vorbis/codec.h>

#include <istream>
#include <memory>
#include <vector>

#include "org/brenlo/tavix/openal/AudioInputStream.h"

namespace tavix {

class OggInputStream : public AudioInputStream {
public:
    explicit OggInputStream(std::unique_ptr<std::istream> input);
    ~OggInputStream() override;
    OggInputStream(const OggInputStream&) = delete;
    OggInputStream& operator=(const OggInputStream&) = delete;

    /// 0 once the end of the stream was reached, else 1.
    int available() const;
    /// Leaves the compressed input alone; it is released with the decoder.
    void close() override;
    int read() override;
    int read(unsigned char* bytes, int offset, int length) override;
    using AudioInputStream::read;
    bool atEnd() override;
    int getChannels() override;
    int getRate() override;
    /// The compressed input's size in bytes when the decoder was made.
    long getLength() const { return total; }

    /// One decoded value as a 16-bit sample: truncated toward zero after scaling by 32767, then clamped.
    static int toSample(float value);

    /// Samples per channel converted in one step before the headers are known.
    static constexpr int INITIAL_CONVSIZE = 4096 * 4;
    /// Bytes of decoded samples held at once; a larger block is dropped with a warning.
    static constexpr int PCM_BUFFER_SIZE = 4096 * 500;
    static constexpr int READ_SIZE = 4096;

private:
    bool getPageAndPacket();
    void init();
    void initVorbis();
    void readPCM();
    /// Reads the next piece of the compressed input into the sync layer; -1 after a read error.
    long readInput();
    void clearBitstream();

    int convsize = INITIAL_CONVSIZE;
    std::vector<unsigned char> convbuffer;
    std::unique_ptr<std::istream> input;
    vorbis_info oggInfo{};
    bool endOfStream = false;
    ogg_sync_state syncState{};
    ogg_stream_state streamState{};
    ogg_page page{};
    ogg_packet packet{};
    vorbis_comment comment{};
    vorbis_dsp_state dspState{};
    vorbis_block vorbisBlock{};
    long bytes = 0;
    bool bigEndian;
    bool endOfBitStream = true;
    bool inited = false;
    int readIndex = 0;
    /// Left uninitialised: only the filled part is ever read.
    std::unique_ptr<unsigned char[]> pcmBuffer;
    int pcmFill = 0;
    long total = 0;
    int channels = 0;
    int rate = 0;

    // Which libogg and libvorbis objects hold memory now.
    bool syncLive = false;
    bool streamLive = false;
    bool infoLive = false;
    bool dspLive = false;
};

}  // namespace tavix
