// The profile list, the new-profile screen and the delete confirmation, played through the game driver.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "kx/data/Config.h"
#include "kx/data/Dictionary.h"
#include "kx/data/UserData.h"
#include "kx/states/menus/ProfilesState.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"
#include "support/MenuSteps.h"

namespace {

using kx::Config;
using kx::D;
using kxtest::GameDriver;
using kxtest::savedProfileNames;
using kxtest::typeNickname;

std::string text(const std::string& id) { return kx::Dictionary::getInstance().get(id).value(); }

template <typename T>
T& screen(GameDriver& game, D id) {
    return dynamic_cast<T&>(*game.game().getState(id));
}

void clickPlay(GameDriver& game) {
    game.click(512, 590);
    game.step();
}

TEST(ProfileScreensGLTest, ANewPlayerMeetsEveryValidationTextCreatesProfilesAndDeletesTheLastToTheMenu) {
    GameDriver game;
    ASSERT_TRUE(game.stepUntil(D::MENU));
    // No profile yet: play leads to the new-profile screen.
    game.click(500, 475);
    ASSERT_TRUE(game.stepUntil(D::PROFILE));
    auto& profile = screen<kx::ProfileState>(game, D::PROFILE);
    game.screenshot("profile", 1);

    // The arrows wrap at both ends.
    int start = profile.getAvatar();
    for (int i = 1; i <= 7; i++) {
        game.click(721, 334);
        game.step();
        EXPECT_EQ(profile.getAvatar(), (start + i) % 7);
    }
    for (int i = 1; i <= 7; i++) {
        game.click(305, 334);
        game.step();
        EXPECT_EQ(profile.getAvatar(), (start + 7 * 7 - i) % 7);
    }

    struct Attempt {
        std::string name;
        const char* rule;
    };
    const Attempt rejected[] = {
        {"", "validation2"},       {"   ", "validation2"},  {"Bob!", "validation3"},
        {"tobbel", "validation1"}, {"TOBBEL", "validation1"},
    };
    for (const Attempt& a : rejected) {
        typeNickname(game, a.name);
        EXPECT_EQ(profile.nickField().getText(), a.name);
        clickPlay(game);
        EXPECT_EQ(profile.validationLabel().getText(), text(a.rule)) << "'" << a.name << "'";
        EXPECT_EQ(game.state(), D::PROFILE);
        if (a.name == "Bob!") game.screenshot("profile", 3);
    }
    game.screenshot("profile", 2);
    EXPECT_TRUE(savedProfileNames(game).empty());

    // The field takes ten characters at most; Enter creates nothing.
    typeNickname(game, "Bob Smithson");
    EXPECT_EQ(profile.nickField().getText(), "Bob Smiths");
    typeNickname(game, "Bob");
    game.key(tavix::Input::KEY_RETURN);
    game.step(5);
    EXPECT_EQ(game.state(), D::PROFILE);
    EXPECT_TRUE(savedProfileNames(game).empty());

    // The play button makes the profile, the current one, and goes to the mode choice.
    int avatar = profile.getAvatar();
    clickPlay(game);
    EXPECT_EQ(profile.validationLabel().getText(), "");
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(savedProfileNames(game), std::vector<std::string>{"Bob"});
    EXPECT_EQ(kx::Profiles(game.userFolder().string()).getProfiles()[0]->character, avatar);
    EXPECT_EQ(kx::Options(game.userFolder().string()).getDefaultProfile(), 0);

    // Escape from the mode choice leads back to the menu. The welcome line leads to the list; "new" to a
    // fresh new-profile screen.
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(512, 50);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    game.click(512, 580);
    ASSERT_TRUE(game.stepUntil(D::PROFILE));
    EXPECT_EQ(profile.nickField().getText(), "");
    EXPECT_EQ(profile.validationLabel().getText(), "");
    typeNickname(game, "bob");
    clickPlay(game);
    EXPECT_EQ(profile.validationLabel().getText(), text("validation1"));
    // A leading blank makes another name; two words are fine.
    typeNickname(game, " Bob Smith");
    clickPlay(game);
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(savedProfileNames(game), (std::vector<std::string>{"Bob", " Bob Smith"}));

    // Delete both: the first ends on the list, the last on the menu.
    game.key(tavix::Input::KEY_ESCAPE);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(512, 50);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    game.screenshot("profiles", 1);
    for (int left = 1; left >= 0; left--) {
        game.click(733, 220);
        ASSERT_TRUE(game.stepUntil(D::DELETE));
        game.click(392, 405);
        ASSERT_TRUE(game.stepUntil(left > 0 ? D::PROFILES : D::MENU));
        EXPECT_EQ(savedProfileNames(game).size(), std::size_t(left));
    }
    EXPECT_EQ(savedProfileNames(game), std::vector<std::string>{});
}

TEST(ProfileScreensGLTest, TheListShowsFourRowsAtMostAndADoubleClickOnOkDeletesExactlyOne) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) {
        kx::Profiles profiles(folder.string());
        // The fourth has an avatar no sheet has: shown as the last one, and left so in the file.
        const std::pair<const char*, int> made[] = {{"Ann", 0}, {"Ben", 3}, {"Cid", 6}, {"Dot", 12}, {"Eve", 2}};
        for (auto [name, avatar] : made) profiles.add(name, avatar);
        profiles.get(0)->score = 750000;
        profiles.get(0)->playTime = 3725.9;
        for (int badge = 0; badge < 5; badge++) profiles.get(0)->achGlobal.add(badge);
        // Damaged play times: undefined and past what a whole number of seconds holds.
        profiles.get(2)->playTime = std::numeric_limits<double>::quiet_NaN();
        profiles.get(3)->playTime = 1e300;
        profiles.Save();
    };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(512, 50);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    auto& list = screen<kx::ProfilesState>(game, D::PROFILES);
    game.screenshot("profiles", 2);

    // Four rows of six entries (four labels here, two buttons elsewhere); no "new" button.
    ASSERT_EQ(list.rowLabels().size(), 16u);
    EXPECT_EQ(list.rowLabels().at(0)->getText(), "Ann");
    EXPECT_EQ(list.rowLabels().at(1)->getText(), "750,000");
    EXPECT_EQ(list.rowLabels().at(2)->getText(), "01:02.05");
    EXPECT_EQ(list.rowLabels().at(3)->getText(), "11%");
    EXPECT_EQ(list.rowLabels().at(7)->getText(), "0");
    EXPECT_EQ(list.rowLabels().at(14)->getText(), "00:00.00");
    EXPECT_EQ(list.rowLabels().at(18)->getText(), "Dot");
    EXPECT_EQ(list.rowLabels().at(20)->getText(), "596523:14.07");
    EXPECT_FALSE(list.offersNew());

    // Cancel on the question deletes nothing and goes straight back.
    game.click(733, 320);
    ASSERT_TRUE(game.stepUntil(D::DELETE));
    auto& question = screen<kx::DeleteState>(game, D::DELETE);
    EXPECT_EQ(question.messageLabel().getText(), kx::Dictionary::format(text("sure_delete"), "Ben"));
    game.screenshot("delete", 1);
    game.key(tavix::Input::KEY_ESCAPE);
    game.step(2);
    EXPECT_EQ(game.state(), D::PROFILES);
    EXPECT_EQ(savedProfileNames(game).size(), 5u);

    // Ben's row: a double click on "ok" deletes him once, not also the profile behind.
    game.click(733, 320);
    ASSERT_TRUE(game.stepUntil(D::DELETE));
    game.click(392, 405);
    game.step();
    game.click(392, 405);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    EXPECT_EQ(savedProfileNames(game), (std::vector<std::string>{"Ann", "Cid", "Dot", "Eve"}));
    EXPECT_EQ(Config::deleteIdx, -1);
    EXPECT_EQ(list.rowLabels().at(18)->getText(), "Eve");
    EXPECT_FALSE(list.offersNew());
    // Nor does the place of "new" answer a click.
    game.click(512, 580);
    game.step(30);
    EXPECT_EQ(game.state(), D::PROFILES);
    EXPECT_FALSE(game.game().transitioning());
    EXPECT_EQ(kx::Profiles(game.userFolder().string()).getProfiles()[2]->character, 12);
    EXPECT_EQ(kx::Profiles(game.userFolder().string()).getProfiles()[2]->playTime, 1e300);

    // Three left: "new" is offered again.
    game.click(733, 320);
    ASSERT_TRUE(game.stepUntil(D::DELETE));
    game.click(392, 405);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    EXPECT_EQ(savedProfileNames(game), (std::vector<std::string>{"Ann", "Dot", "Eve"}));
    EXPECT_TRUE(list.offersNew());
    EXPECT_EQ(list.rowLabels().size(), 12u);
    game.screenshot("profiles", 3);

    // Play on a row makes it the current profile and fades to the mode choice.
    game.click(695, 292);
    game.step(10);
    EXPECT_TRUE(game.game().transitioning());
    ASSERT_TRUE(game.stepUntil(D::SUBMENU));
    EXPECT_EQ(kx::Options(game.userFolder().string()).getDefaultProfile(), 1);
}

TEST(ProfileScreensGLTest, ANameTooWideForItsRowIsCutWithAnEllipsis) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) {
        kx::Profiles profiles(folder.string());
        profiles.add("WWWWWWWWWW", 0);
        profiles.add("Jo", 1);
    };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    game.click(512, 50);
    ASSERT_TRUE(game.stepUntil(D::PROFILES));
    auto& list = screen<kx::ProfilesState>(game, D::PROFILES);
    const kx::TextLabel& wide = *list.rowLabels().at(0);
    EXPECT_EQ(wide.getText().rfind("WWW", 0), 0u) << wide.getText();
    EXPECT_EQ(wide.getText().substr(wide.getText().size() - 3), "...");
    EXPECT_LE(wide.getFont()->getWidth(wide.getText()), kx::ProfilesState::NAME_WIDTH);
    EXPECT_EQ(list.rowLabels().at(6)->getText(), "Jo");
    game.step(2);
    game.screenshot("profiles", 4);
    // The question names the profile whole: there is room for it.
    game.click(733, 220);
    ASSERT_TRUE(game.stepUntil(D::DELETE));
    EXPECT_EQ(screen<kx::DeleteState>(game, D::DELETE).messageLabel().getText(),
              kx::Dictionary::format(text("sure_delete"), "WWWWWWWWWW"));
    game.step(2);
    game.screenshot("delete", 2);
}

TEST(ProfileScreensGLTest, TheNicknameRulesAreTriedInTheirOrder) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) { kx::Profiles(folder.string()).add("Bob", 1); };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    ASSERT_TRUE(Config::scores && Config::scores->valueExists("Tobbel"));
    const std::pair<const char*, const char*> cases[] = {
        {"bOB", "validation1"},          {"tobbel", "validation1"},
        {"", "validation2"},             {" \t ", "validation2"},
        {"Bob!", "validation3"},         {"Zoé", "validation3"},
        {"Bob Smith!!", "validation3"},  {"Abcdefghijk", "validation4"},
        {"Bob Smithso", "validation4"},  {"Abcdefghij", ""},
        {" Bob", ""},                    {"Bob Smith", ""},
    };
    for (auto [name, rule] : cases) EXPECT_EQ(kx::ProfileState::brokenRule(name), rule) << "'" << name << "'";
}

TEST(ProfileScreensGLTest, TheFrontScreensApplyTheCursorOptionOnEntryExceptCreditsAndTheDeleteQuestion) {
    GameDriver::Setup setup;
    setup.beforeStart = [](const std::filesystem::path& folder) { kx::Profiles(folder.string()).add("Ann", 2); };
    GameDriver game(setup);
    ASSERT_TRUE(game.stepUntil(D::MENU));
    // Custom cursors are chosen, but the system's cursor shows when each screen is entered.
    Config::options->saveOptions(0.7f, 0.7f, true, false);
    Config::deleteIdx = 0;
    const std::pair<D, bool> screens[] = {{D::PROFILES, true}, {D::PROFILE, true}, {D::OPTIONS, true},
                                          {D::EXIT, true},     {D::SUBMENU, true}, {D::CREDITS, false},
                                          {D::DELETE, false}};
    for (auto [id, applies] : screens) {
        game.container().setDefaultMouseCursor();
        ASSERT_EQ(game.platform().cursor, nullptr);
        game.game().enterState(id);
        ASSERT_TRUE(game.stepUntil(id)) << id.name();
        EXPECT_EQ(game.platform().cursor != nullptr, applies) << id.name();
        Config::curMsg = nullptr;
    }
    Config::deleteIdx = -1;
}

}  // namespace
