/*
 * Steps a small physics world with a tilted box under a single foot and measures how far
 * FootGroundingIK turns that foot.
 */
#include "support/TestWorld.hpp"

#include "platform/animation/FootGroundingIK.hpp"
#include "platform/object/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"

#include <gtest/gtest.h>

#include <glm/glm.hpp>

#include <cmath>

using namespace platform;
using testing_support::TestWorld;

// A foot over a 20-degree ramp turns to lie on it; with the solver off it stays level.
TEST(FootGroundingIK, TiltsAFootToTheSlopeUnderItOnlyWhileEnabled) {
    for (bool enabled : {true, false}) {
        TestWorld w;
        GameObject& ramp = w.Create("Ramp");
        ramp.transform().SetPosition({0, -0.5f, 0});
        ramp.transform().SetEulerAngles({20, 0, 0});
        // The box turns about its centre, so above the origin its top lies at -0.5 + 0.5 / cos 20,
        // about 0.03. The foot at 0.05 starts just above it.
        ramp.AddComponent<BoxCollider>().Size = {4, 1, 4};
        GameObject& figure = w.Create("Figure");
        auto& solver = figure.AddComponent<FootGroundingIK>();
        solver.SetEnabled(enabled);
        Transform& foot = w.Create("LeftFoot", &figure.transform()).transform();
        foot.SetPosition({0, 0.05f, 0});
        w.RunFrames(2);
        // Up().y is the cosine of the angle to the vertical; the clamp keeps rounding from making
        // acos return NaN.
        const float tilt = glm::degrees(std::acos(glm::clamp(foot.Up().y, -1.0f, 1.0f)));
        if (enabled)
            EXPECT_NEAR(tilt, 20.0f, 1.0f) << "the foot lies on the slope";
        else
            EXPECT_NEAR(tilt, 0.0f, 1e-3f) << "a switched-off solver leaves the foot alone";
    }
}
