// The overview in the eye's own frame: the key n goes round the three
// overviews, and in the eye's frame the scene stands where the view's
// modelview puts it, the camera at the origin looking down -z.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/palette.h"
#include "director/state/state_text.h"
#include "render/scene.h"
#include "director/input/input.h"
#include "director/exercises/exercise_mode.h"

namespace {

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

TEST_F(Overview, KeyNGoesFromTheWorldToTheEyesFrameToTheCubeAndRound)
{
    EXPECT_EQ(output_of([] { director_keyboard('n', 0, 0); }),
              "Overview: the eye's own frame: the camera at the origin, looking down -z.\n");
    EXPECT_EQ(write_state(), "view=0&eye");
    output_of([] { director_keyboard('n', 0, 0); });
    EXPECT_EQ(write_state(), "view=0&ndc");
    EXPECT_EQ(output_of([] { director_keyboard('n', 0, 0); }), "Overview: the world.\n");
    EXPECT_EQ(write_state(), "view=0");

    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("eye", s, error));
    apply_state_and_exercise(s);
    EXPECT_EQ(model.overview.space, overview_space::eye);
    for (const char* both : {"eye&ndc", "ndc&eye"}) {
        EXPECT_FALSE(read_state(both, s, error)) << both;
        EXPECT_EQ(error, "State text: only one of ndc and eye can be given.");
    }
}

TEST_F(Overview, OverviewInTheEyesFrameDrawsTheSceneWhereTheModelviewPutsItAndTheEyeAtTheOrigin)
{
    place_car(1.0f);
    model.overview.space = overview_space::eye;
    const mat4 modelview = look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    int checked = 0;
    for (vec3 p : house_points()) {
        const vec3 at = in_overview(o, transform(modelview, p));
        if (!inside_overview(at, 20)) continue;
        EXPECT_TRUE(vertex_near(items, at, house_wall, house_roof)) << "house point (" << p.x << ", " << p.y << ", " << p.z << ")";
        ++checked;
    }
    EXPECT_GE(checked, 20);
    const vec3 eye = in_overview(o, {0, 0, 0});
    ASSERT_TRUE(inside_overview(eye));
    EXPECT_GT(line_ends_at_radius(items, eye, 7, EYE_COLOUR), 0);
    EXPECT_TRUE(ray_drawn(items, eye, in_overview(o, {0, 0, -100}), SIGHT_COLOUR, 20));
}

namespace {

// What the overview wrote or found no room for.
std::vector<std::string> overview_words()
{
    overview_feedback();
    std::vector<std::string> words = derived.unlabelled;
    for (const placed_label& l : derived.labels) words.push_back(l.text);
    return words;
}

} // namespace

// Looking up from inside the scene, every edge of the volume leaves the
// overview's sphere (the scene's, which holds the eye) before the far plane:
// the cut is labelled with its depth along the line of sight, where the first
// edge, through the bottom left corner, leaves the sphere. The eye's frame
// moves the sphere with the world, so the cut is where it is in the world.
TEST_F(Overview, CutIsLabelledWithItsDepthInTheWorldAndInTheEyesFrame)
{
    ASSERT_TRUE(apply_text("camera=0,0,10,100,0,60,0,0,1&perspective=50,1,500&angle=1&paused"));
    const documented_camera c = world_camera_of({0, 0, 10}, {100, 0, 60});
    const double t = std::tan(50 * std::acos(-1.0) / 360.0), far = 500;
    const vec3 eye = eye_point(c, 0, 0, 0), corner = eye_point(c, -far * t * c.aspect, -far * t, -far);
    const vec3 d{corner.x - eye.x, corner.y - eye.y, corner.z - eye.z}, f{eye.x, eye.y - 25, eye.z};
    const double a = d.x * d.x + d.y * d.y + d.z * d.z, b = 2 * (f.x * d.x + f.y * d.y + f.z * d.z);
    const double q = f.x * f.x + f.y * f.y + f.z * f.z - 145.0 * 145.0;
    const double leaves = (-b + std::sqrt(b * b - 4 * a * q)) / (2 * a);
    ASSERT_LT(leaves, 1.0);
    ASSERT_GT(d.z, 0.0) << "the edge meets no ground";
    char expected[64];
    std::snprintf(expected, sizeof expected, "cut at %.4g, far 500", leaves * far);
    for (overview_space space : {overview_space::world, overview_space::eye}) {
        SCOPED_TRACE(space == overview_space::eye ? "eye" : "world");
        model.overview.space = space;
        const std::vector<std::string> words = overview_words();
        std::string said;
        for (const std::string& w : words) said += " [" + w + "]";
        EXPECT_TRUE(std::find(words.begin(), words.end(), expected) != words.end()) << expected << ", not in" << said;
    }
}

namespace {

// The volume's labels of distance in the overview: where it is cut, and
// its far plane.
std::vector<std::string> volume_labels()
{
    draw_director_frame();
    std::vector<std::string> out;
    for (const placed_label& l : derived.labels)
        if (l.text.rfind("cut at", 0) == 0 || l.text.rfind("far", 0) == 0 || l.text.rfind("near", 0) == 0)
            out.push_back(l.text);
    for (const std::string& t : derived.unlabelled)
        if (t.rfind("cut at", 0) == 0 || t.rfind("far", 0) == 0 || t.rfind("near", 0) == 0) out.push_back(t);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// One volume has one set of distances: the world's overview and the eye's
// frame end its lines at the same places (the ground is the world's, carried
// into the eye's frame) and say the same "cut at" and "far".
TEST_F(Overview, BothOverviewsGiveTheVolumeTheSameDistances)
{
    int cuts = 0;
    for (int v = 0; v < 9; ++v) {
        SCOPED_TRACE(testing::Message() << "view " << v);
        SetUp();
        view = v;
        place_car(1.0f);
        const std::vector<std::string> world = volume_labels();
        model.overview.space = overview_space::eye;
        const std::vector<std::string> eye = volume_labels();
        EXPECT_EQ(world, eye);
        cuts += std::count_if(world.begin(), world.end(), [](const std::string& t) { return t.rfind("cut at", 0) == 0; });
    }
    EXPECT_GE(cuts, 3) << "views whose volume the overview cuts";
}
