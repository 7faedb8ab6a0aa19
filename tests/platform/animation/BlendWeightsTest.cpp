/*
 * Checks the weights that 1D and 2D blend trees give their children, without an animator or a
 * world. The functions fill a buffer supplied by the caller, with one entry per child in the order
 * of the points or thresholds.
 */
#include "platform/animation/BlendWeights.hpp"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using platform::BlendWeights1D;
using platform::BlendWeights2D;

// The mother's locomotion layout: x = Turn, y = Forward.
const std::vector<glm::vec2> Locomotion = {{0, 0}, {0, 0.5f}, {0, 1}, {0, -0.5f}, {-1, 0}, {1, 0}};

std::vector<float> Weights2D(glm::vec2 at) {
    std::vector<float> w(Locomotion.size());
    BlendWeights2D(Locomotion, at, w);
    return w;
}

TEST(BlendWeights, BlendWeights2D_EachChildAloneAtItsOwnPoint) {
    for (std::size_t i = 0; i < Locomotion.size(); ++i) {
        const std::vector<float> w = Weights2D(Locomotion[i]);
        for (std::size_t k = 0; k < w.size(); ++k)
            EXPECT_NEAR(w[k], k == i ? 1.0f : 0.0f, 1e-6f) << i << "/" << k;
    }
}

TEST(BlendWeights, BlendWeights2D_WeightsAreNonNegativeAndSumToOneEverywhere) {
    // The grid reaches past the outermost children on all sides, so points outside the layout are
    // covered as well as those between children.
    for (float x = -1.6f; x <= 1.6f; x += 0.1f)
        for (float y = -1.2f; y <= 1.6f; y += 0.1f) {
            const std::vector<float> w = Weights2D({x, y});
            for (float v : w)
                EXPECT_GE(v, 0.0f);
            EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0f), 1.0f, 1e-5f) << x << ", " << y;
        }
}

TEST(BlendWeights, BlendWeights2D_HalfwayBetweenNeighboursSharesEqually) {
    const std::vector<float> w = Weights2D({0, 0.25f});
    EXPECT_NEAR(w[0], 0.5f, 1e-5f);
    EXPECT_NEAR(w[1], 0.5f, 1e-5f);
    const std::vector<float> beyond = Weights2D({0, 1.5f});
    EXPECT_NEAR(beyond[2], 1.0f, 1e-5f) << "past the run point the run clip keeps it all";
}

TEST(BlendWeights, BlendWeights1D_InterpolatesBetweenNeighboursAndClampsAtTheEnds) {
    const std::vector<float> thresholds = {-1.0f, 0.0f, 2.0f};
    struct Case {
        float Value;
        std::vector<float> Expected;
    };
    // -0.25 lies three quarters of the way from -1 to 0, so the middle child gets 0.75. 1.5 lies
    // three quarters of the way from 0 to 2, so the last child does.
    for (const Case& c : {Case{-5.0f, {1, 0, 0}}, Case{-0.25f, {0.25f, 0.75f, 0}}, Case{0.0f, {0, 1, 0}},
                          Case{1.5f, {0, 0.25f, 0.75f}}, Case{9.0f, {0, 0, 1}}}) {
        // Starting from -1 exposes an entry the function fails to write, which a zero would hide.
        std::vector<float> w(3, -1.0f);
        BlendWeights1D(thresholds, c.Value, w);
        for (std::size_t i = 0; i < 3; ++i)
            EXPECT_NEAR(w[i], c.Expected[i], 1e-6f) << c.Value << " child " << i;
    }
}

} // namespace
