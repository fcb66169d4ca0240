// The car, the subject of the views that look at it, shows in the overview
// over the camera's marks; too small to read, it is marked by an arrow the
// way it faces.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/overview/overview_scene.h"
#include "render/scene.h"
#include "director/app/window.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/overview/overview.h"
#include "director/overview/overview_camera.h"

namespace {

const float BACKGROUND[3] = {0.93f, 0.95f, 1.0f};
const float ARROW[3] = {0.3f, 0.2f, 0.7f};

// The overview's pixels, RGB from its bottom left.
std::vector<rgb> overview_pixels()
{
    glFinish();
    const int w = overview_width(), h = row_height();
    std::vector<unsigned char> raw(static_cast<std::size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(left_width(), 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, raw.data());
    std::vector<rgb> out;
    for (std::size_t k = 0; k < raw.size(); k += 3) out.push_back({raw[k] / 255.0f, raw[k + 1] / 255.0f, raw[k + 2] / 255.0f});
    return out;
}

// The scene alone, as the overview draws it under everything else.
std::vector<rgb> scene_alone()
{
    glViewport(left_width(), 0, overview_width(), row_height());
    glEnable(GL_SCISSOR_TEST);
    glScissor(left_width(), 0, overview_width(), row_height());
    glClearColor(BACKGROUND[0], BACKGROUND[1], BACKGROUND[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    set_overview_camera();
    draw_scene_with_volume_standing_out(derived.captured);
    glDisable(GL_SCISSOR_TEST);
    return overview_pixels();
}

// The car's colours in full, and washed out as linear fog whose ends lie
// a million units off mixes them with the background: by nearly the same
// share at any distance the overview has.
bool car_colour(const rgb& c)
{
    const float share = 1.0e6f / 2.2e6f;
    for (const float* full : {car_body, car_wheel}) {
        const float washed[3] = {BACKGROUND[0] + (full[0] - BACKGROUND[0]) * share,
                                 BACKGROUND[1] + (full[1] - BACKGROUND[1]) * share,
                                 BACKGROUND[2] + (full[2] - BACKGROUND[2]) * share};
        if (near_colour(c, full, 0.02f) || near_colour(c, washed, 0.02f)) return true;
    }
    return false;
}

bool same(const rgb& a, const rgb& b)
{
    return std::fabs(a.r - b.r) < 3 / 255.0f && std::fabs(a.g - b.g) < 3 / 255.0f && std::fabs(a.b - b.b) < 3 / 255.0f;
}

} // namespace

TEST_F(Overview, CarShowsOverTheCamerasMarksInTheViewsThatLookAtIt)
{
    for (int v = 3; v <= 6; ++v) {
        SCOPED_TRACE(testing::Message() << "view " << v);
        view = v;
        place_car(1.0f);
        draw_view();
        update_derived();
        const std::vector<rgb> alone = scene_alone();
        draw_director_frame();
        const std::vector<rgb> whole = overview_pixels();
        // Only near the car: its points' bounding box, some pixels round.
        const overview_camera o = overview_matrices();
        const mat4 car = car_to_world(v == 3 ? car_z_pos : 0.0f);
        double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
        for (vec3 p : car_points()) {
            const vec3 at = in_overview(o, transform(car, p));
            x0 = std::min(x0, at.x - left_width() - 8);
            x1 = std::max(x1, at.x - left_width() + 8);
            y0 = std::min(y0, at.y - 8);
            y1 = std::max(y1, at.y + 8);
        }
        int car_pixels = 0, shown = 0;
        for (int y = std::max(0, int(y0)); y < std::min(row_height(), int(y1)); ++y)
            for (int x = std::max(0, int(x0)); x < std::min(overview_width(), int(x1)); ++x) {
                const std::size_t k = static_cast<std::size_t>(y) * overview_width() + x;
                if (!car_colour(alone[k])) continue;
                ++car_pixels;
                shown += same(alone[k], whole[k]);
            }
        EXPECT_GE(car_pixels, 10);
        EXPECT_GE(shown, car_pixels * 9 / 10) << shown << " of the car's " << car_pixels << " pixels shown";
    }
}

TEST_F(Overview, ACarTooSmallToReadIsMarkedByAnArrowTheWayItFaces)
{
    view = 5;
    place_car(1.0f);
    const std::vector<fb_item> items = overview_feedback();
    const overview_camera o = overview_matrices();
    const mat4 car = car_to_world(0.0f);
    const vec3 rear = in_overview(o, transform(car, {0, 0, 2})), front = in_overview(o, transform(car, {12, 0, 2}));
    const double length = std::hypot(front.x - rear.x, front.y - rear.y);
    ASSERT_LT(length, 24) << "the car can be read";
    const vec3 heading{(front.x - rear.x) / length, (front.y - rear.y) / length, 0};
    const vec3 start{front.x + 5 * heading.x, front.y + 5 * heading.y, 0};
    EXPECT_TRUE(ray_drawn(items, start, {start.x + heading.x, start.y + heading.y, 0}, ARROW, 10));
    update_derived();
    bool named = false;
    for (const legend_entry& e : derived.legend) named = named || std::string(e.label) == "car and its heading";
    EXPECT_TRUE(named) << "the legend names the arrow";

    // Large enough to read, the car needs no arrow: an overview 1000 x 724.
    director_reshape(2000, 1000);
    const std::vector<fb_item> large = overview_feedback();
    update_derived();
    for (const fb_item& item : large)
        EXPECT_FALSE(item.token == GL_LINE_TOKEN && near_colour(item.vertices[0], ARROW)) << "an arrow";
    for (const legend_entry& e : derived.legend) EXPECT_NE(std::string(e.label), "car and its heading");
}
