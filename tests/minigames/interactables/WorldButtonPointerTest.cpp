/*
 * Presses a WorldButton with simulated pointer input and counts how often its down and up events
 * fire. SetUp makes one counter for each event, and Button builds a cube wired to both, so every
 * button built in a test reports to the same pair. The tests then send Down, Drag and Up at world
 * points, let frames pass and compare the counts. Button reads the counters, so it can only be
 * called after SetUp has created them.
 */
#include <gtest/gtest.h>

#include "engine/scene/Transform.h"
#include "minigames/interactables/WorldButton.h"
#include "tests/minigames/interactables/EventCounter.h"
#include "tests/minigames/interactables/InteractablesScene.h"

using Engine::Vector3;

namespace InteractablesTests {

namespace {

// A button on the floor at the origin, pressed through the pointer stream: its collider receives the
// press, the release of that press and the pointer leaving it from the engine's collider callbacks.
class WorldButtonPointerTest : public InteractablesScene {
protected:
    void SetUp() override {
        Frames(1);
        downs = &Create("Downs").AddComponent<EventCounter>();
        ups = &Create("Ups").AddComponent<EventCounter>();
    }
    Game::WorldButton& Button(Game::WorldButton::TypeActivity type, bool animated) {
        Engine::GameObject& object = Create("Button");
        object.transform().SetLocalPosition({0, 0.5f, 0});
        object.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
        auto& button = object.AddComponent<Game::WorldButton>();
        button.m_typeActivity = type;
        button.m_isEnableAnimation = animated;
        button.m_endMovePosition = {0, 0.4f, 0};
        button.m_editorMouseDown = downs->Event();
        button.m_editorMouseUp = ups->Event();
        return button;
    }
    void Tap(Vector3 at) {
        Down(at);
        Up(at);
    }

    // The cube is 1 high and centred at y 0.5, so this point lies in the middle of its top face;
    // kBesideIt is 3 units away on x and z, well clear of its half-width of 0.5.
    inline static const Vector3 kOnButton{0, 1, 0};
    inline static const Vector3 kBesideIt{3, 0, 3};
    EventCounter* downs = nullptr;
    EventCounter* ups = nullptr;
};

}  // namespace

TEST_F(WorldButtonPointerTest, AHoldIsReleasedOnceWhetherTheFingerLiftsOnTheButtonOrSlidesOffIt) {
    Game::WorldButton& button = Button(Game::WorldButton::TypeActivity::Hold, true);
    struct Case {
        const char* name;
        bool slideOff;
    };
    // One button serves both cases and the counters are never reset, so the expected totals grow:
    // during the second hold there are 2 downs but still only 1 up.
    int presses = 0;
    for (Case c : {Case{"lifted on it", false}, Case{"slid off, lifted later", true}}) {
        SCOPED_TRACE(c.name);
        Down(kOnButton);
        ++presses;
        Frames(3);  // held: nothing more happens while the finger rests
        EXPECT_TRUE(button.IsHoldButton());
        EXPECT_FLOAT_EQ(button.transform().localPosition().y, 0.4f);
        EXPECT_EQ(downs->count, presses);
        EXPECT_EQ(ups->count, presses - 1);
        if (c.slideOff) {
            Drag(kBesideIt);
            EXPECT_EQ(ups->count, presses) << "released as the finger leaves";
            EXPECT_FALSE(button.IsHoldButton());
            Drag(kOnButton);  // back over it without a new press: still released
            EXPECT_FALSE(button.IsHoldButton());
            // The slide has already raised the release, so this late lift must not add another:
            // ups stays at 2.
            Up(kBesideIt);
        } else {
            Up(kOnButton);
        }
        EXPECT_EQ(ups->count, presses);
        EXPECT_FLOAT_EQ(button.transform().localPosition().y, 0.5f);
    }
}

TEST_F(WorldButtonPointerTest, TwoQuickTapsCountOnceWhileTheClickAnimationRunsAndTwiceWithoutIt) {
    struct Case {
        bool animated;
        int downs;
    };
    for (Case c : {Case{true, 1}, Case{false, 2}}) {
        SCOPED_TRACE(c.animated);
        downs->count = 0;
        Game::WorldButton& button = Button(Game::WorldButton::TypeActivity::Click, c.animated);
        Tap(kOnButton);
        Frames(20);  // a third of a second: within the 2 x 0.5 s animation
        Tap(kOnButton);
        EXPECT_EQ(downs->count, c.downs);
        EXPECT_EQ(ups->count, 0) << "a click button has no release";
        // The next case builds its button at the same spot, so the old one has to be gone before
        // the next tap lands there.
        Engine::DestroyImmediate(button.gameObject());
    }
}

TEST_F(WorldButtonPointerTest, APressThatBeganElsewhereDoesNotPressTheButton) {
    Button(Game::WorldButton::TypeActivity::Hold, false);
    Down(kBesideIt);
    Drag(kOnButton);
    Up(kOnButton);
    EXPECT_EQ(downs->count, 0);
    EXPECT_EQ(ups->count, 0);
}

}  // namespace InteractablesTests
