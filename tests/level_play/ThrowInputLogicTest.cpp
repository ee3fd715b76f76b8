/*
 * Feeds press and release points to the throw logic and checks the direction and force it derives.
 * A table covers straight, diagonal, clamped, upward and empty drags, with a new logic object for
 * each row, and a second test covers the default range and a range of zero.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "level_play/ThrowInputLogic.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;

struct DragCase {
    const char* what;
    Vector2 pull;  // finger movement from the press point
    float maxDelta;
    float force;
    Vector3 direction;
};

// The upward part of the direction is a setting, so every row expects it unchanged whatever the
// drag.
constexpr float kUp = 0.3f;

TEST(ThrowInputLogicTest, ADragBecomesADirectionAgainstThePullAndAForceFromItsDownwardPart) {
    // A pull of (-600, -800) over 1000 gives x 0.6 and force 0.8. Doubling it still gives 0.8, not
    // 1, so the pull is limited by its length and not per axis.
    const DragCase cases[] = {
        {"500 px straight down", {0, -500}, 1000, 0.5f, {0, kUp, 1}},
        {"1500 px down is clamped to full force", {0, -1500}, 1000, 1.0f, {0, kUp, 1}},
        {"pulling upwards throws nothing", {0, 400}, 1000, 0.0f, {0, kUp, 1}},
        {"diagonal pull down-left", {-600, -800}, 1000, 0.8f, {0.6f, kUp, 1}},
        {"twice as long keeps the direction at length 1", {-1200, -1600}, 1000, 0.8f, {0.6f, kUp, 1}},
        {"pull to the right aims left", {300, -400}, 1000, 0.4f, {-0.3f, kUp, 1}},
        {"a shorter authored range", {0, -250}, 500, 0.5f, {0, kUp, 1}},
        {"no movement", {0, 0}, 1000, 0.0f, {0, kUp, 1}},
    };
    for (const DragCase& c : cases) {
        SCOPED_TRACE(c.what);
        Game::ThrowInputLogic logic;
        logic.m_yDireciton = kUp;
        logic.m_maxDelta = c.maxDelta;
        // The press point is away from the origin, so only the difference between the points may
        // matter.
        const Vector2 press(540, 1200);
        logic.HandleInput(Game::InputData{press, press + c.pull});
        EXPECT_NEAR(logic.Force(), c.force, 1e-5f);
        EXPECT_NEAR(logic.Direction().x, c.direction.x, 1e-5f);
        EXPECT_FLOAT_EQ(logic.Direction().y, c.direction.y);
        EXPECT_FLOAT_EQ(logic.Direction().z, c.direction.z);
    }
}

TEST(ThrowInputLogicTest, TheDefaultRangeIsAThousandPixelsAndAZeroRangeIsRefused) {
    Game::ThrowInputLogic logic;
    EXPECT_FLOAT_EQ(logic.m_maxDelta, 1000.0f);
    logic.m_maxDelta = 0.0f;
    logic.SetName("Throw");
    try {
        logic.HandleInput(Game::InputData{{0, 0}, {0, -100}});
        FAIL() << "a zero m_maxDelta was accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'Throw': m_maxDelta"), std::string::npos) << e.what();
    }
    // The refused call must leave the force at zero.
    EXPECT_FLOAT_EQ(logic.Force(), 0.0f);
}

}  // namespace
