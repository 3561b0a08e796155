// The board painter in the running game, entered directly: the palette, painting, CALC and SAVE by clicks,
// with the board file in a scratch copy of the sources.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "kx/data/Config.h"
#include "kx/editor/Editor.h"
#include "kx/levels/BoardFile.h"
#include "kx/levels/LevelDefinitions.h"
#include "org/brenlo/tavix/util/ResourceLoader.h"
#include "support/DefaultsGuard.h"
#include "support/GameDriver.h"
#include "support/TempDir.h"

namespace {

using kx::D;
using kxtest::GameDriver;

std::string slurp(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

/// The middle of grid cell (row, col) on the screen.
int cx(int col) { return 14 + 50 * col + 25; }
int cy(int row) { return 90 + 50 * row + 25; }

D kindAt(const kx::editor::Editor& editor, int row, int col) { return editor.grid[std::size_t(row * 20 + col)]->type; }

TEST(EditorGLTest, PaintsFromThePaletteFramesWithCalcAndSavesTheBoardWithoutPaintingUnderTheButtons) {
    kxtest::DefaultsGuard defaults;
    kxtest::TempDir dir("editor");
    const std::string path = kx::LevelDefinitions::boardPath(D::MATCH3, D::ZONE0, 1);
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    const std::string original(bytes.begin(), bytes.end());
    const auto file = dir.write("levels/match3/zone0/Level1.txt", original);

    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    auto& kx = game.game();
    // The level as the loader leaves it in edit mode.
    kx::Config::MODUS = D::MATCH3;
    kx.ZONE = D::ZONE0;
    kx.level.LEVEL = D::LEVEL1;
    kx.level.TYPE = D::MATCH3;
    kx.level.PATH = path;
    kx.level.DATA = kx::BoardFile::read(original, path);
    kx.edit = true;
    kx.enterState(D::EDITOR);
    ASSERT_TRUE(game.stepUntil(D::EDITOR));
    auto& editor = dynamic_cast<kx::editor::Editor&>(*kx.getState(D::EDITOR));
    editor.sources = dir.path();
    game.step(2);
    game.screenshot("editor", 1);

    // Before a kind is chosen a click paints nothing.
    game.click(cx(7), cy(6));
    game.step();
    EXPECT_EQ(kindAt(editor, 6, 7), D::RANDOM);

    // BOM is the fifth tile of the half-size palette (x 202 + 35k, y 50), WALL5 the fifth wall (y 10).
    game.click(202 + 35 * 4 + 12, 62);
    game.step();
    EXPECT_EQ(editor.type, D::BOM);
    game.click(cx(7), cy(6));
    game.step();
    EXPECT_EQ(kindAt(editor, 6, 7), D::BOM);

    // EMPTY inside the field, then a drag of WALL5 along row 7 from column 3 to column 6.
    game.click(202 + 35 * 1 + 12, 62);
    game.step();
    game.click(cx(10), cy(5));
    game.step();
    EXPECT_EQ(kindAt(editor, 5, 10), D::EMPTY);
    game.click(202 + 35 * 4 + 12, 22);
    game.step();
    EXPECT_EQ(editor.type, D::WALL5);
    game.moveMouse(cx(3), cy(7));
    game.step();
    game.pressMouse();
    game.step();
    for (int x = cx(3); x <= cx(6); x += 20) {
        game.moveMouse(x, cy(7));
        game.step();
    }
    game.releaseMouse();
    game.step();
    for (int c = 3; c <= 6; ++c) EXPECT_EQ(kindAt(editor, 7, c), D::WALL5) << c;
    EXPECT_EQ(kindAt(editor, 7, 7), D::RANDOM);

    // CALC lies over cells (12, 0) and (12, 1): the click frames the EMPTY cell but paints no WALL5 there.
    game.click(62, 728);
    game.step();
    EXPECT_EQ(kindAt(editor, 5, 10), D::WALL15);
    EXPECT_EQ(kindAt(editor, 12, 0), D::EMPTY);
    EXPECT_EQ(kindAt(editor, 12, 1), D::EMPTY);
    game.step();
    game.screenshot("editor", 2);

    // SAVE, over cell (12, 0) too: the file holds the painted board and the level opens for play.
    game.click(30, 727);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_FALSE(kx.edit);
    std::string expected = original;
    expected[6 * 21 + 7] = 'm';
    expected[5 * 21 + 10] = 'f';
    for (int c = 3; c <= 6; ++c) expected[std::size_t(7 * 21 + c)] = '5';
    EXPECT_EQ(slurp(file), expected);
}

// From a build folder: the sources are found in the source tree above it and SAVE writes there; from a folder
// with nothing of the kind above it SAVE says so in one line and the painted board stays on screen.
TEST(EditorGLTest, SaveFindsTheSourcesAboveTheBuildFolderAndKeepsTheEditsWhereThereAreNone) {
    kxtest::DefaultsGuard defaults;
    kxtest::TempDir dir("editor");
    const std::string path = kx::LevelDefinitions::boardPath(D::MATCH3, D::ZONE1, 12);
    auto bytes = tavix::ResourceLoader::getResourceBytes(path);
    const std::string original(bytes.begin(), bytes.end());
    std::filesystem::create_directories(dir.path() / "build");

    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    auto& kx = game.game();
    kx::Config::MODUS = D::MATCH3;
    kx.ZONE = D::ZONE1;
    kx.level.LEVEL = D::LEVEL12;
    kx.level.TYPE = D::MATCH3;
    kx.level.PATH = path;
    kx.level.DATA = kx::BoardFile::read(original, path);
    kx.edit = true;
    kx.enterState(D::EDITOR);
    ASSERT_TRUE(game.stepUntil(D::EDITOR));
    auto& editor = dynamic_cast<kx::editor::Editor&>(*kx.getState(D::EDITOR));
    editor.sources = kx::editor::Editor::findSources(dir.path() / "build");
    ASSERT_TRUE(editor.sources.empty()) << editor.sources;
    game.step(2);

    // BOM on a playing cell.
    int row = 5, col = 0;
    while (kindAt(editor, row, col) != D::RANDOM) ++col;
    game.click(202 + 35 * 4 + 12, 62);
    game.step();
    game.click(cx(col), cy(row));
    game.step();
    ASSERT_EQ(kindAt(editor, row, col), D::BOM);

    testing::internal::CaptureStderr();
    game.click(30, 727);
    game.step(10);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(kx.getCurrentStateID(), D::EDITOR);
    EXPECT_TRUE(kx.edit);
    EXPECT_EQ(kindAt(editor, row, col), D::BOM);
    // One line says why; nothing was written anywhere.
    std::istringstream lines(said);
    int notSaved = 0;
    for (std::string line; std::getline(lines, line);) notSaved += line.find("ERROR:Board not saved: ") != std::string::npos;
    EXPECT_EQ(notSaved, 1) << said;
    EXPECT_NE(said.find("Board not saved: no board sources"), std::string::npos) << said;
    EXPECT_NE(said.find(kx::editor::Editor::SOURCES_SETTING), std::string::npos) << said;
    game.screenshot("editor_unsaved", 1);

    // The sources appear in the tree above the build folder: the next SAVE writes there and reopens the level.
    const auto file = dir.write("content/levels/match3/zone1/Level12.txt", original);
    editor.sources = kx::editor::Editor::findSources(dir.path() / "build");
    EXPECT_EQ(editor.sources, dir.path() / "content");
    game.click(30, 727);
    ASSERT_TRUE(game.stepUntil(D::LOADING));
    EXPECT_FALSE(kx.edit);
    std::string expected = original;
    expected[std::size_t(row * 21 + col)] = 'm';
    EXPECT_EQ(slurp(file), expected);
    EXPECT_EQ(kx::BoardFile::read(slurp(file), "saved")[std::size_t(row)][std::size_t(col)], D::BOM);
}

}  // namespace
