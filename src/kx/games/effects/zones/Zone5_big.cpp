/*
 * Zone 5's large background. update runs a three-state cycle. In NULL_ it counts slamdelay down in
 * milliseconds. PRESLAM drives the sword down to SWORD_DOWN. SLAM holds it there for a frame count
 * and then re-arms. render shakes the picture and the eyes only during SLAM, and shows the eyes
 * still during PRESLAM. The eight stair layers bob every frame in every state.
 */
#include "kx/games/effects/zones/Zone5_big.h"

namespace kx {

namespace {
constexpr float SWORD_X = 129;
constexpr float SWORD_Y = 208;
// The sword counts as down once it reaches this y.
constexpr float SWORD_DOWN = 209;
// Frames the sword rests at the bottom while the screen shakes, less the first.
constexpr int SLAM_FRAMES = 41;
constexpr float EYES_X = 110;
constexpr float EYES_Y = 162;
}  // namespace

Zone5_big::Zone5_big(bool withHud, std::shared_ptr<Random> random, std::shared_ptr<ZoneArt> art)
    : BigBackground(5, withHud, "HUD2", std::nullopt, *art),
      stairs1(art->sprite("OTHER", "STAIRS1"), 388, 141, 0.13f, 15, false),
      stairs2(art->sprite("OTHER", "STAIRS2"), 432, 294, 0.14f, 19, true),
      stairs3(art->sprite("OTHER", "STAIRS3"), 560, 182, 0.17f, 17, true),
      stairs4(art->sprite("OTHER", "STAIRS4"), 254, 658, 0.19f, 17, false),
      stairs5(art->sprite("OTHER", "STAIRS5"), 307, 503, 0.15f, 22, false),
      stairs6(art->sprite("OTHER", "STAIRS6"), 552, 396, 0.14f, 15, true),
      stairs7(art->sprite("OTHER", "STAIRS7"), 759, 388, 0.16f, 19, false),
      stairs8(art->sprite("OTHER", "STAIRS8"), 787, 584, 0.13f, 14, true),
      sword(art->sprite("OTHER", "SWORD"), SWORD_X, SWORD_Y),
      random(std::move(random)),
      eyes(art->sprite("OTHER", "EYES")) {
    sword.goUpFirst();
    // The first slam waits a full delay from nextDelay(), just as every later slam does.
    slamdelay = nextDelay();
}

// The delay is 20000 ms plus a draw from nextInt(10000).
int Zone5_big::nextDelay() { return 20000 + random->nextInt(10000); }

void Zone5_big::update(int delta) {
    for (BobLayer* layer : {&stairs2, &stairs3, &stairs1, &stairs4, &stairs5, &stairs6, &stairs7, &stairs8})
        layer->bob();
    // The states run in the order NULL_ → PRESLAM → SLAM → NULL_. Only NULL_ uses delta. The other
    // two states count updates.
    switch (STATE) {
        case State::NULL_:
            slamdelay -= delta;
            if (slamdelay <= 0) {
                slamcount = 0;
                STATE = State::PRESLAM;
            }
            break;
        case State::PRESLAM:
            // The sword stops being driven once its y reaches 209. The same frame then switches to
            // SLAM, so no frame is spent waiting.
            if (sword.y < SWORD_DOWN) sword.slam(0.8f, 20);
            if (sword.y >= SWORD_DOWN) STATE = State::SLAM;
            break;
        case State::SLAM:
            // slamcount starts at 0 on entry and rises to 41. The update after that re-arms the
            // sword. SLAM therefore lasts 42 updates.
            if (slamcount < SLAM_FRAMES) {
                slamcount += 1;
            } else {
                // The sword goes back to its start position and its rise is set up again, as in
                // the constructor, so each cycle begins alike.
                sword.y = SWORD_Y;
                sword.goUpFirst();
                slamdelay = nextDelay();
                STATE = State::NULL_;
            }
            break;
    }
}

void Zone5_big::render(tavix::Graphics& g) {
    if (STATE == State::SLAM) {
        // The offset is fresh each frame, so the picture jitters. For example, a draw of 7 gives
        // dx = 2.
        int dx = random->nextInt(10) - 5;
        int dy = random->nextInt(10) - 5;
        drawBack(float(dx), float(dy));
        if (eyes) eyes->draw(EYES_X + float(dx), EYES_Y + float(dy));
        g.setPosition(dx, dy);
    } else {
        drawBack();
        if (STATE == State::PRESLAM && eyes) eyes->draw(EYES_X, EYES_Y);
    }
    sword.render();
    for (BobLayer* layer : {&stairs2, &stairs3, &stairs1, &stairs4, &stairs5, &stairs6, &stairs7, &stairs8})
        layer->render();
}

}  // namespace kx
