// The camera rig's rules on their own: the pinch's speed across the zoom range, the starting
// view on wide and tall screens, and the bounds leaving a camera inside them alone.

#include <gtest/gtest.h>

#include "core/CameraRig.h"

namespace core_test {
namespace {

using tumblewick::CameraRig;

constexpr float kRigZoomIn = 4;
constexpr float kRigZoomOut = 45;

struct PinchSpeedCase {
    float size;
    float speed;
};

class PinchSpeed : public testing::TestWithParam<PinchSpeedCase> {};

TEST_P(PinchSpeed, IsFineZoomedInAndFastZoomedOut) {
    EXPECT_FLOAT_EQ(CameraRig::PinchSpeed(GetParam().size, kRigZoomIn, kRigZoomOut),
                    GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(AcrossTheRange, PinchSpeed,
                         testing::Values(PinchSpeedCase{kRigZoomIn, 50}, PinchSpeedCase{3, 50},
                                         PinchSpeedCase{(kRigZoomIn + kRigZoomOut) / 2, 30},
                                         PinchSpeedCase{kRigZoomOut, 10}, PinchSpeedCase{60, 10}),
                         [](const testing::TestParamInfo<PinchSpeedCase>& info) {
                             return "Size" + std::to_string(static_cast<int>(info.param.size));
                         });

struct StartingViewCase {
    const char* title;
    float aspect;
    float size;
};

void PrintTo(const StartingViewCase& c, std::ostream* os) {
    *os << c.title;
}

class StartingView : public testing::TestWithParam<StartingViewCase> {};

TEST_P(StartingView, ShowsThirteenCellsAcrossTheShorterSide) {
    EXPECT_FLOAT_EQ(CameraRig::StartingViewSize(GetParam().aspect, kRigZoomIn, kRigZoomOut),
                    GetParam().size);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, StartingView,
    testing::Values(StartingViewCase{"Wide", 16.0f / 9, 6.5f}, StartingViewCase{"Square", 1, 6.5f},
                    // Half a screen's height is 6.5 cells over the width-to-height ratio.
                    StartingViewCase{"Tall", 9.0f / 16, 6.5f * 16 / 9},
                    // A sliver of a window would need more than the widest view.
                    StartingViewCase{"NarrowerThanTheLimitAllows", 0.1f, kRigZoomOut}),
    [](const testing::TestParamInfo<StartingViewCase>& info) { return info.param.title; });

TEST(CameraRigTest, ACameraInsideTheBoundsKeepsItsDepth) {
    const engine::Vec3 inside{99, -59, 3};
    EXPECT_EQ(CameraRig::Bounded(inside, 100, 60), inside);
}

}  // namespace
}  // namespace core_test
