#pragma once
// Plays a level like a player: while the board waits it looks for a move on the board and clicks the move's
// cells; while a message box is current it clicks the box's button. It stops when the level has handed its
// result over, or after a number of frames.
//
//     kxtest::Match3Level level(*match3);
//     kxtest::Bot::Outcome out = kxtest::Bot::play(level, kxtest::Bot::hands(driver), 20000);
//     EXPECT_TRUE(out.ended);
//
// A play mode joins by implementing Bot::Level; the hands are the game driver's (frames drawn for real) or
// any pair of functions (a play state updated without a display).
#include <functional>
#include <vector>

#include "kx/games/match3/Match3.h"

namespace kxtest {

class GameDriver;

class Bot {
public:
    struct Point {
        int x, y;
    };

    /// How the bot sees one play mode.
    class Level {
    public:
        virtual ~Level() = default;
        /// The board waits for the player.
        virtual bool idle() = 0;
        /// The points to click, in order, for a move the board offers; none when it offers none now.
        virtual std::vector<Point> move() = 0;
        /// The level has handed its result over.
        virtual bool ended() = 0;
        /// The level ended lost.
        virtual bool lost() { return false; }
    };

    /// What the bot can do: let one frame pass, and click at a point (frames may pass in the click).
    struct Hands {
        std::function<void()> frame;
        std::function<void(int x, int y)> click;
    };

    struct Outcome {
        /// Moves the bot made.
        int moves = 0;
        /// Frames the bot let pass, each click counted as one.
        int frames = 0;
        /// Message boxes the bot answered.
        int boxes = 0;
        bool ended = false;
        bool lost = false;
    };

    /// Plays until the level ends or maxFrames have passed. A current box is answered about every half second
    /// (a box ignores its button while it fades in).
    static Outcome play(Level& level, const Hands& hands, int maxFrames);
    /// The driver's frames and clicks, counted into the outcome by play.
    static Hands hands(GameDriver& driver);
};

/// The match-three state: a move is the swap whose runs would break the most unbroken tiles, or else the hint
/// pair the board finds; its two cells are clicked one after the other.
class Match3Level : public Bot::Level {
public:
    explicit Match3Level(kx::Match3& state) : state(state) {}
    bool idle() override;
    std::vector<Bot::Point> move() override;
    bool ended() override;

private:
    kx::Match3& state;
};

}  // namespace kxtest
