#pragma once
// The developer's board painter: the current level's board as a 13 by 20 grid, a palette of the zone's
// wall pieces and the tile kinds, CALC to frame the playing area with walls and SAVE to write the board
// back into its file and reopen the level. Reached only through the developer switch.
#include <array>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kx/data/enums/D.h"
#include "kx/editor/Block.h"
#include "kx/editor/BlockPool.h"
#include "kx/states/layout/ImageButton.h"
#include "kx/states/layout/ImageView.h"
#include "org/brenlo/tavix/state/BasicGameState.h"

namespace kx::editor {

class Editor : public tavix::BasicGameState {
public:
    using Board = std::vector<std::vector<D>>;

    /// The setting that names the folder holding the board sources ("levels/"), as "-DKX_LEVEL_SOURCES=..."
    /// or an environment variable of that name.
    static constexpr const char* SOURCES_SETTING = "KX_LEVEL_SOURCES";

    /// Saves go to the board files below the folder that findSources finds from the program's folder.
    Editor();
    /// Saves go to the board files below `sources`, the folder that holds "levels/".
    explicit Editor(std::filesystem::path sources);

    D getID() const override { return stateID; }
    void init(tavix::GameContainer&, tavix::StateBasedGame&) override {}
    /// A cell factory for the game's zone, the palette and buttons, and the grid from the level's board.
    void enter(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void update(tavix::GameContainer&, tavix::StateBasedGame&, int) override {}
    /// The zone's background, the chosen kind, the buttons, then the grid.
    void render(tavix::GameContainer& container, tavix::StateBasedGame& game, tavix::Graphics& g) override;
    /// SAVE (also Escape): writes the board to its file, then reopens the level out of edit mode. A board that
    /// cannot be written (no sources found, a file that cannot be read or written) stays in the editor, and
    /// one line says why.
    void exit(tavix::GameContainer& container, tavix::StateBasedGame& game) override;
    void pause(D) override {}
    void resume(D) override {}
    void start(tavix::StateBasedGame&) override {}

    /// Paints the cell strictly under the pointer, unless the pointer is on a button.
    void mousePressed(int button, int x, int y) override;
    void mouseDragged(int oldx, int oldy, int newx, int newy) override;

    /// With a kind chosen, the cell takes that kind and its picture.
    void Notify(Block& cell);
    /// Frames the playing area: EMPTY cells next to RANDOM ones become wall pieces. Every rule reads the kinds
    /// as they were before the call, so the result does not depend on the order the cells are visited in.
    void calc();
    void setType(D kind, std::shared_ptr<tavix::Image> picture);

    /// The grid made anew by `bp` from a board of 13 rows of 20 kinds.
    void buildGrid(const Board& data);
    /// The grid's kinds, row by row.
    Board board() const;
    /// Where the board file of a level's resource path ("kx/levels/...") lives among the sources.
    std::filesystem::path sourceOf(const std::string& resourcePath) const;
    /// The board sources: the folder the setting names, else the first "content" folder holding "levels/" in
    /// `programFolder` or a folder above it (the source tree of a build folder); empty when there is none.
    static std::filesystem::path findSources(const std::filesystem::path& programFolder);
    /// The folder of the running program, or the working folder where the system does not tell it.
    static std::filesystem::path programFolder();
    /// Writes `data` into the board file `file`, keeping everything else of it; "" when written, else why not.
    /// A file that is not exactly one board is left as it is.
    static std::string save(const std::filesystem::path& file, const Board& data);

    D stateID = D::EDITOR;
    std::array<std::shared_ptr<Block>, 260> grid{};
    std::shared_ptr<BlockPool> bp;
    static constexpr int gW = 20;
    static constexpr int gH = 13;
    static constexpr int size = 260;
    std::map<int, std::unique_ptr<ImageButton>> btns;
    std::unique_ptr<ImageView> typeImg;
    D type = D::NULL_;
    /// The folder that holds "levels/"; empty when none was found.
    std::filesystem::path sources;

private:
    /// The last SAVE failed: the next one leaves without saving.
    bool failedSave = false;
    void paintAt(int x, int y);
    bool onButton(int x, int y);
};

}  // namespace kx::editor
