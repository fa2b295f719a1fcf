#include "platform/anim/Ease.h"

#include <cmath>
#include <gtest/gtest.h>

namespace turf {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsAtOne) {
    for (Ease ease : ALL_EASES) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(Evaluate(ease, 0.0), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.0), 1.0);
        // Outside [0, 1] the curve holds its end points.
        EXPECT_EQ(Evaluate(ease, -0.5), 0.0);
        EXPECT_EQ(Evaluate(ease, 1.5), 1.0);
        // The name round-trips, so content can name any curve.
        EXPECT_EQ(EaseFromName(EaseName(ease)), ease);
    }
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
}

TEST(Ease, InOutCurvesPassTheMiddleAtHalfway) {
    for (Ease ease :
         {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
          Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutElastic, Ease::InOutBounce}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_NEAR(Evaluate(ease, 0.5), 0.5, 1e-9);
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    EXPECT_EQ(DEFAULT_EASE, Ease::OutQuad);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::Linear, 0.3), 0.3);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::OutQuad, 0.5), 0.75);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::InQuad, 0.5), 0.25);
    EXPECT_DOUBLE_EQ(Evaluate(Ease::InCubic, 0.5), 0.125);
    EXPECT_NEAR(Evaluate(Ease::OutSine, 0.5), std::sqrt(0.5), 1e-12);
    // Back pulls back before it goes, and overshoots on the way out.
    EXPECT_LT(Evaluate(Ease::InBack, 0.2), 0.0);
    EXPECT_GT(Evaluate(Ease::OutBack, 0.8), 1.0);
    EXPECT_GT(Evaluate(Ease::OutElastic, 0.1), 1.0);
    // Bounce touches the ground between bounces.
    EXPECT_NEAR(Evaluate(Ease::OutBounce, 1.0 / 2.75), 1.0, 1e-9);

    // The power curves and circles never leave [0, 1] and never go back.
    for (Ease ease :
         {Ease::InSine, Ease::OutSine, Ease::InOutSine, Ease::InQuad, Ease::OutQuad, Ease::InOutQuint,
          Ease::InExpo, Ease::OutExpo, Ease::InOutExpo, Ease::InCirc, Ease::OutCirc, Ease::InOutCirc}) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        double previous = 0.0;
        for (int i = 1; i <= 100; ++i) {
            const double v = Evaluate(ease, i / 100.0);
            EXPECT_GE(v, previous - 1e-12);
            EXPECT_LE(v, 1.0);
            previous = v;
        }
    }
}

} // namespace
} // namespace turf
