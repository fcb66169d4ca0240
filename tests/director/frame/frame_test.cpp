// The director's frame: the view first, then the overview and the text of
// that same view; the view equal to viewpoint_drive's frame; the panel with
// nothing of the scene in it, its text wrapped and larger in a large window.
#include <GL/glut.h>

#include <algorithm>
#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "render/scene.h"
#include "director/app/window.h"
#include "director/capture/capture.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/overview/overview.h"
#include "director/platform/platform.h"

namespace {

std::vector<unsigned char> read_pixels(int x, int y, int w, int h)
{
    std::vector<unsigned char> rgb(static_cast<std::size_t>(w) * h * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

// viewpoint_drive's frame of the current state, in a window of the view's
// size.
std::vector<unsigned char> program_frame(int w, int h)
{
    reshape(w, h);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    set_viewpoint_full();
    glFinish();
    return read_pixels(0, 0, w, h);
}

// The director's view, after a whole frame has been drawn once before, so
// that whatever the overview and the panel leave behind is in force.
std::vector<unsigned char> view_of_director()
{
    director_reshape(WIDTH, HEIGHT);
    for (int i = 0; i < 2; ++i) draw_director_frame();
    glFinish();
    return read_pixels(0, 0, 400, 300);
}

} // namespace

TEST_F(Frame, DisplayDrawsTheViewBeforeTheOverviewAndTheText)
{
    place_car(1.0f);
    draw_director_frame(); // the distant view
    view = 8;
    director_pointer(260, PANEL + 120);
    const std::vector<fb_item> items = feedback_items(director_display);
    const overview_camera o = overview_matrices();
    const vec3 eye = in_overview(o, {60, -40, 200});
    EXPECT_GE(line_ends_at_radius(items, eye, 7, std::array<float, 3>{0, 0, 0}.data()), 16)
        << "the overview shows the helicopter's eye";
    ASSERT_FALSE(texts(derived.text).empty());
    EXPECT_EQ(texts(derived.text)[0], "View 8 (full routine): helicopter, moved by the pointer");
    EXPECT_EQ(texts(derived.text)[3], " 1 gluLookAt(60, -40, 200,  0, 0, 0,  0, 0, 1): in the world frame");
}

TEST_F(Frame, ViewIsTheProgramsFrame)
{
    const struct {
        int view;
        float direction;
        bool fog;
    } cases[] = {{0, 1.0f, false}, {0, 1.0f, true}, {3, 2.0f, false}, {4, 3.0f, true}, {6, 5.0f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << (c.fog ? " in fog" : ""));
        view = c.view;
        place_car(c.direction, 0.03f);
        if (c.fog != fog_enabled) output_of([] { keyboard('f', 0, 0); });
        const std::vector<unsigned char> expected = program_frame(400, 300);
        const std::vector<unsigned char> got = view_of_director();
        EXPECT_TRUE(got == expected);
        EXPECT_EQ(win_width, 400);
        EXPECT_EQ(win_height, 300);
    }
}

TEST_F(Frame, PanelHoldsTextAndLegendButNothingOfTheScene)
{
    const float* scene[] = {grass, road, house_wall, house_roof, car_body, car_axle, car_wheel, fog};
    const struct {
        int view;
        bool reduced, fog, matrices;
    } cases[] = {{0, false, false, false}, {4, false, true, true}, {8, false, false, true}, {1, true, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view);
        view = c.view;
        model.reduced_routine = c.reduced;
        model.show_matrices = c.matrices;
        place_car(1.0f);
        if (c.fog != fog_enabled) output_of([] { keyboard('f', 0, 0); });
        draw_director_frame();
        glFinish();
        const std::vector<unsigned char> panel = read_pixels(0, HEIGHT - PANEL, WIDTH, PANEL);
        int text = 0, white = 0;
        for (std::size_t k = 0; k < panel.size(); k += 3) {
            const rgb colour{panel[k] / 255.0f, panel[k + 1] / 255.0f, panel[k + 2] / 255.0f};
            for (const float* s : scene)
                ASSERT_FALSE(near_colour(colour, s, 1.5f / 255)) << "a scene colour at (" << (k / 3) % WIDTH << ", "
                                                                << (k / 3) / WIDTH << ")";
            const float dark[3] = {0.05f, 0.05f, 0.15f}, paper[3] = {1, 1, 1};
            text += near_colour(colour, dark);
            white += near_colour(colour, paper);
        }
        EXPECT_GT(text, 1500);
        EXPECT_GT(white, static_cast<int>(panel.size() / 3 * 3 / 4));
    }
}

namespace {

struct text_rows {
    std::vector<double> left_column, right_column; // the calls' and the legend's characters' bottom edges
    double rightmost_left;                         // the calls' widest reach
};

// Whether a character's bottom edge lies in a part's rows: a row's
// characters reach no further below its baseline than a quarter line.
bool in_part(double left, double bottom, panel_part part)
{
    const panel_span& s = derived.panel.spans[static_cast<int>(part)];
    const double y = bottom - row_height();
    return left >= s.x0 && left < s.x1 && y >= s.bottom - derived.panel.line / 4 - 1 && y <= s.top + 1;
}

// Where the panel's characters go: each is a quad (in feedback, polygons) in
// the text's colour, its bottom edge the same distance below the baseline
// whatever the character, so that each line gives a row; the calls' rows and
// the legend's, wherever the panel has put them.
text_rows panel_characters()
{
    text_rows rows{{}, {}, 0};
    const float dark[3] = {0.05f, 0.05f, 0.15f};
    for (const fb_item& item : feedback_items(draw_panel)) {
        if (item.token != GL_POLYGON_TOKEN) continue;
        const fb_vertex& v = item.vertices[0];
        if (!near_colour(v, dark)) continue;
        double left = v.x, bottom = v.y;
        for (const fb_vertex& corner : item.vertices) {
            left = std::min(left, corner.x);
            bottom = std::min(bottom, corner.y);
        }
        const bool calls = in_part(left, bottom, panel_part::calls);
        if (!calls && !in_part(left, bottom, panel_part::legend)) continue;
        auto& column = calls ? rows.left_column : rows.right_column;
        if (std::find(column.begin(), column.end(), bottom) == column.end()) column.push_back(bottom);
        if (calls) rows.rightmost_left = std::max(rows.rightmost_left, left);
    }
    return rows;
}

} // namespace

TEST_F(Frame, PanelWrapsLongLinesAndGrowsItsFontWithTheWindow)
{
    view = 4;
    place_car(1.0f);
    // The window in device pixels, and how many of them make a pixel of the
    // screen's layout: the larger font from 600 of those on.
    // At 800 x 300 the panel's ten rows hold the calls, and the legend gives
    // way, named; at 500 x 480 it goes under the calls, which have the
    // window's width; at 400 the eye's line, some 430 pixels long, goes on in
    // a row of its own, and the legend gives way.
    const struct {
        int w, h;
        float ratio;
        double line;
        bool wraps, legend;
    } sizes[] = {{800, 480, 1, 14, false, true},  {1600, 640, 1, 22, false, true},  {800, 300, 1, 14, false, false},
                 {500, 480, 1, 14, false, true},  {400, 480, 1, 14, true, false},   {1600, 1000, 2, 14, false, true}, {1600, 1200, 2, 22, false, true}};
    for (const auto& s : sizes) {
        SCOPED_TRACE(testing::Message() << s.w << " x " << s.h << " at " << s.ratio);
        model.window.pixel_ratio = s.ratio;
        director_reshape(s.w, s.h);
        draw_view();
        update_derived();
        const text_rows rows = panel_characters();
        // Every line of text has a row of its own, one line apart.
        const std::size_t lines = overview_text(derived.captured).size();
        if (s.wraps) ASSERT_GT(rows.left_column.size(), lines);
        else ASSERT_EQ(rows.left_column.size(), lines);
        for (std::size_t i = 1; i < rows.left_column.size(); ++i)
            EXPECT_NEAR(rows.left_column[i - 1] - rows.left_column[i], s.line, 0.01);
        // No character starts beyond its column, nor below the panel.
        EXPECT_LT(rows.rightmost_left, derived.panel.spans[static_cast<int>(panel_part::calls)].x1 - 6);
        EXPECT_GT(rows.left_column.back(), row_height()) << "text below the panel";
        EXPECT_EQ(!rows.right_column.empty(), s.legend) << "the legend's rows";
        EXPECT_EQ(derived.panel.gave_way.find("the legend") != std::string::npos, !s.legend) << derived.panel.gave_way;
    }
}

// No number, window size or word makes a frame go on without end: the
// overview's dashes and the panel's wrapping are bounded.
TEST_F(Frame, NoInputMakesTheFrameEndless)
{
    director_state s = current_state();
    std::string error;
    ASSERT_TRUE(read_state("camera=0,25,300,0,25,0,0,1,0&ortho=-2e10,2e10,-150,150,1,600&angle=1&paused", s, error));
    apply_state_and_exercise(s);
    draw_view();
    update_derived();
    const std::vector<fb_item> items = feedback_items(draw_overview);
    EXPECT_LT(items.size(), 20000u) << "the overview's lines were cut into that many pieces";

    const std::string word(400, 'w');
    for (int width : {1, 60, 120}) {
        SCOPED_TRACE(width);
        director_reshape(width, HEIGHT);
        ASSERT_TRUE(read_state("view=3&angle=2&paused", s, error));
        apply_state_and_exercise(s);
        EXPECT_EQ(frame_pixels().size(), static_cast<std::size_t>(width) * HEIGHT * 3);
    }
    director_reshape(1, 1);
    EXPECT_EQ(frame_pixels().size(), 3u);
    director_reshape(WIDTH, HEIGHT);
    ASSERT_TRUE(load_exercises("[{\"title\": \"" + word + "\", \"task\": \"" + word + " " + word +
                                   "\", \"target\": \"camera=250,0,100,0,0,0,0,0,1\"}]",
                               error))
        << error;
    start_exercise(0);
    EXPECT_EQ(frame_pixels().size(), static_cast<std::size_t>(WIDTH) * HEIGHT * 3);
}
