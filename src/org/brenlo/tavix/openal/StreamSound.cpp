/*
 * Makes a stream player playable through the audio interface. Playing it, as music or as an
 * effect, clears source 0 of the store and sets up and starts the player. It then installs the
 * player as the store's stream, and the store's poll refills it from then on. stop only detaches
 * the player from the store. Position calls go straight to the player.
 */
#include "org/brenlo/tavix/openal/StreamSound.h"

#include <AL/al.h>

#include "org/brenlo/tavix/openal/OpenALDevice.h"
#include "org/brenlo/tavix/openal/OpenALStreamPlayer.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/openal/SourceQueue.h"
#include "org/brenlo/tavix/util/Log.h"

namespace tavix {

StreamSound::StreamSound(std::shared_ptr<SoundStore> owner, std::shared_ptr<OpenALStreamPlayer> streamPlayer)
    : player(std::move(streamPlayer)) {
    store = std::move(owner);
}

void StreamSound::cleanUpSource(SoundStore& store) {
    int source = store.getSource(0);
    // getSource gives -1 when there is no source at index 0, and then there is nothing to clear.
    if (source < 0) return;
    alSourceStop(source);
    OpenALDevice::check();
    SourceQueue::unqueueAll(source);
    // Detaching the static buffer as well leaves the source empty for the stream's queue.
    alSourcei(source, AL_BUFFER, 0);
    OpenALDevice::check();
}

// The gain parameter is unnamed and never read.
int StreamSound::playAsMusic(float pitch, float, bool loop) {
    try {
        // The old queue is cleared before setup so its buffers do not mix with the new stream's.
        // setStream runs last, so the store only drives a player that started.
        cleanUpSource(*store);
        player->setup(pitch);
        player->play(loop);
        store->setStream(player);
    } catch (const IOException& e) {
        // Only IOException is caught and logged. The store then keeps its previous stream, and the
        // source name is still returned.
        Log::error("Failed to read OGG source: " + player->getSource(), e);
    }
    return store->getSource(0);
}

int StreamSound::playAsSoundEffect(float pitch, float gain, bool loop) { return playAsMusic(pitch, gain, loop); }

int StreamSound::playAsSoundEffect(float pitch, float gain, bool loop, float, float, float) {
    return playAsMusic(pitch, gain, loop);
}

// Playing here means this player is the store's current stream.
bool StreamSound::isPlaying() { return store->isPlaying(player.get()); }

void StreamSound::stop() { store->setStream(nullptr); }

float StreamSound::getPosition() { return player->getPosition(); }

bool StreamSound::setPosition(float seconds) { return player->setPosition(seconds); }

}  // namespace tavix
