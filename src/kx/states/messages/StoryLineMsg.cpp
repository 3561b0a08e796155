/*
 * Builds a conversation box from the dictionary's lines for its key and reveals the bubbles one
 * after another. The constructor gives each line an index shared by convImg, convTxt and clrs, so
 * clrs' size is the bubble count and every index has a text, while a portrait is optional. update
 * raises one bubble's alpha at a time and fades all of them out with the box. render draws the
 * veil, the scroll, the optional particle systems, the tilted bubbles and the button.
 */
#include "kx/states/messages/StoryLineMsg.h"

#include <algorithm>
#include <exception>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "kx/data/Dictionary.h"
#include "kx/states/layout/Screen.h"
#include "org/brenlo/tavix/Graphics.h"
#include "org/brenlo/tavix/SpriteSheet.h"

namespace kx {

namespace {

// The speaker's face for the mood: column idx of "EMO_<mood>" in the sheet "EMO_<speaker>".
std::shared_ptr<tavix::Image> face(const std::string& speaker, const std::string& mood) {
    // Null when the speaker has no sheet or when valueOf throws for a mood it does not know;
    // otherwise the mood's idx picks the column, always in row 0.
    auto sheet = Config::getInstance().getSpriteSheet("EMO_" + speaker);
    if (!sheet) return nullptr;
    try {
        return sheet->getSprite(D::valueOf("EMO_" + mood).idx, 0);
    } catch (const std::exception&) {
        return nullptr;
    }
}

// Only these three keys get the stars and the mount.
bool closesAMode(D key) { return key == D::CONV_END_MATCH3 || key == D::CONV_END_PUZZLE || key == D::CONV_END_ENDUR; }

// Bubbles of one or two lines take 48 pixels; each further line 23 more.
int bubbleHeight(const std::string& text) {
    // "a\nb\nc\nd" has three breaks, four lines: 48 + 23 * 2 = 94 pixels.
    int breaks = int(std::count(text.begin(), text.end(), '\n'));
    return breaks >= 2 ? 48 + 23 * (breaks - 1) : 48;
}

}  // namespace

StoryLineMsg::StoryLineMsg(tavix::GameContainer* container, D type, D key)
    : MessageBox(type, key), grid(sprite("GRID")), story(sprite("STORY")) {
    auto fS19 = Config::getInstance().getFont("fS19");
    int cursor = FIRST_Y;
    int i = 0;
    if (const Conversation* talk = Dictionary::getInstance().getConversation(key.name())) {
        for (const ConversationLine& line : *talk) {
            // Every bubble starts white and fully transparent; update reveals it.
            clrs.emplace_back(1.0f, 1.0f, 1.0f, 0.0f);
            // Odd bubbles sit 15 pixels further right, portrait and text alike; the portrait is 30
            // pixels below its bubble's top.
            bool odd = i % 2 == 1;
            if (auto picture = face(line.chr, line.emo))
                convImg[i] = std::make_shared<ImageView>(picture, odd ? 245.0f : 230.0f, float(cursor + 30));
            convTxt.emplace(i, TextLabel(line.text, fS19, odd ? 275 : 260, cursor, 480, 80, D::LEFT_ALIGNMENT,
                                         D::TOP_ALIGNMENT, false));
            // The next bubble starts where this one ends, so positions are known only after the
            // loop.
            cursor += bubbleHeight(line.text);
            ++i;
        }
    }
    // Two one-line bubbles end at 145 + 96 = 241, giving (510 - 241) / 2 = 134. A conversation
    // running past BAND_END gets 0 and simply starts at FIRST_Y.
    margin = std::max(0, (BAND_END - cursor) / 2);
    // The margin shifts every portrait and text at once, now that the total height is known.
    for (auto& [n, view] : convImg) view->y += float(margin);
    for (auto& [n, label] : convTxt) label.setY(label.getY() + margin);
    // A conversation without bubbles has nothing to reveal.
    mounting = !clrs.empty();
    if (closesAMode(key)) {
        stars = Config::getInstance().getSystem("STARS_YELLOW");
        mount = Config::getInstance().getSystem("MOUNT");
    }
    // With no container the button is made on the first update instead.
    if (container) makeButton(*container, "next");
}

const ImageView* StoryLineMsg::portrait(int i) const {
    auto it = convImg.find(i);
    return it == convImg.end() ? nullptr : it->second.get();
}

void StoryLineMsg::update(tavix::GameContainer& container, tavix::StateBasedGame& game, int delta) {
    // Covers a box built without a container.
    if (!button) makeButton(container, "next");
    if (mount) mount->update(delta);
    if (stars) stars->update(delta);
    if (mounting) {
        // One bubble at a time, each over twice the fade time.
        auto next = std::find_if(clrs.begin(), clrs.end(), [](const tavix::Color& c) { return c.a != 1.0f; });
        // A bubble gains 0.5 / fadeTime alpha per millisecond, so it takes twice the fade time:
        // with a fadeTime of 400, a 16 ms frame adds 0.02. min stops it at exactly 1.0, which the
        // search above and the check below rely on.
        if (next != clrs.end()) next->a = std::min(1.0f, next->a + float(delta) * 0.5f / float(fadeTime));
        // clrs is never empty here, since mounting starts false for an empty conversation.
        if (clrs.back().a == 1.0f) mounting = false;
    }
    if (fadeOut)
        for (tavix::Color& c : clrs) c.a = std::max(0.0f, c.a - fadeStep(delta));
    fade(game, delta);
}

void StoryLineMsg::render(tavix::GameContainer& container, tavix::Graphics& g) {
    grid->draw(0, 0, color);
    story->draw(107, -12, color);
    if (mount) mount->render(Screen::CENTRE_X, Screen::CENTRE_Y);
    if (stars) stars->render(Screen::CENTRE_X, Screen::CENTRE_Y);
    drawBubbles(g);
    if (button) button->render(container, g, color);
}

void StoryLineMsg::drawBubbles(tavix::Graphics& g, int parts) {
    g.pushTransform();
    g.rotate(0, 0, -4);
    for (int i = 0; i < int(clrs.size()); ++i) {
        auto view = convImg.find(i);
        if (view != convImg.end() && (parts & FACES)) view->second->render(clrs[std::size_t(i)]);
        // at cannot throw: the constructor added a text for every index that has a colour.
        if (parts & TEXTS) convTxt.at(i).render(g, clrs[std::size_t(i)]);
    }
    // Undoes the -4 degree tilt before the pop, both about the origin.
    g.rotate(0, 0, 4);
    g.popTransform();
}

}  // namespace kx
