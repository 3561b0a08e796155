#pragma once
// A test suite that shares one running game, brought to the main menu once (starting the game and loading
// its resources costs a second or more). For GL tests only.
#include <gtest/gtest.h>

#include "org/brenlo/tavix/GameContainer.h"
#include "org/brenlo/tavix/Input.h"
#include "support/GameDriver.h"

namespace kxtest {

class GameAtMenu : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        driver = new GameDriver();
        ASSERT_TRUE(driver->stepUntil(kx::D::MENU));
    }
    static void TearDownTestSuite() {
        delete driver;
        driver = nullptr;
    }

    static tavix::GameContainer& container() { return driver->container(); }
    /// The frame's input poll alone: the pointer's events reach the input listeners, nothing is drawn.
    static void poll() { container().getInput()->poll(1024, 768); }

    inline static GameDriver* driver = nullptr;
};

}  // namespace kxtest
