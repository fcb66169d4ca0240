// The point followed, marked: in the view where the textbook's matrices put
// it, or by an arrow at the edge it lies beyond; in each overview with the
// line from the eye through it.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/point_marks.h"

namespace {

const mat4 PROJECTION = perspective(50, 4.0 / 3, 1, 500);
const mat4 MODELVIEW = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});

// The lines of the point's colour that the view's mark is drawn with.
std::vector<fb_item> view_marks()
{
    draw_view();
    return feedback_items([] { draw_point_in_view(derived.captured, model.point.at); });
}

bool crossed_at(const std::vector<fb_item>& items, vec3 at)
{
    int through = 0;
    for (const fb_item& item : items) {
        if (item.token != GL_LINE_TOKEN || !near_colour(item.vertices[0], POINT_COLOUR)) continue;
        const double mx = (item.vertices[0].x + item.vertices[1].x) / 2, my = (item.vertices[0].y + item.vertices[1].y) / 2;
        through += std::hypot(mx - at.x, my - at.y) < 0.5;
    }
    return through >= 2;
}

} // namespace

TEST_F(Director, ViewMarksThePointWhereItLandsOrPointsToTheEdgeItLiesBeyond)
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

TEST_F(Director, EachOverviewMarksThePointWithTheLineFromTheEyeThroughIt)
{
    const vec3 corner = house_points()[0];
    model.point = {true, {corner.x, corner.y, corner.z}};
    const vec3 eye_at = transform(MODELVIEW, corner);
    const vec3 ndc = transform(multiply(PROJECTION, MODELVIEW), corner);
    for (overview_space space : {overview_space::world, overview_space::eye, overview_space::ndc}) {
        SCOPED_TRACE(static_cast<int>(space));
        model.overview.space = space;
        const std::vector<fb_item> items = overview_feedback();
        const overview_camera o = overview_matrices();
        const vec3 at = in_overview(o, space == overview_space::world ? corner : space == overview_space::eye ? eye_at : ndc);
        EXPECT_TRUE(crossed_at(items, at));
        if (space == overview_space::ndc) {
            EXPECT_TRUE(ray_drawn(items, in_overview(o, {ndc.x, ndc.y, -1}), at, POINT_COLOUR));
        } else {
            const vec3 eye = in_overview(o, space == overview_space::world ? vec3{250, 0, 100} : vec3{0, 0, 0});
            EXPECT_TRUE(ray_drawn(items, eye, at, POINT_COLOUR, 20));
        }
    }
}
