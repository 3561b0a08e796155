// Every conversation the game ships, laid out by its box and drawn: the faces and the texts are read back
// bubble by bubble as the box reveals them, and no face may touch any text, and two bubbles must keep at
// least 6 clear pixels between them. All 55 also go onto one contact sheet under build/screens/.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/states/messages/StoryLineMsg.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Graphics.h"
#include "support/GameAtMenu.h"
#include "support/PngFixtures.h"
#include "support/ScreenPixels.h"

namespace kx {
namespace {

constexpr int W = 1024, H = 768;
// Pixels whose centres lie closer than this belong to bubbles fewer than 6 clear pixels apart.
constexpr int GAP = 7;

class Stage : public tavix::StateBasedGame {
public:
    Stage() : StateBasedGame("conversations") {}
    void initStatesList(tavix::GameContainer&) override {}
    void loadLevel(D, bool) override {}
};

// One bit per bubble for each pixel that bubble's faces (or texts) changed when it appeared.
struct Layers {
    std::vector<std::uint8_t> faces = std::vector<std::uint8_t>(std::size_t(W) * H);
    std::vector<std::uint8_t> texts = std::vector<std::uint8_t>(std::size_t(W) * H);
};

void markChanged(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, int bubble,
                 std::vector<std::uint8_t>& bits) {
    for (std::size_t p = 0; p < bits.size(); ++p)
        if (!std::equal(&before[p * 4], &before[p * 4] + 4, &after[p * 4])) bits[p] |= std::uint8_t(1u << bubble);
}

// The first fault found, in words, or empty.
std::string faults(const Layers& l) {
    auto at = [](std::size_t p) {
        // Read-back rows run from the bottom.
        return "(" + std::to_string(p % W) + ", " + std::to_string(H - 1 - int(p / W)) + ")";
    };
    for (std::size_t p = 0; p < l.texts.size(); ++p) {
        if (!l.texts[p]) continue;
        const int x = int(p % W), y = int(p / W);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                if (l.faces[std::size_t(ny) * W + std::size_t(nx)])
                    return "a face touches the text at " + at(p);
            }
    }
    for (std::size_t p = 0; p < l.texts.size(); ++p) {
        const std::uint8_t mine = l.faces[p] | l.texts[p];
        if (!mine) continue;
        if (mine & (mine - 1)) return "two bubbles draw on " + at(p);
        const int x = int(p % W), y = int(p / W);
        for (int dy = -(GAP - 1); dy < GAP; ++dy)
            for (int dx = -(GAP - 1); dx < GAP; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (dx * dx + dy * dy >= GAP * GAP || nx < 0 || ny < 0 || nx >= W || ny >= H) continue;
                const std::size_t q = std::size_t(ny) * W + std::size_t(nx);
                if ((l.faces[q] | l.texts[q]) & ~mine)
                    return "bubbles closer than 6 clear pixels at " + at(p) + " and " + at(q);
            }
    }
    return "";
}

class ConversationLayoutGLTest : public kxtest::GameAtMenu {
protected:
    void TearDown() override { Config::curMsg = nullptr; }

    std::vector<std::uint8_t> drawn(StoryLineMsg& box, int parts) {
        tavix::Graphics& g = *container().getGraphics();
        return kxtest::drawnScreen(g, [&] { box.drawBubbles(g, parts); });
    }

    Stage stage;
};

TEST_F(ConversationLayoutGLTest, EveryConversationKeepsItsFacesOffTheTextAndItsBubblesApart) {
    std::vector<D> conversations;
    for (D d : D::values())
        if (d.name().rfind("CONV_", 0) == 0) conversations.push_back(d);
    ASSERT_EQ(conversations.size(), 55u);

    // The contact sheet: the middle of each finished box at half size, eight to a row.
    constexpr int CX = 200, CY = 110, CW = 600, CH = 580, COLS = 8;
    const int rows = (int(conversations.size()) + COLS - 1) / COLS;
    kxtest::PngPicture sheet;
    sheet.width = COLS * CW / 2;
    sheet.height = rows * CH / 2;
    sheet.colorType = 2;
    sheet.rows.assign(std::size_t(sheet.width) * sheet.height * 3, 40);

    for (std::size_t n = 0; n < conversations.size(); ++n) {
        D key = conversations[n];
        SCOPED_TRACE(key.name());
        const Conversation* talk = Dictionary::getInstance().getConversation(key.name());
        ASSERT_TRUE(talk && !talk->empty());
        StoryLineMsg box(&container(), D::STRY, key);
        ASSERT_EQ(box.bubbleCount(), int(talk->size()));
        ASSERT_LE(box.bubbleCount(), 8) << "one bit per bubble";
        // Bubble k has fully appeared while the next is still hidden: what changed since bubble k - 1 is k's.
        Layers layers;
        std::vector<std::uint8_t> faces = drawn(box, StoryLineMsg::FACES), texts = drawn(box, StoryLineMsg::TEXTS);
        for (int k = 0; k < box.bubbleCount(); ++k) {
            for (int frames = 0; box.bubbleAlpha(k) != 1.0f && frames < 200; ++frames) box.update(container(), stage, 16);
            ASSERT_EQ(box.bubbleAlpha(k), 1.0f);
            if (k + 1 < box.bubbleCount()) {
                ASSERT_EQ(box.bubbleAlpha(k + 1), 0.0f);
            }
            auto f = drawn(box, StoryLineMsg::FACES), t = drawn(box, StoryLineMsg::TEXTS);
            markChanged(faces, f, k, layers.faces);
            markChanged(texts, t, k, layers.texts);
            EXPECT_NE(f, faces) << "bubble " << k << " shows no face";
            EXPECT_NE(t, texts) << "bubble " << k << " shows no text";
            faces = std::move(f);
            texts = std::move(t);
        }
        EXPECT_EQ(faults(layers), "");
        // The whole box as the player sees it, for the sheet.
        tavix::Graphics& g = *container().getGraphics();
        for (int frames = 0; box.isFadingIn() && frames < 100; ++frames) box.update(container(), stage, 16);
        auto whole = kxtest::drawnScreen(g, [&] { box.render(container(), g); });
        const int ox = int(n % COLS) * CW / 2, oy = int(n / COLS) * CH / 2;
        for (int y = 0; y < CH / 2; ++y)
            for (int x = 0; x < CW / 2; ++x)
                for (int c = 0; c < 3; ++c) {
                    int sum = 0;
                    for (int sy = 0; sy < 2; ++sy)
                        for (int sx = 0; sx < 2; ++sx) {
                            const int px = CX + 2 * x + sx, py = H - 1 - (CY + 2 * y + sy);
                            sum += whole[(std::size_t(py) * W + std::size_t(px)) * 4 + std::size_t(c)];
                        }
                    sheet.rows[(std::size_t(oy + y) * std::size_t(sheet.width) + std::size_t(ox + x)) * 3 +
                               std::size_t(c)] = std::uint8_t(sum / 4);
                }
    }
    std::filesystem::path folder(KX_SCREENS_DIR);
    std::filesystem::create_directories(folder);
    std::ofstream out(folder / "conversations_contact_sheet.png", std::ios::binary | std::ios::trunc);
    const std::string png = kxtest::encodePng(sheet);
    out.write(png.data(), std::streamsize(png.size()));
    EXPECT_TRUE(out.good());
}

}  // namespace
}  // namespace kx
