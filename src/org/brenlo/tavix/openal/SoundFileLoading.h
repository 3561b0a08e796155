#pragma once
// The ways of opening a WAV or AIFF file that WaveData and AiffData share. A file the reader does not
// recognise gives null; a recognised file of an unsupported format raises the reader's run-time error.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/openal/AudioFileReader.h"
#include "org/brenlo/tavix/util/IOException.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"

namespace tavix::SoundFileLoading {

inline void report(const std::string& message, const std::exception& failure) {
    Log::debug(message);
    std::cerr << failure.what() << '\n';
}

template <typename Data>
std::unique_ptr<Data> fromStream(std::istream& stream) {
    AudioFileStream audio;
    try {
        audio = AudioFileReader::read(stream);
    } catch (const IOException& e) {
        report("Unable to create from inputstream", e);
        return nullptr;
    }
    return Data::create(audio);
}

template <typename Data>
std::unique_ptr<Data> fromPath(const std::string& path) {
    AudioFileStream audio;
    try {
        auto in = ResourceLoader::getResourceAsStream(path);
        audio = AudioFileReader::read(*in);
    } catch (const std::exception& e) {
        report("Unable to create from: " + path, e);
        return nullptr;
    }
    return Data::create(audio);
}

template <typename Data>
std::unique_ptr<Data> fromBytes(const std::vector<unsigned char>& bytes) {
    AudioFileStream audio;
    try {
        audio = AudioFileReader::read(bytes.data(), bytes.size());
    } catch (const IOException& e) {
        report("Unable to create from bytes", e);
        return nullptr;
    }
    return Data::create(audio);
}

}  // namespace tavix::SoundFileLoading
