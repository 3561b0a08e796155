#pragma once
// A desktop container set up over the fake platform, clock and a recording back end, with a game that
// notes the keys and mouse presses it receives (it stands behind every component in the input lists).
#include <memory>
#include <string>
#include <vector>

#include "org/brenlo/tavix/AppGameContainer.h"
#include "org/brenlo/tavix/Game.h"
#include "org/brenlo/tavix/InputAdapter.h"
#include "org/brenlo/tavix/gui/ComponentListener.h"
#include "support/FakeClock.h"
#include "support/FakePlatform.h"
#include "support/RecordingBackEnd.h"

namespace kxtest {

class ListeningGame : public tavix::Game, public tavix::InputAdapter {
public:
    bool closeRequested() override { return true; }
    std::string getTitle() override { return "Components"; }
    void init(tavix::GameContainer&) override {}
    void update(tavix::GameContainer&, int) override {}
    void render(tavix::GameContainer&, tavix::Graphics&) override {}
    void keyPressed(int key, char16_t) override { keys.push_back(key); }
    void mousePressed(int button, int, int) override { buttons.push_back(button); }

    std::vector<int> keys;
    std::vector<int> buttons;
};

/// Counts the activations of the components it listens to.
class Activations : public tavix::ComponentListener {
public:
    void componentActivated(tavix::AbstractComponent&) override { count++; }
    int count = 0;
};

class FakeContainer {
public:
    static constexpr int WIDTH = 640;
    static constexpr int HEIGHT = 480;

    /// With another scripted platform (one that reads something real, say).
    explicit FakeContainer(std::shared_ptr<FakePlatform> given = nullptr) : FakeContainer(WIDTH, HEIGHT, given) {}
    /// A display of another size (the game's own 1024 by 768, say).
    FakeContainer(int width, int height, std::shared_ptr<FakePlatform> given = nullptr)
        : width(width),
          height(height),
          clock(std::make_shared<FakeClock>()),
          platform(given ? std::move(given) : std::make_shared<FakePlatform>(clock)),
          backEnd(std::make_shared<RecordingBackEnd>(platform->calls)),
          game(std::make_shared<ListeningGame>()),
          container(std::make_unique<tavix::AppGameContainer>(game, width, height, false, platform, clock, backEnd)) {
        container->setForceExit(false);
        container->setup();
        poll();  // the game's key and mouse listening starts here
    }

    tavix::Input& input() { return *container->getInput(); }
    void poll() { input().poll(width, height); }

    /// A key typed and dispatched at once; the key is not left down.
    void type(int key, char16_t c) {
        platform->key(key, c, true);
        poll();
    }
    /// Button events at drawing-context positions (the platform counts y from the bottom).
    void press(int button, int x, int y) { platform->press(button, x, height - y); }
    void release(int button, int x, int y) { platform->release(button, x, height - y); }
    /// The button goes down, and stays down, where the pointer is.
    void holdDown(int button) {
        platform->buttonsDown.insert(button);
        platform->press(button, platform->mouseX, platform->mouseY);
    }
    /// The held button comes up where the pointer is.
    void letGo(int button) {
        platform->buttonsDown.erase(button);
        platform->release(button, platform->mouseX, platform->mouseY);
    }
    void pointAt(int x, int y) {
        platform->mouseX = x;
        platform->mouseY = height - y;
    }

    const int width, height;
    std::shared_ptr<FakeClock> clock;
    std::shared_ptr<FakePlatform> platform;
    std::shared_ptr<RecordingBackEnd> backEnd;
    std::shared_ptr<ListeningGame> game;
    std::unique_ptr<tavix::AppGameContainer> container;
};

}  // namespace kxtest
