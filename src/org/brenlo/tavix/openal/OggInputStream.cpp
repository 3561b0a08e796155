/*
 * Decodes Ogg Vorbis into interleaved 16-bit samples on demand. The reads ask readPCM to decode
 * more only once the internal PCM buffer has been drained. readPCM pulls compressed input through
 * the sync layer, page by page and packet by packet, into Vorbis synthesis. It converts each batch
 * of float frames and appends the batch to the PCM buffer. When one bitstream ends, its state is
 * freed and a following chained bitstream is opened through its headers. The live flags record
 * which library structures exist, so teardown frees only those.
 */
#include "org/brenlo/tavix/openal/OggInputStream.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

OggInputStream::OggInputStream(std::unique_ptr<std::istream> in)
    : convbuffer(INITIAL_CONVSIZE),
      input(std::move(in)),
      bigEndian(std::endian::native == std::endian::big),
      pcmBuffer(new unsigned char[PCM_BUFFER_SIZE]) {
    // Measures the bytes left from the current position by seeking to the end and back. clear()
    // then drops any failure flags a non-seekable stream set, so that reading still works.
    if (input) {
        std::streampos here = input->tellg();
        if (here != std::streampos(-1) && input->seekg(0, std::ios::end)) {
            total = static_cast<long>(input->tellg() - here);
            input->seekg(here);
        }
        input->clear();
    }
    init();
}

OggInputStream::~OggInputStream() {
    clearBitstream();
    // The sync state is freed here only if the end-of-stream path in readPCM has not already freed
    // it.
    if (syncLive) ogg_sync_clear(&syncState);
}

void OggInputStream::init() {
    ogg_sync_init(&syncState);
    syncLive = true;
    // Construction decodes as far as readPCM goes on its first pass, which is where channels and
    // rate get set.
    readPCM();
}

void OggInputStream::initVorbis() {
    vorbis_info_init(&oggInfo);
    vorbis_comment_init(&comment);
    infoLive = true;
}

void OggInputStream::clearBitstream() {
    // The flags make this safe to call twice. The block is freed before the dsp state it was
    // initialised from.
    if (dspLive) {
        vorbis_block_clear(&vorbisBlock);
        vorbis_dsp_clear(&dspState);
        dspLive = false;
    }
    if (streamLive) {
        ogg_stream_clear(&streamState);
        streamLive = false;
    }
    if (infoLive) {
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&oggInfo);
        infoLive = false;
    }
}

long OggInputStream::readInput() {
    // Asks the sync layer for room for READ_SIZE bytes and reports to it how many actually
    // arrived. Only bad() throws, since a short read at the end of the input sets eof and fail,
    // not bad.
    char* target = ogg_sync_buffer(&syncState, READ_SIZE);
    if (!target) return -1;
    if (!input) return 0;
    input->read(target, READ_SIZE);
    long count = static_cast<long>(input->gcount());
    if (input->bad()) throw IOException("Read error on the compressed input");
    ogg_sync_wrote(&syncState, count);
    return count;
}

bool OggInputStream::getPageAndPacket() {
    try {
        bytes = readInput();
    } catch (const std::exception& e) {
        Log::error("Failure reading in vorbis", e);
        endOfStream = true;
        return false;
    }
    if (bytes < 0) {
        endOfStream = true;
        return false;
    }

    if (ogg_sync_pageout(&syncState, &page) != 1) {
        // A short read without a complete page means the input ran out. This returns false without
        // logging, and readPCM then ends the stream. Only a full read with no page is reported as
        // not Ogg.
        if (bytes < READ_SIZE) return false;
        Log::error("Input does not appear to be an Ogg bitstream.");
        endOfStream = true;
        return false;
    }

    // The first page fixes the serial number and must carry the identification header, before the
    // comment and setup headers.
    ogg_stream_init(&streamState, ogg_page_serialno(&page));
    streamLive = true;
    initVorbis();
    if (ogg_stream_pagein(&streamState, &page) < 0) {
        Log::error("Error reading first page of Ogg bitstream data.");
        endOfStream = true;
        return false;
    }
    if (ogg_stream_packetout(&streamState, &packet) != 1) {
        Log::error("Error reading initial header packet.");
        endOfStream = true;
        return false;
    }
    if (vorbis_synthesis_headerin(&oggInfo, &comment, &packet) < 0) {
        Log::error("This Ogg bitstream does not contain Vorbis audio data.");
        endOfStream = true;
        return false;
    }

    int headers = 0;
    // The inner loop takes the two remaining headers from pages already buffered. The outer loop
    // reads more input when the pages run out before both have been seen.
    while (headers < 2) {
        while (headers < 2) {
            int result = ogg_sync_pageout(&syncState, &page);
            if (result == 0) break;
            if (result == 1) {
                ogg_stream_pagein(&streamState, &page);
                while (headers < 2) {
                    result = ogg_stream_packetout(&streamState, &packet);
                    if (result == 0) break;
                    // A header the library refuses would leave the synthesis state unusable.
                    if (result == -1 || vorbis_synthesis_headerin(&oggInfo, &comment, &packet) < 0) {
                        Log::error("Corrupt secondary header.  Exiting.");
                        endOfStream = true;
                        return false;
                    }
                    headers++;
                }
            }
        }
        if (headers == 2) break;
        try {
            bytes = readInput();
        } catch (const std::exception& e) {
            Log::error("Failed to read Vorbis: ", e);
            endOfStream = true;
            return false;
        }
        if (bytes <= 0) {
            Log::error("End of file before finding all Vorbis headers!");
            endOfStream = true;
            return false;
        }
    }

    channels = oggInfo.channels;
    rate = static_cast<int>(oggInfo.rate);
    // Caps each batch at READ_SIZE / channels frames, so with two channels a batch is at most
    // READ_SIZE / 2 frames, or READ_SIZE bytes.
    convsize = READ_SIZE / channels;
    if (vorbis_synthesis_init(&dspState, &oggInfo) != 0) {
        Log::error("Corrupt secondary header.  Exiting.");
        endOfStream = true;
        return false;
    }
    vorbis_block_init(&dspState, &vorbisBlock);
    dspLive = true;
    return true;
}

void OggInputStream::readPCM() {
    bool wrote = false;
    while (true) {
        if (endOfBitStream) {
            if (!getPageAndPacket()) break;
            endOfBitStream = false;
        }
        // On the first pass, the return happens right after the headers and before any audio is
        // decoded.
        if (!inited) {
            inited = true;
            return;
        }

        while (!endOfBitStream) {
            while (!endOfBitStream) {
                int result = ogg_sync_pageout(&syncState, &page);
                if (result == 0) break;
                if (result == -1) {
                    Log::error("Corrupt or missing data in bitstream; continuing...");
                    // A gap in the page sequence is logged and skipped; decoding goes on from the
                    // next page.
                    continue;
                }
                ogg_stream_pagein(&streamState, &page);
                while (true) {
                    result = ogg_stream_packetout(&streamState, &packet);
                    if (result == 0) break;
                    if (result == -1) continue;
                    // A packet that synthesis rejects is not handed to the dsp state, but any
                    // frames already pending are still drained below.
                    if (vorbis_synthesis(&vorbisBlock, &packet) == 0) vorbis_synthesis_blockin(&dspState, &vorbisBlock);
                    float** pcm = nullptr;
                    int samples;
                    while ((samples = vorbis_synthesis_pcmout(&dspState, &pcm)) > 0) {
                        int count = std::min(samples, convsize);
                        for (int ch = 0; ch < channels; ch++) {
                            const float* mono = pcm[ch];
                            // Frame j of channel ch lands at byte (j * channels + ch) * 2. In
                            // stereo, channel 1's frame 0 sits at bytes 2 and 3, and its frame 1
                            // at bytes 6 and 7.
                            int at = ch * 2;
                            for (int j = 0; j < count; j++) {
                                unsigned short bits = static_cast<unsigned short>(toSample(mono[j]));
                                if (bigEndian) {
                                    convbuffer[at] = static_cast<unsigned char>(bits >> 8);
                                    convbuffer[at + 1] = static_cast<unsigned char>(bits);
                                } else {
                                    convbuffer[at] = static_cast<unsigned char>(bits);
                                    convbuffer[at + 1] = static_cast<unsigned char>(bits >> 8);
                                }
                                at += 2 * channels;
                            }
                        }
                        int bytesOut = 2 * channels * count;
                        // A batch that would not fit in the remaining PCM buffer is not copied.
                        // Its frames are still consumed by vorbis_synthesis_read below.
                        if (bytesOut >= PCM_BUFFER_SIZE - pcmFill) {
                            Log::warn("Read block from OGG that was too big to be buffered: " + std::to_string(bytesOut));
                        } else {
                            std::memcpy(pcmBuffer.get() + pcmFill, convbuffer.data(), bytesOut);
                            pcmFill += bytesOut;
                        }
                        wrote = true;
                        vorbis_synthesis_read(&dspState, count);
                    }
                }
                if (ogg_page_eos(&page)) endOfBitStream = true;
                // Each call returns after the first page that produced output and did not end the
                // bitstream. This keeps one call's output to roughly one page.
                if (!endOfBitStream && wrote) return;
            }
            if (!endOfBitStream) {
                try {
                    bytes = readInput();
                } catch (const std::exception& e) {
                    Log::error("Failure during vorbis decoding", e);
                    endOfStream = true;
                    return;
                }
                // Running out of input mid-stream is treated as the end of this bitstream. The
                // outer loop then looks for another one and, finding none, ends the stream.
                if (bytes <= 0) endOfBitStream = true;
            }
        }
        clearBitstream();
    }
    // Reached only when no further bitstream opens: everything is freed and the stream is marked
    // ended, so later reads stop decoding.
    clearBitstream();
    if (syncLive) {
        ogg_sync_clear(&syncState);
        syncLive = false;
    }
    endOfStream = true;
}

int OggInputStream::toSample(float value) {
    // Clamped before the conversion: a value outside the int range must not reach it.
    float scaled = value * 32767.0f;
    if (scaled >= 32767.0f) return 32767;
    if (scaled <= -32768.0f) return -32768;
    // NaN fails both clamps above, because every comparison with it is false, so it is caught
    // here. The cast then truncates toward zero: -0.5 scales to -16383.5 and gives -16383, while
    // 1.5 clamps to 32767.
    if (scaled != scaled) return 0;
    return static_cast<int>(scaled);
}

// Reports 1 until the stream has ended, not the number of bytes ready.
int OggInputStream::available() const { return endOfStream ? 0 : 1; }

void OggInputStream::close() {}

int OggInputStream::read() {
    // The buffer is refilled only once fully read, so readIndex and pcmFill restart from zero.
    if (readIndex >= pcmFill) {
        pcmFill = 0;
        readIndex = 0;
        if (!endOfStream) readPCM();
    }
    if (readIndex >= pcmFill) return -1;
    return pcmBuffer[readIndex++];
}

int OggInputStream::read(unsigned char* out, int offset, int length) {
    int count = 0;
    while (count < length) {
        if (readIndex >= pcmFill) {
            pcmFill = 0;
            readIndex = 0;
            if (!endOfStream) readPCM();
            if (pcmFill == 0) break;
        }
        int n = std::min(length - count, pcmFill - readIndex);
        std::memcpy(out + offset + count, pcmBuffer.get() + readIndex, n);
        readIndex += n;
        count += n;
    }
    // Gives -1 only when nothing at all could be copied; a request for zero bytes gives 0, and a
    // short count means the stream ran out partway.
    return count == 0 && length > 0 ? -1 : count;
}

// Needs both the decoder finished and every buffered byte handed out; a stream that has ended can
// still hold unread samples.
bool OggInputStream::atEnd() { return endOfStream && readIndex >= pcmFill; }

int OggInputStream::getChannels() { return channels; }

int OggInputStream::getRate() { return rate; }

}  // namespace tavix
