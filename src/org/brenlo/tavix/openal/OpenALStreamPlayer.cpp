/*
 * Decodes Ogg sections into three OpenAL buffers queued on the music source. play and setPosition
 * both reopen the decoder, stop the source and unqueue its buffers, then startPlayback fills and
 * queues up to three sections. update swaps each processed buffer for a freshly decoded one,
 * counting down remainingBufferCount when a refill fails, until done. positionOffset adds up the
 * seconds of the buffers already taken off the source, and getPosition adds the source's own
 * offset to it.
 */
#include "org/brenlo/tavix/openal/OpenALStreamPlayer.h"

#include <AL/al.h>

#include "org/brenlo/tavix/openal/OggInputStream.h"
#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/OpenALException.h"
#include "org/brenlo/tavix/openal/SourceQueue.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

OpenALStreamPlayer::OpenALStreamPlayer(int musicSource, const std::string& resource)
    : buffer(sectionSize), source(musicSource), ref(resource) {
    buffers.generate(BUFFER_COUNT);
    OpenALDevice::check();
}

OpenALStreamPlayer::OpenALStreamPlayer(int musicSource, const URL& location)
    : OpenALStreamPlayer(musicSource, location.getFile()) {
    url = location;
}

void OpenALStreamPlayer::initStreams() {
    if (audio) audio->close();
    // The old decoder and its input are released here, so reopening leaks nothing.
    audio = std::make_unique<OggInputStream>(url ? url->openStream() : ResourceLoader::getResourceAsStream(ref));
    // Reset whenever the file is reopened, including at the start of each loop pass.
    positionOffset = 0;
}

// Bytes per 16-bit sample frame: 4 for two channels, 2 for one; any count above two also gives 4.
int OpenALStreamPlayer::frameSize() { return audio && audio->getChannels() > 1 ? 4 : 2; }

void OpenALStreamPlayer::play(bool looping) {
    loop = looping;
    initStreams();
    done_ = false;
    alSourceStop(source);
    OpenALDevice::check();
    removeBuffers();
    startPlayback();
}

void OpenALStreamPlayer::removeBuffers() { SourceQueue::unqueueAll(source); }

void OpenALStreamPlayer::startPlayback() {
    alSourcei(source, AL_LOOPING, AL_FALSE);
    OpenALDevice::check();
    alSourcef(source, AL_PITCH, pitch);
    OpenALDevice::check();
    // The number of buffers that queueFilled reports becomes the count still in rotation; zero
    // means the file gave nothing, so the source is never started.
    remainingBufferCount =
        SourceQueue::queueFilled(source, buffers.data(), BUFFER_COUNT, [this](ALuint name) { return stream(name); });
    if (remainingBufferCount == 0) {
        done_ = true;
        return;
    }
    alSourcePlay(source);
    OpenALDevice::check();
}

bool OpenALStreamPlayer::stream(int bufferName) {
    try {
        // -1 is taken as the end of the file; a player without a decoder is treated as already at
        // its end.
        int count = audio ? audio->read(buffer) : -1;
        // When looping, the end reopens the file and reads just once more; a second -1 ends the
        // player instead of retrying.
        if (count == -1 && loop) {
            initStreams();
            count = audio->read(buffer);
            // A file that decodes to nothing would otherwise be reopened forever.
        }
        if (count == -1) {
            done_ = true;
            return false;
        }
        int format = audio->getChannels() > 1 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        int rate = audio->getRate();
        alBufferData(bufferName, format, buffer.data(), count, rate);
        ALenum error = alGetError();
        // A failed upload is logged and the buffer leaves the rotation instead of throwing, unlike
        // the checked calls elsewhere.
        if (error != AL_NO_ERROR) {
            Log::error("Failed to loop buffer: " + std::to_string(bufferName) + " " + std::to_string(format) + " " +
                           std::to_string(count) + " " + std::to_string(rate),
                       OpenALException(error));
            return false;
        }
        return true;
    } catch (const IOException& e) {
        Log::error(e);
        return false;
    }
}

void OpenALStreamPlayer::update() {
    if (done_) return;
    float rate = static_cast<float>(audio->getRate());
    float bytesPerFrame = static_cast<float>(frameSize());

    SourceQueue::takeProcessed(source, [&](ALuint name) {
        unqueued = static_cast<int>(name);
        ALint size = 0;
        alGetBufferi(name, AL_SIZE, &size);
        OpenALDevice::check();
        // For a full 81920-byte stereo section at 44100 Hz: 81920 / 4 = 20480 frames, and 20480 /
        // 44100 is about 0.464 s.
        positionOffset += (size / bytesPerFrame) / rate;
        if (stream(unqueued)) {
            SourceQueue::queue(source, name);
        } else if (--remainingBufferCount == 0) {
            done_ = true;
        }
    });
    SourceQueue::playIfStopped(source);
}

float OpenALStreamPlayer::getPosition() {
    ALfloat offset = 0;
    alGetSourcef(source, AL_SEC_OFFSET, &offset);
    OpenALDevice::check();
    return positionOffset + offset;
}

bool OpenALStreamPlayer::setPosition(float seconds) {
    try {
        // The queued sections are thrown away, so the decoder restarts and skips from the file's start.
        alSourceStop(source);
        OpenALDevice::check();
        removeBuffers();
        initStreams();
        done_ = false;
        float rate = static_cast<float>(audio->getRate());
        float bytesPerFrame = static_cast<float>(frameSize());
        // Decodes and discards whole sections until the total reaches seconds, so the result can
        // overshoot the target by up to one section, about 0.46 s for 16-bit stereo at 44100 Hz.
        while (positionOffset < seconds) {
            int count = audio->read(buffer);
            if (count == -1) {
                // At the end a looping player reopens the file but still returns false without
                // starting playback; a non-looping one is marked done.
                if (loop) {
                    initStreams();
                } else {
                    done_ = true;
                }
                return false;
            }
            positionOffset += (count / bytesPerFrame) / rate;
        }
        startPlayback();
        return true;
    } catch (const IOException& e) {
        Log::error(e);
        return false;
    }
}

}  // namespace tavix
