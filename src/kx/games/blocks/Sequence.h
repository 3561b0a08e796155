#pragma once
// The record of one step of play on a board: each run or special effect of the step, keyed by its code and
// a running number, with the board indices it covers.
#include <string>
#include <utility>
#include <vector>

namespace kx {

class Sequence {
public:
    static constexpr int BOMB = 1;
    static constexpr int LIGHTNING = 2;
    static constexpr int TORL = 3;
    static constexpr int MATCH = 4;
    static constexpr int SHUFFLE = 5;
    static constexpr int SOLVE = 6;
    static constexpr int CLUSTER = 7;
    static constexpr int SWAPS = 8;
    static constexpr int SHUFFLETAB = 9;

    struct Entry {
        std::string key;
        std::vector<int> cells;
        /// The number before "_" of the key.
        int code() const;
    };

    Sequence() { reset(); }
    void reset();

    // Each add files the list under code "_" pk, pk counted up first. All but runs and shuffle-tabs count a
    // special used.
    void addBomb(const std::vector<int>& cells) { add(BOMB, cells); }
    void addLightning(const std::vector<int>& cells) { add(LIGHTNING, cells); }
    void addTorl(const std::vector<int>& cells) { add(TORL, cells); }
    void addMatch(const std::vector<int>& cells) { add(MATCH, cells); }
    void addShuffle(const std::vector<int>& cells) { add(SHUFFLE, cells); }
    void addSolve(const std::vector<int>& cells) { add(SOLVE, cells); }
    void addCluster(const std::vector<int>& cells) { add(CLUSTER, cells); }
    void addSwaps(const std::vector<int>& cells) { add(SWAPS, cells); }
    void addShuffleTab(const std::vector<int>& cells) { add(SHUFFLETAB, cells); }

    /// The entries of the step in the order they were added.
    const std::vector<Entry>& entries() const { return map; }
    std::size_t size() const { return map.size(); }

    int pk = 0;

private:
    void add(int code, const std::vector<int>& cells);

    // Nothing changes a list once it is filed, so each entry keeps its own copy.
    std::vector<Entry> map;
};

}  // namespace kx
