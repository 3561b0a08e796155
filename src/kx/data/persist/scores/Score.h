#pragma once
// One entry of the high-score table as "scores.dat" stores it.
#include <cstdint>
#include <string>

namespace kx {

class Score {
public:
    Score(std::string name, int32_t score, std::string playTime, int32_t character)
        : score_(score), name_(std::move(name)), play_time_(std::move(playTime)), character_(character) {}

    const std::string& getName() const { return name_; }
    int32_t getScore() const { return score_; }
    const std::string& getPlayTime() const { return play_time_; }
    int32_t getCharacter() const { return character_; }
    void updateScore(int32_t score, std::string playTime) {
        score_ = score;
        play_time_ = std::move(playTime);
    }
    /// -1 when this score is higher than the other, 0 when equal, 1 when lower: sorting puts the best first.
    int compareTo(const Score& other) const { return score_ > other.score_ ? -1 : score_ == other.score_ ? 0 : 1; }

private:
    int32_t score_;
    std::string name_;
    std::string play_time_;
    int32_t character_;
};

}  // namespace kx
