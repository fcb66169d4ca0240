// Placing a label: beside its point where there is room, in whichever
// corner is free, never over the point; further off with a leader where
// nothing beside is free; nowhere when nothing near is; and the outline
// round points that no label may enter.
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "director/overview/label_placement.h"

namespace {

const screen_point AT{200, 150};
const double W = 60, H = 14;

// How far the box lies from the point: 0 when it holds it.
double gap(const screen_box& b, screen_point p)
{
    const double dx = std::max({b.x0 - p.x, 0.0, p.x - b.x1}), dy = std::max({b.y0 - p.y, 0.0, p.y - b.y1});
    return std::hypot(dx, dy);
}

} // namespace

TEST(LabelPlacement, ALabelStandsBesideItsPointInTheCornerThatIsFree)
{
    // Each quadrant round the point left free, the rest of the picture
    // taken up by two boxes: the half across and the other half's quarter.
    const struct {
        const char* name;
        screen_box across, quarter;
        bool right, above;
    } cases[] = {
        {"above right", {0, 0, 400, AT.y}, {0, AT.y, AT.x, 300}, true, true},
        {"below right", {0, AT.y, 400, 300}, {0, 0, AT.x, AT.y}, true, false},
        {"above left", {0, 0, 400, AT.y}, {AT.x, AT.y, 400, 300}, false, true},
        {"below left", {0, AT.y, 400, 300}, {AT.x, 0, 400, AT.y}, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        label_room room{400, 300, {c.across, c.quarter}, {}, {}};
        const label_place p = place_label(room, AT, W, H);
        ASSERT_TRUE(p.shown);
        EXPECT_FALSE(p.leader);
        EXPECT_EQ(p.box.x1 - p.box.x0, W);
        EXPECT_EQ(p.box.y1 - p.box.y0, H);
        EXPECT_EQ(p.box.x0 >= AT.x, c.right);
        EXPECT_EQ(p.box.x1 <= AT.x, !c.right);
        EXPECT_EQ(p.box.y0 >= AT.y, c.above);
        EXPECT_EQ(p.box.y1 <= AT.y, !c.above);
        EXPECT_GT(gap(p.box, AT), 2.0) << "clear of its point";
        EXPECT_LT(gap(p.box, AT), 8.0) << "beside it";
        EXPECT_EQ(room.taken.size(), 3u) << "the room holds the label once placed";
    }
}

TEST(LabelPlacement, WithNothingBesideFreeALabelStandsOffWithALeaderOrNowhere)
{
    // A ring of taken room round the point, 30 pixels each way.
    label_room room{400, 300, {{AT.x - 30, AT.y - 30, AT.x + 30, AT.y + 30}}, {}, {}};
    const label_place p = place_label(room, AT, W, H);
    ASSERT_TRUE(p.shown);
    EXPECT_TRUE(p.leader);
    EXPECT_GE(gap(p.box, AT), 30.0);
    EXPECT_NEAR(gap(p.box, AT), std::hypot(p.end.x - AT.x, p.end.y - AT.y), 1e-9) << "the leader ends on the ground";
    EXPECT_EQ(room.lines.size(), 1u) << "the leader, a line later labels keep clear of";
    EXPECT_TRUE(p.box.x0 >= 0 && p.box.y0 >= 0 && p.box.x1 <= 400 && p.box.y1 <= 300);

    label_room full{400, 300, {{0, 0, 400, 300}}, {}, {}};
    EXPECT_FALSE(place_label(full, AT, W, H).shown);
}

TEST(LabelPlacement, TheOutlineRoundPointsRunsCounterClockwiseByTheOutermost)
{
    const std::vector<screen_point> hull = convex_hull({{0, 0}, {10, 0}, {5, 5}, {10, 10}, {0, 10}, {5, 0}, {3, 7}});
    const std::vector<std::pair<double, double>> corners = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    ASSERT_EQ(hull.size(), 4u);
    const auto start = std::find_if(hull.begin(), hull.end(), [](const screen_point& p) { return p.x == 0 && p.y == 0; });
    ASSERT_NE(start, hull.end());
    for (std::size_t k = 0; k < 4; ++k) {
        const screen_point& p = hull[(start - hull.begin() + k) % 4];
        EXPECT_EQ(p.x, corners[k].first) << k;
        EXPECT_EQ(p.y, corners[k].second) << k;
    }
}
