#include "e2e/BoardReader.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace kxe2e {

namespace {

/// Colours this close are one group.
constexpr int SAME = 45 * 45;

bool holdsTile(kx::D kind) {
    using kx::D;
    return kind == D::RANDOM || kind == D::LOCKS || kind == D::ORANGE || kind == D::GREEN || kind == D::YELLOW ||
           kind == D::BLUE || kind == D::PURPLE || kind == D::WHITE || kind == D::BLACK;
}

/// A floor tile still to break: every zone paints it an opaque strong pink (lighter once cracked), which
/// shows at the cell's edges around the smaller piece. Broken floor is a faint wash of the backdrop.
bool floorRim(Rgb c) {
    return c.r >= 150 && c.r > c.g + 70 && c.b > c.g + 20 && c.r > c.b + 40;
}

/// The cells of the runs of three or more through (r, c) in `g`.
void runsThrough(const std::vector<int>& g, int r, int c, std::vector<int>& cells) {
    int group = g[std::size_t(r * BoardReader::COLUMNS + c)];
    if (group < 0) return;
    auto same = [&](int rr, int cc) {
        return rr >= 0 && rr < BoardReader::ROWS && cc >= 0 && cc < BoardReader::COLUMNS &&
               g[std::size_t(rr * BoardReader::COLUMNS + cc)] == group;
    };
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int back = 0, ahead = 0;
        while (same(r - dr * (back + 1), c - dc * (back + 1))) ++back;
        while (same(r + dr * (ahead + 1), c + dc * (ahead + 1))) ++ahead;
        if (back + ahead + 1 < 3) continue;
        for (int k = -back; k <= ahead; ++k) cells.push_back((r + dr * k) * BoardReader::COLUMNS + c + dc * k);
    }
}

/// Whether unbroken floor lies within two steps of cell `k`.
bool floorNear(const BoardReader::Look& look, int k) {
    int r = k / BoardReader::COLUMNS, c = k % BoardReader::COLUMNS;
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
            int rr = r + dr, cc = c + dc;
            if (std::abs(dr) + std::abs(dc) > 2 || rr < 0 || rr >= BoardReader::ROWS || cc < 0 ||
                cc >= BoardReader::COLUMNS)
                continue;
            if (look.floor[std::size_t(rr * BoardReader::COLUMNS + cc)]) return true;
        }
    return false;
}

}  // namespace

BoardReader::BoardReader(const std::vector<std::vector<kx::D>>& board) : playable(ROWS * COLUMNS, false) {
    for (int r = 0; r < ROWS && r < int(board.size()); ++r)
        for (int c = 0; c < COLUMNS && c < int(board[std::size_t(r)].size()); ++c)
            playable[std::size_t(r * COLUMNS + c)] = holdsTile(board[std::size_t(r)][std::size_t(c)]);
}

BoardReader::Look BoardReader::read(const Screen& screen) const {
    Look look{std::vector<int>(ROWS * COLUMNS, -1), std::vector<bool>(ROWS * COLUMNS, false), {}};
    // Groups are found anew on every look, so a colour misread once (a tile caught mid-flash) does not stay.
    std::vector<Rgb> centres;
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        if (!playable[std::size_t(i)]) continue;
        int x = 14 + 50 * (i % COLUMNS), y = 90 + 50 * (i / COLUMNS);
        // The tile's body on both sides of its picture, below the gloss.
        Rgb left = screen.mean(x + 8, y + 30, 2), right = screen.mean(x + 42, y + 30, 2);
        // The foot of the cell too: a tile growing in or falling shows there first.
        look.samples.insert(look.samples.end(), {left, right, screen.mean(x + 25, y + 44, 2)});
        Rgb colour{(left.r + right.r) / 2, (left.g + right.g) / 2, (left.b + right.b) / 2};
        int best = -1, bestDistance = SAME;
        for (std::size_t k = 0; k < centres.size(); ++k) {
            int d = distance2(colour, centres[k]);
            if (d < bestDistance) {
                best = int(k);
                bestDistance = d;
            }
        }
        if (best < 0) {
            centres.push_back(colour);
            best = int(centres.size()) - 1;
        }
        look.groups[std::size_t(i)] = best;
        // The floor shows along the cell's edges, outside the piece.
        int rims = 0;
        for (auto [dx, dy] : {std::pair{25, 1}, std::pair{1, 25}, std::pair{25, 48}, std::pair{48, 25}})
            rims += floorRim(screen.at(x + dx, y + dy)) ? 1 : 0;
        look.floor[std::size_t(i)] = rims >= 2;
    }
    return look;
}

bool BoardReader::Look::still(const Look& before) const {
    return groups == before.groups && moving(before).empty();
}

std::vector<int> BoardReader::Look::moving(const Look& before) const {
    std::vector<int> cells;
    // Group numbers follow the order colours are first met in, so a cell is compared by its colours.
    if (samples.size() != before.samples.size() || groups.size() != before.groups.size()) {
        for (std::size_t i = 0; i < groups.size(); ++i)
            if (groups[i] >= 0) cells.push_back(int(i));
        return cells;
    }
    // Samples are taken three a cell, in the order of the tile cells.
    std::size_t sample = 0;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (groups[i] < 0 && before.groups[i] < 0) continue;
        bool moved = false;
        for (std::size_t k = sample; k < sample + 3 && k < samples.size(); ++k)
            moved = moved || distance2(samples[k], before.samples[k]) > 20 * 20;
        sample += 3;
        if (moved) cells.push_back(int(i));
    }
    return cells;
}

std::optional<BoardReader::Move> BoardReader::findMove(const Look& look, const std::vector<Move>& skip) const {
    std::vector<int> g = look.groups;
    std::optional<Move> best;
    long bestScore = -1;
    std::vector<int> cells;
    for (int i = 0; i < ROWS * COLUMNS; ++i) {
        for (int j : {i + 1, i + COLUMNS}) {
            if (j >= ROWS * COLUMNS || (j == i + 1 && i % COLUMNS == COLUMNS - 1)) continue;
            if (g[std::size_t(i)] < 0 || g[std::size_t(j)] < 0 || g[std::size_t(i)] == g[std::size_t(j)]) continue;
            if (std::find(skip.begin(), skip.end(), Move{i, j}) != skip.end()) continue;
            std::swap(g[std::size_t(i)], g[std::size_t(j)]);
            cells.clear();
            for (int k : {i, j}) runsThrough(g, k / COLUMNS, k % COLUMNS, cells);
            std::swap(g[std::size_t(i)], g[std::size_t(j)]);
            if (cells.empty()) continue;
            std::sort(cells.begin(), cells.end());
            cells.erase(std::unique(cells.begin(), cells.end()), cells.end());
            long floors = std::count_if(cells.begin(), cells.end(), [&](int k) { return look.floor[std::size_t(k)]; });
            long nearFloor = std::count_if(cells.begin(), cells.end(), [&](int k) { return floorNear(look, k); });
            // Floor left to break first; then runs beside it, which bring new tiles next to it (the last few
            // floor tiles sit in corners no swap reaches at once); then bigger and lower runs.
            long score = floors * 100000 + nearFloor * 1000 + long(cells.size()) * 10 + j / COLUMNS;
            if (score > bestScore) {
                bestScore = score;
                best = Move{i, j};
            }
        }
    }
    return best;
}

}  // namespace kxe2e
