/*
 * Tests that AudioLoader chooses a decoder by the format name exactly as written. "OGG" loads a
 * sound effect from a stream and streaming music from a file. Other spellings of the name, and
 * formats that the chosen kind of load lacks, are refused with an IOException that names the
 * format.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "org/brenlo/tavix/openal/AudioLoader.h"
#include "org/brenlo/tavix/openal/SoundStore.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "support/LoopbackAudio.h"
#include "support/OggFixture.h"
#include "support/TempDir.h"

namespace tavix {
namespace {

TEST(AudioLoader, ChoosesTheLoaderByTheExactFormatName) {
    kxtest::LoopbackAudio audio;
    kxtest::TempDir dir{"loader"};
    std::string ogg = kxtest::encodeOgg(kxtest::sineWave(0.5, 22050, 1, 440, 0.5f), 1, 22050);
    auto sound = AudioLoader::getAudio("OGG", std::make_unique<std::istringstream>(ogg));
    EXPECT_TRUE(SoundStore::get().soundWorks());
    EXPECT_GE(sound->playAsSoundEffect(1, 1, false), 0);
    EXPECT_TRUE(sound->isPlaying());

    std::string path = dir.write("music.ogg", ogg).string();
    auto music = AudioLoader::getStreamingAudio("OGG", path);
    music->playAsMusic(1, 1, true);
    // The test renders audio and then calls update, so the streaming music advances before the
    // test asks whether it plays.
    audio.render(4410);
    AudioLoader::update();
    EXPECT_TRUE(SoundStore::get().isMusicPlaying());

    struct Case {
        std::string format;
        bool streaming;
        std::string message;
    };
    // MOD is refused for a non-streaming load and WAV for a streaming one, so each kind of load
    // accepts formats of its own, and a lower-case or mixed-case ogg fails both ways.
    const Case cases[] = {
        {"ogg", false, "Unsupported format for non-streaming Audio: ogg"},
        {"MOD", false, "Unsupported format for non-streaming Audio: MOD"},
        {"WAV", true, "Unsupported format for streaming Audio: WAV"},
        {"Ogg", true, "Unsupported format for streaming Audio: Ogg"},
    };
    for (const Case& c : cases) {
        try {
            if (c.streaming) {
                AudioLoader::getStreamingAudio(c.format, path);
            } else {
                AudioLoader::getAudio(c.format, std::make_unique<std::istringstream>(ogg));
            }
            ADD_FAILURE() << c.format << " accepted";
        } catch (const IOException& e) {
            EXPECT_EQ(e.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace tavix
