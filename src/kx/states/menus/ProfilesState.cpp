/*
 * Runs the three profile screens, which share the list kept by Config::profiles. The list screen
 * reads the profiles on every entry and builds each shown row under keys derived from its row
 * number. A row's play button stores that row as the default profile, and its delete button passes
 * the row index to the delete screen through Config::deleteIdx. The new-profile screen draws a
 * random avatar on entry, lets the arrows cycle it, and adds a profile only when brokenRule finds
 * no fault with the typed name. The delete screen reads Config::deleteIdx both on entry and on ok,
 * so DeleteState::ask must set it before that screen is entered.
 */
#include "kx/states/menus/ProfilesState.h"

#include <algorithm>
#include <climits>

#include "kx/data/Config.h"
#include "org/brenlo/tavix/AngelCodeFont.h"
#include "org/brenlo/tavix/GameContainer.h"
#include "kx/data/Dictionary.h"
#include "kx/data/persist/options/Options.h"
#include "kx/data/persist/profiles/Profiles.h"
#include "kx/data/persist/scores/Scores.h"
#include "kx/states/menus/MenuMove.h"
#include "kx/states/menus/MenuScreen.h"
#include "kx/utils/NumberFormat.h"
#include "kx/utils/Strings.h"
#include "org/brenlo/tavix/Color.h"
#include "org/brenlo/tavix/state/StateBasedGame.h"

namespace kx {

namespace {

// Builds the centred heading shared by the list and new-profile screens: the dictionary text for
// id in the large off font, in a box 600 px wide starting at x 212.
std::unique_ptr<TextLabel> title(const std::string& id, int y) {
    return std::make_unique<TextLabel>(menus::text(id), Config::getInstance().getFont("fMOff50"), 212, y, 600, 50,
                                       D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
}

/// A damaged file may hold any avatar number; it is shown as the nearest one there is.
int shownAvatar(int character) { return std::clamp(character, 0, ProfileState::AVATARS - 1); }

/// Whole seconds of play; a damaged file's negative, undefined or huge time would not fit an int.
int shownSeconds(double playTime) {
    // The negated comparison also catches NaN, because every comparison with NaN is false; zero,
    // negative and NaN times all show as 0.
    if (!(playTime > 0.0)) return 0;
    // 2147483648.0 is 2^31, one past INT_MAX, so any time from there up is shown as INT_MAX; 3e9
    // seconds, for example, gives INT_MAX.
    return playTime < 2147483648.0 ? int(playTime) : INT_MAX;
}

}  // namespace

// ---- the list ----

ProfilesState::ProfilesState() : spr(Config::getInstance().getSpriteSheet("CHARACTERS_SMALL")) {}

// Only the fixed parts of the screen are built here; the rows depend on the file and are built in
// enter.
void ProfilesState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    lTitle = title("profiles", 70);
    bAdd = std::make_unique<TextButton>(container, menus::text("new"), "fMOn40", "fMOff40", 422, 555, 180, 50, "CLICK",
                                        menus::unlessMoving(game, [&game] { MenuMove::to(game, D::PROFILE); }));
    bCancel = std::make_unique<TextButton>(
        container, menus::text("cancel"), "fMOn25", "fMOff25", 422, 630, 180, 40, "CANCEL",
        menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
    // This read is replaced on every entry, so the rows always come from the list as enter last
    // found it.
    profiles = Config::profiles->getProfiles();
}

void ProfilesState::enter(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    Config::getInstance().setCursor(container);
    profiles = Config::profiles->getProfiles();
    // Clearing all three maps destroys the previous rows' buttons before the new ones are made.
    lbls.clear();
    btns.clear();
    chrs.clear();
    // Only the first ROWS profiles get a row; with six profiles, rows is 4 and list indices 4 and
    // 5 are not shown.
    int rows = std::min<int>(int(profiles.size()), ROWS);
    for (int i = 0; i < rows; i++) buildRow(container, game, i);
}

void ProfilesState::buildRow(tavix::GameContainer& container, tavix::StateBasedGame& game, int i) {
    const Profile& p = *profiles[std::size_t(i)];
    // Rows are 100 px apart, starting at y 152, and each row owns six keys: name, score, time and
    // completion labels, then the play and delete buttons. For row 2, y is 352 and the keys are 12
    // to 17.
    int y = 152 + 100 * i;
    int k = 6 * i;
    auto font = Config::getInstance().getFont("fMOn25");
    auto label = [&](int key, std::string text, int x, int ly, int w) {
        lbls[key] = std::make_unique<TextLabel>(std::move(text), font, x, ly, w, 30, D::LEFT_ALIGNMENT,
                                                D::LEFT_ALIGNMENT, false);
    };
    // The name is cut to fit only when the font loaded; without a font the full name is shown.
    label(k, font ? Strings::fitWidth(*font, p.name, NAME_WIDTH) : p.name, 380, y + 10, NAME_WIDTH);
    label(k + 1, NumberFormat::grouped(p.score), 380, y + 45, 160);
    label(k + 2, Config::FormatTime(shownSeconds(p.playTime)), TIME_X, y + 10, TIME_WIDTH);
    label(k + 3, p.completed(), TIME_X, y + 45, TIME_WIDTH);
    Config& config = Config::getInstance();
    btns[k + 4] = std::make_unique<ImageButton>(container, 670, y + 15, config.getImage("ADVALVAS", "PLAY_OFF"),
                                                config.getImage("ADVALVAS", "PLAY_ON"), "CLICK",
                                                menus::unlessMoving(game, [&game, i] {
                                                    // The row number is passed as the profile index,
                                                    // which holds because rows are built from list index
                                                    // 0 upward.
                                                    Config::options->setDefaultProfile(i);
                                                    menus::fadeTo(game, D::SUBMENU, true);
                                                }));
    btns[k + 5] = std::make_unique<ImageButton>(container, 720, y + 55, config.getImage("ADVALVAS", "DEL_OFF"),
                                                config.getImage("ADVALVAS", "DEL_ON"), "CLICK",
                                                menus::unlessMoving(game, [&game, i] { DeleteState::ask(game, i); }));
    // Avatars are keyed by row, not by k, because render works out their y from the key.
    chrs[i] = menus::cell(spr, shownAvatar(p.character));
}

void ProfilesState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void ProfilesState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG3", 226, 104);
    menus::drawSprite("DIALOG4", 226, 80);
    lTitle->render(g);
    for (auto& [key, label] : lbls) label->render(g);
    for (auto& [key, button] : btns) button->render(container, g);
    for (auto& [row, avatar] : chrs) {
        // The avatar is drawn at x 280, 8 px below its row's y; for row 1 that is y 260.
        if (avatar) avatar->draw(280.0f, float(160 + 100 * row));
    }
    bCancel->render(container, g);
    // The new button is drawn only while fewer than ROWS profiles exist.
    if (offersNew()) bAdd->render(container, g);
}

void ProfilesState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { MenuMove::to(game, D::MENU); }

// ---- a new profile ----

ProfileState::ProfileState()
    : spr(Config::getInstance().getSpriteSheet("CHARACTERS_LARGE")),
      arrow(Config::getInstance().getSpriteSheet("ARROWS_LARGE")) {}

void ProfileState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    // The generator is made once here, and enter uses it on every entry, so init must run before
    // enter.
    random = Random::fromClock();
    // One large cell per avatar is cached, so render only has to index chrs by chr.
    for (int i = 0; i < AVATARS; i++) chrs[i] = menus::cell(spr, i);
    lTitle = title("profile", 70);
    bLeft = std::make_unique<ImageButton>(container, 273, 290, menus::cell(arrow, 0), menus::cell(arrow, 1), "",
                                          menus::unlessMoving(game, [this] { chr = chr == 0 ? AVATARS - 1 : chr - 1; }));
    bRight = std::make_unique<ImageButton>(container, 689, 290, menus::cell(arrow, 3), menus::cell(arrow, 2), "",
                                           menus::unlessMoving(game, [this] { chr = chr == AVATARS - 1 ? 0 : chr + 1; }));
    auto font = Config::getInstance().getFont("fMOn25");
    lValid = std::make_unique<TextLabel>("", font, 212, 465, 600, 40, D::CENTER_ALIGNMENT, D::CENTER_ALIGNMENT, false);
    lNick = std::make_unique<tavix::TextField>(container, font, 374, 515, 300, 40);
    // The field caps what is typed, but brokenRule checks the length again because it accepts any
    // string.
    lNick->setMaxLength(MAX_NAME);
    lNick->setCursorVisible(true);
    lNick->setBorderColor(tavix::Color(1.0f, 0.0f, 0.0f, 1.0f));
    lNick->setBackgroundColor(tavix::Color(0.7f, 0.7f, 0.7f, 1.0f));
    bOk = std::make_unique<TextButton>(container, menus::text("play"), "fMOn40", "fMOff40", 422, 565, 180, 50, "CLICK",
                                       menus::unlessMoving(game, [this, &game] {
                                           // When the name breaks a rule, nothing is added and the
                                           // validation line shows the reason; otherwise the
                                           // profile is saved with the avatar shown now.
                                           if (!validate()) return;
                                           Config::profiles->add(lNick->getText(), chr);
                                           MenuMove::to(game, D::SUBMENU);
                                       }));
    bCancel = std::make_unique<TextButton>(
        container, menus::text("cancel"), "fMOn25", "fMOff25", 422, 630, 180, 40, "CANCEL",
        menus::unlessMoving(game, [this, &container, &game] { exit(container, game); }));
}

void ProfileState::enter(tavix::GameContainer& container, tavix::StateBasedGame&) {
    Config::getInstance().setCursor(container);
    // Each entry shows a fresh random avatar and clears the field and the message left from the
    // last visit.
    chr = random->nextInt(AVATARS);
    lValid->setText("");
    lNick->setText("");
}

std::string ProfileState::brokenRule(const std::string& name) {
    // Rule 1 runs first, so a taken name is reported as such even when it would also break a later
    // rule. The score table is checked only when it is loaded.
    if (Config::profiles->valueExists(name) || (Config::scores && Config::scores->valueExists(name)))
        return "validation1";
    auto blank = [](char c) { return static_cast<unsigned char>(c) <= 0x20; };
    // Rule 2 treats a name made only of spaces and control bytes as blank. An empty name also
    // counts as blank, because all_of over no characters is true, unless rule 1 matched it first.
    if (std::all_of(name.begin(), name.end(), blank)) return "validation2";
    auto allowed = [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == ' ';
    };
    // Rule 3 allows only ASCII letters, digits and spaces; "Ann-2" fails here because of the '-'.
    if (!std::all_of(name.begin(), name.end(), allowed)) return "validation3";
    // Past the previous rule every character is a single byte.
    if (name.size() > std::size_t(MAX_NAME)) return "validation4";
    // The empty id means the name passed every rule, and validate tests for exactly this.
    return "";
}

bool ProfileState::validate() {
    // The line is cleared first, so a message from an earlier failed try does not stay on screen
    // after a success.
    lValid->setText("");
    std::string rule = brokenRule(lNick->getText());
    if (rule.empty()) return true;
    lValid->setText(menus::text(rule));
    return false;
}

void ProfileState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void ProfileState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    menus::drawBackdrop(g);
    menus::drawSprite("DIALOG3", 226, 104);
    lTitle->render(g);
    lValid->render(g);
    bOk->render(container, g);
    bCancel->render(container, g);
    // A cell that failed to load is skipped rather than drawn.
    if (chrs[chr]) chrs[chr]->draw(374.0f, 150.0f);
    lNick->render(container, g);
    bRight->render(container, g);
    bLeft->render(container, g);
}

// Leaving, by cancel or otherwise, goes back to the main menu; nothing typed is saved.
void ProfileState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { MenuMove::to(game, D::MENU); }

// ---- deleting ----

void DeleteState::ask(tavix::StateBasedGame& game, int index) {
    // The index is stored before the state change, so both enter and remove find it.
    Config::deleteIdx = index;
    game.enterState(D::DELETE);
}

void DeleteState::init(tavix::GameContainer& container, tavix::StateBasedGame& game) {
    // The question names the profile, so its text is written on entry.
    box.init(container, game, "delete", "", 270, [this, &game] { remove(game); },
             [this, &container, &game] { exit(container, game); });
}

void DeleteState::enter(tavix::GameContainer&, tavix::StateBasedGame&) {
    const auto& list = Config::profiles->getProfiles();
    int idx = Config::deleteIdx;
    // An index outside the list, such as -1 after a deletion, shows an empty name instead of
    // reading past the list.
    std::string name = idx >= 0 && std::size_t(idx) < list.size() ? list[std::size_t(idx)]->name : "";
    box.messageLabel().setText(Dictionary::format(menus::text("sure_delete"), name));
}

void DeleteState::remove(tavix::StateBasedGame& game) {
    // Deleting resets the index to -1: a second "ok" before the screen is left finds nothing to delete.
    int idx = Config::deleteIdx;
    if (idx < 0 || std::size_t(idx) >= Config::profiles->getProfiles().size()) return;
    Config::profiles->delete_(idx);
    // When the last profile is gone, the list would be empty, so the fade goes to the main menu;
    // otherwise it returns to the list, which rebuilds its rows on entry.
    menus::fadeTo(game, Config::profiles->getProfiles().empty() ? D::MENU : D::PROFILES, false);
}

void DeleteState::update(tavix::GameContainer&, tavix::StateBasedGame&, int delta) { menus::updateBackdrop(delta); }

void DeleteState::render(tavix::GameContainer& container, tavix::StateBasedGame&, tavix::Graphics& g) {
    box.render(container, g);
}

// Leaving goes straight back to the list with no transition, and nothing is deleted.
void DeleteState::exit(tavix::GameContainer&, tavix::StateBasedGame& game) { game.enterState(D::PROFILES); }

}  // namespace kx
