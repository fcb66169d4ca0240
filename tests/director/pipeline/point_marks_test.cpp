// The point followed, marked: in the view where the textbook's matrices put
// it, by a ring where the near or far plane cuts it, by an arrow at the edge
// it lies beyond, in words behind the eye; in each overview with the line
// from the eye through it.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/model/palette.h"
#include "director/pipeline/point_marks.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"

namespace {

const mat4 PROJECTION = perspective(50, 4.0 / 3, 1, 500);
const mat4 MODELVIEW = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});

// The lines of the point's colour that the view's mark is drawn with.
std::vector<fb_item> view_marks()
{
    draw_view();
    return feedback_items([] { draw_point_in_view(derived.captured, model.point.at); });
}

// A cross on the point: `arms` lines of the point's colour, each longer
// than two pixels, with their middles on it (in the view the cross's third
// arm runs along the line of sight and shows as no line).
bool crossed_at(const std::vector<fb_item>& items, vec3 at, int arms = 2)
{
    int through = 0;
    for (const fb_item& item : items) {
        if (item.token != GL_LINE_TOKEN || !near_colour(item.vertices[0], POINT_COLOUR)) continue;
        const fb_vertex &a = item.vertices[0], &b = item.vertices[1];
        through += std::hypot((a.x + b.x) / 2 - at.x, (a.y + b.y) / 2 - at.y) < 0.5 && std::hypot(b.x - a.x, b.y - a.y) > 2;
    }
    return through >= arms;
}

bool end_at(const fb_item& line, vec3 at)
{
    for (const fb_vertex& v : line.vertices)
        if (std::hypot(v.x - at.x, v.y - at.y) < 0.5) return true;
    return false;
}

// Every line of the mark drawn over its halo: the halo's lines all come first.
void expect_halo_under(const std::vector<fb_item>& items)
{
    int last_halo = -1, first_point = -1;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (items[i].token != GL_LINE_TOKEN) continue;
        if (near_colour(items[i].vertices[0], HALO_COLOUR)) last_halo = i;
        if (first_point < 0 && near_colour(items[i].vertices[0], POINT_COLOUR)) first_point = i;
    }
    EXPECT_GE(last_halo, 0);
    EXPECT_LT(last_halo, first_point);
}

// The arrow of the point's colour: three lines from its tip, the shaft 24
// pixels back along the way it points, the barbs 8 back and 8 to either side.
void expect_arrow(const std::vector<fb_item>& items, vec3 tip, double dx, double dy)
{
    std::vector<fb_item> lines;
    for (const fb_item& item : items)
        if (item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], POINT_COLOUR)) lines.push_back(item);
    ASSERT_EQ(lines.size(), 3u);
    const vec3 ends[3] = {{tip.x - 24 * dx, tip.y - 24 * dy, 0},
                          {tip.x - 8 * dx + 8 * dy, tip.y - 8 * dy - 8 * dx, 0},
                          {tip.x - 8 * dx - 8 * dy, tip.y - 8 * dy + 8 * dx, 0}};
    for (const vec3& end : ends) {
        bool drawn = false;
        for (const fb_item& line : lines) drawn = drawn || (end_at(line, tip) && end_at(line, end));
        EXPECT_TRUE(drawn) << "from (" << tip.x << ", " << tip.y << ") to (" << end.x << ", " << end.y << ")";
    }
}

} // namespace

TEST_F(Pipeline, ViewMarksThePointWhereItLandsOrPointsToTheEdgeItLiesBeyond)
{
    const vec3 corner = house_points()[0];
    model.point = {true, {corner.x, corner.y, corner.z}};
    EXPECT_TRUE(crossed_at(view_marks(), to_window(PROJECTION, MODELVIEW, corner, 400, 300)));

    // Left of the volume: the arrow's tip stands just inside the left edge.
    const vec3 left = transform(rigid_inverse(MODELVIEW), {-150, 0, -50});
    model.point = {true, {left.x, left.y, left.z}};
    const std::vector<fb_item> items = view_marks();
    bool at_left = false;
    for (const fb_item& item : items)
        if (item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], POINT_COLOUR))
            for (const fb_vertex& v : item.vertices) at_left = at_left || (v.x < 15 && std::fabs(v.y - 150) < 20);
    EXPECT_TRUE(at_left);
    EXPECT_FALSE(crossed_at(items, to_window(PROJECTION, MODELVIEW, left, 400, 300)));
}

// Before the near plane and beyond the far one the point is not drawn: no
// cross where it would land, but a ring round it, over its halo, which the
// legend names.
TEST_F(Pipeline, ViewRingsThePointBeforeNearAndBeyondFar)
{
    const struct {
        vec3 eye;
        const char* legend;
    } cases[] = {{{0.1, 0.1, -0.5}, "point before near: not drawn"}, {{30, -20, -700}, "point beyond far: not drawn"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.legend);
        const vec3 at = transform(rigid_inverse(MODELVIEW), c.eye);
        model.point = {true, {at.x, at.y, at.z}};
        const std::vector<fb_item> items = view_marks();
        const vec3 lands = to_window(PROJECTION, MODELVIEW, at, 400, 300);
        EXPECT_FALSE(crossed_at(items, lands));
        // Sixteen sides, each with two ends 8 pixels from where it would land.
        EXPECT_EQ(line_ends_at_radius(items, lands, 8, POINT_COLOUR), 32);
        expect_halo_under(items);
        update_derived();
        bool named = false;
        for (const legend_entry& e : derived.legend) named = named || std::string(e.label) == c.legend;
        EXPECT_TRUE(named);
    }
    // Where it lands, the legend has no such entry.
    const vec3 corner = house_points()[0];
    model.point = {true, {corner.x, corner.y, corner.z}};
    draw_view();
    update_derived();
    for (const legend_entry& e : derived.legend) EXPECT_EQ(std::string(e.label).find("not drawn"), std::string::npos);
}

// Behind the eye the point has no place in the picture nor a side to point
// to: the view says so in words in its middle, and draws no arrow, wherever
// behind it lies.
TEST_F(Pipeline, BehindTheEyeTheViewSaysSoInWords)
{
    const struct {
        vec3 eye;
        const char* words;
    } cases[] = {{{0, 0, 20}, "point behind the eye"},
                 {{3, 2, 20}, "point behind the eye"},
                 {{-40, 0, 0.5}, "point behind the eye"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eye.x << ", " << c.eye.y << ", " << c.eye.z);
        const vec3 at = transform(rigid_inverse(MODELVIEW), c.eye);
        model.point = {true, {at.x, at.y, at.z}};
        draw_director_frame();
        // No arrow: an arrow's tip stands 10 pixels inside an edge.
        for (const fb_item& item : view_marks()) {
            if (item.token != GL_LINE_TOKEN || !near_colour(item.vertices[0], POINT_COLOUR)) continue;
            for (const fb_vertex& v : item.vertices) {
                EXPECT_TRUE(v.x > 40 && v.x < 360 && v.y > 40 && v.y < 260) << "a line at " << v.x << ", " << v.y;
            }
        }
        draw_director_frame();
        const placed_label* said = nullptr;
        for (const placed_label& l : derived.labels)
            if (l.text == c.words) said = &l;
        ASSERT_NE(said, nullptr);
        // In the middle of the view.
        EXPECT_NEAR((said->x0 + said->x1) / 2.0, 200, 1);
        EXPECT_NEAR((said->y0 + said->y1) / 2.0, 150, 1);
        // Its characters drawn there.
        int drawn = 0;
        for (const glyph_box& g : characters(view_marks()))
            drawn += g.x0 >= said->x0 && g.x1 <= said->x1 && g.y0 >= said->y0 && g.y1 <= said->y1;
        const std::string words = c.words;
        EXPECT_EQ(drawn, static_cast<int>(words.size() - std::count(words.begin(), words.end(), ' ')));
    }
}

// The mark lies over the picture however near the scene under it: under
// your ortho camera the depth runs evenly from near -5 to far 450, and the
// house corner, some 150 units before the eye, lies nearer than the middle
// depth where the mark's lines stand.
TEST_F(Pipeline, ViewsMarkShowsOverTheSceneHoweverNearItLies)
{
    ASSERT_TRUE(apply_text("camera=120,-80,40,0,20,0,0,0,1&ortho=-80,70,-50,60,-5,450"));
    const vec3 corner = house_points()[0];
    const mat4 modelview = look_at({120, -80, 40}, {0, 20, 0}, {0, 0, 1});
    const vec3 at = to_window(ortho(-80, 70, -50, 60, -5, 450), modelview, corner, 400, 300);
    ASSERT_LT(at.z, 0.5);
    ASSERT_TRUE(at.x > 10 && at.x < 390 && at.y > 10 && at.y < 290);
    model.point = {true, {corner.x, corner.y, corner.z}};
    draw_director_frame();
    glFinish();
    int marked = 0;
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
            marked += near_colour(pixel(static_cast<int>(at.x) + dx, static_cast<int>(at.y) + dy), POINT_COLOUR);
    EXPECT_GE(marked, 3);
}

// Off the picture the arrow's tip stands 10 pixels inside the edge it meets
// going from the middle (200, 150) the way the point lies: that of clip x
// and y scaled to the view's pixels.
TEST_F(Pipeline, ViewsArrowPointsFromTheMiddleTheWayThePointLies)
{
    const double f = 1 / std::tan(25 * M_PI / 180); // the perspective's 50 degrees
    const struct {
        const char* name;
        vec3 eye;
    } cases[] = {
        {"left", {-150, 0, -50}},
        {"above", {0, 150, -50}},
        {"below and left, to the bottom edge", {-100, -100, -50}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const vec3 at = transform(rigid_inverse(MODELVIEW), c.eye);
        model.point = {true, {at.x, at.y, at.z}};
        const double sx = f * 0.75 * c.eye.x * 400, sy = f * c.eye.y * 300, d = std::hypot(sx, sy);
        const double dx = sx / d, dy = sy / d;
        const double t = std::min(dx == 0 ? INFINITY : 190 / std::fabs(dx), dy == 0 ? INFINITY : 140 / std::fabs(dy));
        const std::vector<fb_item> items = view_marks();
        expect_arrow(items, {200 + t * dx, 150 + t * dy, 0}, dx, dy);
        expect_halo_under(items);
    }
}

TEST_F(Pipeline, EachOverviewMarksThePointWithTheLineFromTheEyeThroughIt)
{
    const vec3 corner = house_points()[0];
    model.point = {true, {corner.x, corner.y, corner.z}};
    const vec3 eye_at = transform(MODELVIEW, corner);
    const vec3 ndc = transform(multiply(PROJECTION, MODELVIEW), corner);
    const vec3 behind = transform(rigid_inverse(MODELVIEW), {3, 2, 20});
    for (overview_space space : {overview_space::world, overview_space::eye, overview_space::ndc}) {
        SCOPED_TRACE(static_cast<int>(space));
        model.overview.space = space;
        const std::vector<fb_item> items = overview_feedback();
        const overview_camera o = overview_matrices();
        const vec3 at = in_overview(o, space == overview_space::world ? corner : space == overview_space::eye ? eye_at : ndc);
        EXPECT_TRUE(crossed_at(items, at, 3));
        if (space == overview_space::ndc) {
            EXPECT_TRUE(ray_drawn(items, in_overview(o, {ndc.x, ndc.y, -1}), at, POINT_COLOUR));
        } else {
            const vec3 eye = in_overview(o, space == overview_space::world ? vec3{250, 0, 100} : vec3{0, 0, 0});
            EXPECT_TRUE(ray_drawn(items, eye, at, POINT_COLOUR, 20));
            // The line runs on past the point, half as far again.
            const vec3 from = space == overview_space::world ? vec3{250, 0, 100} : vec3{0, 0, 0};
            const vec3 p = space == overview_space::world ? corner : eye_at;
            const vec3 beyond{from.x + 1.5 * (p.x - from.x), from.y + 1.5 * (p.y - from.y), from.z + 1.5 * (p.z - from.z)};
            EXPECT_TRUE(ray_drawn(items, in_overview(o, beyond), eye, POINT_COLOUR, 20));
        }

        // Behind the eye a point has no place in the cube: it is not marked
        // there; in the world and the eye's frame it is.
        model.point = {true, {behind.x, behind.y, behind.z}};
        int marks = 0;
        for (const fb_item& item : overview_feedback())
            marks += item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], POINT_COLOUR);
        EXPECT_EQ(marks > 0, space != overview_space::ndc);
        model.point = {true, {corner.x, corner.y, corner.z}};
    }
}
