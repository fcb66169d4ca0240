// The overview in the eye's own frame: the key n goes round the three
// overviews, and in the eye's frame the scene stands where the view's
// modelview puts it, the camera at the origin looking down -z.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/callbacks.h"
#include "director/director_fixture.h"
#include "director/palette.h"
#include "director/state_text.h"
#include "render/scene.h"

namespace {

// Looks only at filled polygons, so a line or character that passes the spot does not count. The
// match is within 0.05 in x and y, leaves depth out, and accepts either colour, because a point of
// the house can belong to a wall or to the roof.
bool vertex_near(const std::vector<fb_item>& items, vec3 at, const float* a, const float* b)
{
    for (const fb_item& item : items)
        if (item.token == GL_POLYGON_TOKEN)
            for (const fb_vertex& v : item.vertices)
                if (std::fabs(v.x - at.x) < 0.05 && std::fabs(v.y - at.y) < 0.05 && (near_colour(v, a) || near_colour(v, b)))
                    return true;
    return false;
}

} // namespace

TEST_F(Director, KeyNGoesFromTheWorldToTheEyesFrameToTheCubeAndRound)
{
    EXPECT_EQ(output_of([] { director_keyboard('n', 0, 0); }),
              "Overview: the eye's own frame: the camera at the origin, looking down -z.\n");
    // The state text names the space only when it is not the world: "eye", then "ndc", then
    // nothing again after the third press.
    EXPECT_EQ(write_state(), "view=0&eye");
    output_of([] { director_keyboard('n', 0, 0); });
    EXPECT_EQ(write_state(), "view=0&ndc");
    EXPECT_EQ(output_of([] { director_keyboard('n', 0, 0); }), "Overview: the world.\n");
    EXPECT_EQ(write_state(), "view=0");

    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("eye", s, error));
    apply_state(s);
    EXPECT_EQ(model.overview.space, overview_space::eye);
    // The two words exclude each other, so reading both fails with a message.
    EXPECT_FALSE(read_state("eye&ndc", s, error));
    EXPECT_EQ(error, "State text: only one of ndc and eye can be given.");
}

TEST_F(Director, OverviewInTheEyesFrameDrawsTheSceneWhereTheModelviewPutsItAndTheEyeAtTheOrigin)
{
    place_car(1.0f);
    model.overview.space = overview_space::eye;
    // The distant view's camera, written out here as a check independent of the captured one. It
    // stands about 269.3 from the world's origin, so that origin lands near (0, 0, -269.3) in the
    // eye's frame.
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    int checked = 0;
    for (vec3 p : house_points()) {
        const vec3 at = in_overview(o, transform(modelview, p));
        // Points close to the border are left out, since clipping there can replace a vertex by
        // others.
        if (!inside_overview(at, 20)) continue;
        EXPECT_TRUE(vertex_near(items, at, house_wall, house_roof)) << "house point (" << p.x << ", " << p.y << ", " << p.z << ")";
        ++checked;
    }
    // Without this count the test would pass even if every point had been skipped.
    EXPECT_GE(checked, 20);
    const vec3 eye = in_overview(o, {0, 0, 0});
    ASSERT_TRUE(inside_overview(eye));
    EXPECT_GT(line_ends_at_radius(items, eye, 7, EYE_COLOUR), 0);
    EXPECT_TRUE(ray_drawn(items, eye, in_overview(o, {0, 0, -100}), SIGHT_COLOUR, 20));
}
