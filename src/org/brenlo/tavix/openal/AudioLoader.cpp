/*
 * Maps a format name to the matching sound store loader. Every entry point opens the store on
 * first use, so callers need no separate setup call. An unknown name throws IOException that
 * quotes the name.
 */
#include "org/brenlo/tavix/openal/AudioLoader.h"

#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix {

bool AudioLoader::inited = false;

void AudioLoader::init() {
    // The flag keeps repeated calls cheap and runs the store's init only once.
    if (inited) return;
    SoundStore::get().init();
    inited = true;
}

std::shared_ptr<Audio> AudioLoader::getAudio(const std::string& format, std::unique_ptr<std::istream> in) {
    init();
    if (format == AIF) return SoundStore::get().getAIF(std::move(in));
    if (format == WAV) return SoundStore::get().getWAV(std::move(in));
    if (format == OGG) return SoundStore::get().getOgg(std::move(in));
    throw IOException("Unsupported format for non-streaming Audio: " + format);
}

std::shared_ptr<Audio> AudioLoader::getStreamingAudio(const std::string& format, const std::string& ref) {
    init();
    if (format == OGG) return SoundStore::get().getOggStream(ref);
    // Module formats are opened here as a resource stream, whereas streamed Ogg is handed the
    // reference itself.
    if (format == MOD || format == XM) return SoundStore::get().getMOD(ResourceLoader::getResourceAsStream(ref));
    throw IOException("Unsupported format for streaming Audio: " + format);
}

void AudioLoader::update() {
    init();
    SoundStore::get().poll(0);
}

}  // namespace tavix
