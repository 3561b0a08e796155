/*
 * Lets a developer repaint the current level's board and write it back to its source file. enter
 * builds a BlockPool for the zone, a palette of half-size buttons and the 260-cell grid. Clicks
 * and drags paint the chosen kind into cells through Notify, and calc turns EMPTY cells next to
 * RANDOM ones into wall pieces. exit writes the grid's kinds through BoardFile::rewrite into the
 * file that sourceOf finds under the sources folder, then reloads the level; failedSave carries
 * one failed save over to the next SAVE.
 */
#include "kx/editor/Editor.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <sstream>

#include "kx/data/Config.h"
#include "kx/data/persist/SavedFile.h"
#include "kx/games/effects/Effects.h"
#include "kx/levels/BoardFile.h"
#include "kx/states/menus/MenuScreen.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"
#include "org/brenlo/tavix/util/Log.h"
#include "org/brenlo/tavix/util/SystemProperties.h"

namespace kx::editor {

namespace {

/// Larger files are not boards; they are refused rather than read.
constexpr std::uintmax_t MAX_BOARD_FILE = 1 << 16;

// Palette buttons show the pictures at half size. A missing picture stays missing, which later
// keeps its button out.
std::shared_ptr<tavix::Image> half(const std::shared_ptr<tavix::Image>& image) {
    return image ? image->getScaledCopy(0.5f) : nullptr;
}

}  // namespace

Editor::Editor() : Editor(findSources(programFolder())) {}

Editor::Editor(std::filesystem::path sources) : sources(std::move(sources)) {}

std::filesystem::path Editor::programFolder() {
    std::error_code ec;
    // On Linux, /proc/self/exe links to the running program. Where it cannot be read, the working
    // folder is used, and that result is empty if even the working folder cannot be found.
    auto program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec && program.has_parent_path()) return program.parent_path();
    return std::filesystem::current_path(ec);
}

std::filesystem::path Editor::findSources(const std::filesystem::path& programFolder) {
    if (auto setting = tavix::SystemProperties::get(SOURCES_SETTING); setting && !setting->empty())
        return std::filesystem::absolute(*setting);
    std::error_code ec;
    // The game runs from its build folder, one or two folders below the source tree.
    std::filesystem::path folder = std::filesystem::absolute(programFolder, ec);
    if (ec) return {};
    // Looks at no more than four folders: programFolder and up to three above it, stopping at the
    // root. For example, from /a/b/build/bin it tries bin, build, b and a, and returns the
    // "content" folder of the first one whose "content" holds "levels".
    for (int up = 0; up < 4 && !folder.empty(); ++up) {
        std::error_code missing;
        if (std::filesystem::is_directory(folder / "content" / "levels", missing)) return folder / "content";
        if (!folder.has_parent_path() || folder.parent_path() == folder) break;
        folder = folder.parent_path();
    }
    return {};
}

void Editor::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    bp = std::make_shared<BlockPool>(game.ZONE);
    failedSave = false;
    type = D::NULL_;
    typeImg.reset();
    btns.clear();
    // Only the pictures the sheets have become buttons.
    auto button = [&](int key, int x, int y, std::shared_ptr<tavix::Image> off, std::shared_ptr<tavix::Image> on,
                      std::function<void()> action) {
        if (!off) return;
        btns[key] = std::make_unique<ImageButton>(container, x, y, std::move(off), std::move(on), "CLICK",
                                                  menus::unlessMoving(game, std::move(action)));
    };
    // Walls 1 to 15 take keys 1 to 15 in a row at y = 10, 35 pixels apart, so WALL4 sits at x =
    // 307. Slot 0 of zoneArr is not offered.
    for (int n = 1; n <= 15; ++n) {
        auto picture = bp->tiles->zoneArr[std::size_t(n)];
        D wall = D::valueOf("WALL" + std::to_string(n));
        auto small = half(picture);
        button(n, 202 + 35 * (n - 1), 10, small, small, [this, wall, picture] { setType(wall, picture); });
    }
    const auto& kinds = TilesEditor::tileKinds();
    // Tile kinds take keys from 21 upward, in a second row at y = 50.
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        auto picture = bp->tiles->tileArr[k];
        D kind = kinds[k];
        auto small = half(picture);
        button(21 + int(k), 202 + 35 * int(k), 50, small, small, [this, kind, picture] { setType(kind, picture); });
    }
    Config& config = Config::getInstance();
    // SAVE runs exit, the same path as Escape. CALC only rewrites the grid in memory.
    button(99, 10, 707, config.getImage("ADVALVAS", "SAVE_OFF"), config.getImage("ADVALVAS", "SAVE_ON"),
           [this, &container, &game] { exit(container, game); });
    button(100, 55, 710, config.getImage("ADVALVAS", "CALC_OFF"), config.getImage("ADVALVAS", "CALC_ON"),
           [this] { calc(); });
    buildGrid(game.level.DATA);
}

void Editor::buildGrid(const Board& data) {
    grid.fill(nullptr);
    // Rows and columns beyond 13 by 20 are ignored, and a smaller board leaves the rest of the
    // grid null. A kind bp cannot paint also leaves its cell null, so that cell is neither drawn
    // nor painted.
    for (int r = 0; r < gH && r < int(data.size()); ++r) {
        for (int k = 0; k < gW && k < int(data[std::size_t(r)].size()); ++k) {
            int pos = r * gW + k;
            auto cell = bp->get(data[std::size_t(r)][std::size_t(k)], pos, r, k);
            if (!cell) continue;
            // pos is row * 20 + col: (2, 3) gives 43, with UP 23 and DOWN 63. An index outside 0
            // to 259 leaves that slot at -1.
            cell->initNeighbour(D::UP, pos - gW, size);
            cell->initNeighbour(D::RIGHT, pos + 1, size);
            cell->initNeighbour(D::DOWN, pos + gW, size);
            cell->initNeighbour(D::LEFT, pos - 1, size);
            grid[std::size_t(pos)] = std::move(cell);
        }
    }
}

Editor::Board Editor::board() const {
    // Cells left null come back as NULL_, so the result always has 13 rows of 20.
    Board kinds(gH, std::vector<D>(gW, D::NULL_));
    for (const auto& cell : grid)
        if (cell) kinds[std::size_t(cell->row)][std::size_t(cell->col)] = cell->type;
    return kinds;
}

void Editor::setType(D kind, std::shared_ptr<tavix::Image> picture) {
    type = kind;
    if (!typeImg)
        typeImg = std::make_unique<ImageView>(std::move(picture), 900.0f, 20.0f);
    else
        typeImg->setImage(std::move(picture));
}

void Editor::Notify(Block& cell) {
    if (type == D::NULL_ || !bp) return;
    // A fresh cell from bp supplies the kind and picture. The existing cell keeps its place and
    // neighbours, and nothing changes when bp cannot paint the kind.
    auto fresh = bp->get(type, cell.pos, cell.row, cell.col);
    if (!fresh) return;
    cell.type = fresh->type;
    cell.img = fresh->img;
}

bool Editor::onButton(int x, int y) {
    // SAVE and CALC sit over the grid's bottom row: a click on them must not paint it.
    for (auto& [key, b] : btns) {
        int bx = b->getX(), by = b->getY();
        if (x >= bx && x < bx + b->getWidth() && y >= by && y < by + b->getHeight()) return true;
    }
    return false;
}

void Editor::paintAt(int x, int y) {
    if (onButton(x, y)) return;
    // The bounds are strict, so a pointer exactly on a cell's edge, such as x = 64 between columns
    // 0 and 1, paints nothing.
    for (auto& cell : grid)
        if (cell && cell->x < x && x < cell->x + Block::dim && cell->y < y && y < cell->y + Block::dim) Notify(*cell);
}

void Editor::mousePressed(int, int x, int y) { paintAt(x, y); }

void Editor::mouseDragged(int oldx, int oldy, int newx, int newy) {
    // The pointer may jump several cells between two events: every cell on the way is painted.
    int steps = std::max({std::abs(newx - oldx), std::abs(newy - oldy), 1});
    for (int i = 1; i <= steps; ++i)
        paintAt(oldx + (newx - oldx) * i / steps, oldy + (newy - oldy) * i / steps);
}

void Editor::calc() {
    // The kinds are copied before any cell changes, so a wall placed during this call is never
    // read as a neighbour by a later cell.
    const Board before = board();
    auto kind = [&](int r, int c) { return before[std::size_t(r)][std::size_t(c)]; };
    for (auto& cell : grid) {
        if (!cell || cell->type != D::EMPTY) continue;
        int r = cell->row, c = cell->col;
        // On the board's edge a neighbour or diagonal is missing: the cell keeps its kind. Rows do not wrap.
        if (r == 0 || r == gH - 1 || c == 0 || c == gW - 1) continue;
        D L = kind(r, c - 1), R = kind(r, c + 1), U = kind(r - 1, c), Dn = kind(r + 1, c);
        D UL = kind(r - 1, c - 1), UR = kind(r - 1, c + 1), DR = kind(r + 1, c + 1), DL = kind(r + 1, c - 1);
        auto random = [](D k) { return k == D::RANDOM; };
        D next = D::EMPTY;
        // A cell with RANDOM on all eight sides becomes WALL15. Otherwise the first matching rule
        // wins: EMPTY to the left with RANDOM to the right and below gives WALL4. A cell that
        // matches no rule stays EMPTY.
        if (random(L) && random(R) && random(U) && random(Dn) && random(UL) && random(UR) && random(DR) &&
            random(DL))
            next = D::WALL15;
        else if (L == D::EMPTY && random(R))
            next = random(Dn) ? D::WALL4 : random(U) ? D::WALL3 : D::WALL10;
        else if (R == D::EMPTY && random(L))
            next = random(Dn) ? D::WALL1 : random(U) ? D::WALL2 : D::WALL9;
        else if (random(U) && Dn == D::EMPTY)
            next = D::WALL8;
        if (next == D::EMPTY) continue;
        cell->type = next;
        cell->img = bp->pictureOf(next);
    }
}

std::filesystem::path Editor::sourceOf(const std::string& resourcePath) const {
    std::string relative = resourcePath;
    // Only a leading "kx/" is dropped: "kx/levels/1.txt" maps to sources/levels/1.txt.
    if (relative.rfind("kx/", 0) == 0) relative.erase(0, 3);
    return sources / relative;
}

std::string Editor::save(const std::filesystem::path& file, const Board& data) {
    try {
        std::error_code ec;
        auto bytes = std::filesystem::file_size(file, ec);
        if (ec) return file.string() + ": " + ec.message();
        // The size is checked before reading, so an oversized file is never loaded into memory.
        if (bytes > MAX_BOARD_FILE) return file.string() + ": too large for a board file";
        std::ifstream in(file, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        if (!in) return file.string() + ": cannot be read";
        std::string out = BoardFile::rewrite(text.str(), data, file.string());
        // The file is replaced through SavedFile::writeAtomically. An exception from rewrite or
        // the write comes back as its message instead of leaving the method.
        SavedFile::writeAtomically(file.string(), std::vector<uint8_t>(out.begin(), out.end()));
        return "";
    } catch (const std::exception& e) {
        return e.what();
    }
}

void Editor::exit(tavix::GameContainer&, tavix::StateBasedGame& game) {
    std::string failure;
    if (sources.empty()) {
        failure = "no board sources (a \"content/levels\" folder) near " + programFolder().string() +
                  "; name them with " + SOURCES_SETTING;
    } else {
        std::filesystem::path file = sourceOf(game.level.PATH);
        std::cout << "Saving to " << file.string() << "..." << std::endl;
        failure = save(file, board());
        if (failure.empty()) std::cout << "Board saved to " << file.string() << std::endl;
    }
    // A failed save keeps the painted board on screen, since reopening the level would lose it; SAVE (or
    // Escape) once more leaves without it, so the editor never holds the developer in.
    if (!failure.empty() && !failedSave) {
        failedSave = true;
        tavix::Log::error("Board not saved: " + failure + "; SAVE again leaves without saving");
        return;
    }
    failedSave = false;
    game.loadLevel(game.level.LEVEL, !game.edit);
}

void Editor::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    Config::effects->renderBack(g);
    if (typeImg && typeImg->getImage()) typeImg->render();
    for (auto& [key, b] : btns) b->render(container, g);
    for (auto& cell : grid)
        if (cell && cell->img) cell->img->draw(float(cell->x), float(cell->y));
}

}  // namespace kx::editor
