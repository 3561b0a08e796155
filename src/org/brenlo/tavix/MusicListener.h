#pragma once
// Told when a music ends or is swapped for another.
namespace tavix {

class Music;

class MusicListener {
public:
    virtual ~MusicListener() = default;
    virtual void musicEnded(Music* music) = 0;
    virtual void musicSwapped(Music* music, Music* newMusic) = 0;
};

}  // namespace tavix
