// The panel's text: every call the camera routine made, in order, with the
// frame it acted in, for every view of both routines; what the routine did
// with the up vector; the matrices as numbers.
#include <GL/glut.h>

#include <cmath>
#include <cstdio>
#include <sstream>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/frame/frame.h"
#include "director/input/input.h"

namespace {

// One expected call, compared by expect_calls with one numbered line of the panel's text. Neither
// member holds arguments: those are checked by value in TextGivesTheArgumentsAsCalled.
struct call {
    const char* name;
    const char* frame; // the frame its arguments are in, or where it draws
};

bool ends_with(const std::string& s, const std::string& end)
{
    // The size is compared first because it is unsigned: with a longer end the subtraction would
    // wrap round and compare would throw instead of answering false.
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::string number_text(double v, int digits = 6)
{
    // In the stream's default format precision counts significant digits and trailing zeros are
    // dropped, so 250.0 gives "250", and -0.928477 with 3 digits gives "-0.928".
    std::ostringstream out;
    out.precision(digits);
    out << v;
    return out.str();
}

// The calls as lines " 1 name(...): ... frame", after the head, the
// projection and "Modelview, from the identity:".
void expect_calls(const std::vector<std::string>& lines, const std::vector<call>& calls)
{
    // Three lines of head and one for each call are the least there can be. Notes come on top of
    // that, so this guards lines[2] but not the walk below, which checks its index again.
    ASSERT_GE(lines.size(), 3 + calls.size());
    EXPECT_EQ(lines[2], "Modelview, from the identity:");
    std::size_t line = 3;
    // The index i counts calls and line counts lines of text; they drift apart by one for each
    // note skipped. A call's printed number is i + 1, since notes carry none.
    for (std::size_t i = 0; i < calls.size(); ++i, ++line) {
        while (line < lines.size() && lines[line].rfind("   ", 0) == 0) ++line; // a note on the call before
        ASSERT_LT(line, lines.size());
        const std::string start = " " + std::to_string(i + 1) + " " + calls[i].name + "(";
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test: the first gluLookAt must begin " 1 gluLookAt(".
        EXPECT_EQ(lines[line].rfind(start, 0), 0u) << lines[line] << "\nexpected to start with " << start;
        // Only the tail is compared, yet it tells the frames apart: a line ending in "the world
        // frame, moved" does not end in "the world frame".
        EXPECT_TRUE(ends_with(lines[line], calls[i].frame)) << lines[line] << "\nexpected to end in "
                                                            << calls[i].frame;
    }
}

// The scenery is drawn first, while the matrix still maps the world frame to the eye; the
// translation and the turn then carry the frame to the car.
const std::vector<call> WORLD_ANCHORED = {{"draw_scenery", "the world frame"},
                                          {"glTranslatef", "the world frame"},
                                          {"glRotatef", "the world frame, moved"},
                                          {"draw_car", "the car's frame"}};
// The reverse of the list above: the car is drawn in the starting frame, then the turn and the
// translation are undone in the opposite order to reach the world for the scenery.
const std::vector<call> CAR_ANCHORED = {{"draw_car", "the car's frame"},
                                        {"glRotatef", "the car's frame"},
                                        {"glTranslatef", "the car's frame, turned"},
                                        {"draw_scenery", "the world frame"}};

// The first list is taken by value, so appending to it leaves the shared constant lists as they
// are.
std::vector<call> after(std::vector<call> first, const std::vector<call>& rest)
{
    first.insert(first.end(), rest.begin(), rest.end());
    return first;
}

} // namespace

TEST_F(Panel, TextListsEveryCallOfEveryViewWithTheFrameItActedIn)
{
    const call look_world{"gluLookAt", "in the world frame"};
    const call look_car{"gluLookAt", "in the car's frame"};
    const call turn{"glRotatef", "axis in eye coordinates"};
    const struct {
        bool reduced;
        int view;
        std::vector<call> calls;
        // Reduced view 4 has no gluLookAt either, but leaves this null: its line depends on the
        // track angle and has a test of its own below.
        const char* no_look_at; // the line after the calls, when there is no gluLookAt
    } cases[] = {
        {false, 0, after({look_world}, WORLD_ANCHORED), nullptr},
        {false, 1, after({look_world}, WORLD_ANCHORED), nullptr},
        {false, 2, after({look_world}, WORLD_ANCHORED), nullptr},
        {false, 3, after({look_car}, CAR_ANCHORED), nullptr},
        {false, 4, after({turn, look_car}, CAR_ANCHORED), nullptr},
        {false, 5, after({look_car}, CAR_ANCHORED), nullptr},
        {false, 6, after({look_car}, CAR_ANCHORED), nullptr},
        {false, 7, after({look_world}, WORLD_ANCHORED), nullptr},
        {false, 8, after({look_world}, WORLD_ANCHORED), nullptr},
        {true, 0, after({look_world}, WORLD_ANCHORED), nullptr},
        {true, 1, WORLD_ANCHORED, "No gluLookAt: the eye is at the origin of the world frame, looking down its -z"},
        {true, 2, WORLD_ANCHORED, "No gluLookAt: the eye is at the origin of the world frame, looking down its -z"},
        {true, 3, CAR_ANCHORED, "No gluLookAt: the eye is at the origin of the car's frame, looking down its -z"},
        {true, 4, after({turn}, CAR_ANCHORED), nullptr},
        {true, 5, CAR_ANCHORED, "No gluLookAt: the eye is at the origin of the car's frame, looking down its -z"},
        {true, 6, CAR_ANCHORED, "No gluLookAt: the eye is at the origin of the car's frame, looking down its -z"},
        {true, 7, WORLD_ANCHORED, "No gluLookAt: the eye is at the origin of the world frame, looking down its -z"},
        {true, 8, WORLD_ANCHORED, "No gluLookAt: the eye is at the origin of the world frame, looking down its -z"},
    };
    // Indexed by view number, so the order must follow views 0 to 8.
    const char* const names[] = {"distant, fixed viewpoint", "panning camera inside the track",
                                 "panning camera outside the track", "driver's seat",
                                 "looking at a house while driving around", "looking back from the car in front",
                                 "view from another car", "balloon, aimed by the pointer",
                                 "helicopter, moved by the pointer"};
    place_car(1.0f, 0.05f);
    // 60 pixels right of the view's middle and 30 above it, so that view 8 does not look straight
    // down here.
    director_pointer(260, PANEL + 120);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.reduced ? "reduced" : "full") << " view " << c.view);
        model.reduced_routine = c.reduced;
        view = c.view;
        draw_view();
        const std::vector<std::string> lines = overview_text(derived.captured);
        EXPECT_EQ(lines[0], std::string("View ") + std::to_string(c.view) + " (" + (c.reduced ? "reduced" : "full") +
                                " routine): " + names[c.view]);
        // 400 / 300 to six significant digits; the same projection is expected of both routines in
        // every view.
        EXPECT_EQ(lines[1], "Projection: gluPerspective(50, 1.33333, 1, 500)");
        expect_calls(lines, c.calls);
        // Counted from the end, because the number of calls and notes before it varies from view
        // to view.
        const std::size_t last = lines.size() - 1;
        EXPECT_EQ(lines[last].rfind("Eye in the world (", 0), 0u) << lines[last];
        if (c.no_look_at) {
            EXPECT_EQ(lines[last - 1], c.no_look_at);
        }
    }
}

TEST_F(Panel, TextGivesTheArgumentsAsCalled)
{
    place_car(30.0f / RAD_TO_DEG);
    draw_view();
    std::vector<std::string> lines = overview_text(derived.captured);
    EXPECT_EQ(lines[3], " 1 gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1): in the world frame");
    // The car is placed by floats, so the expected text is made from the same variables with the
    // same six digits. The line skipped, lines[4], is draw_scenery.
    EXPECT_EQ(lines[5], " 3 glTranslatef(" + number_text(car_x_pos) + ", " + number_text(car_y_pos) +
                            ", 0): in the world frame");
    // The direction is the vector from the eye to the origin divided by its length, 269.258:
    // (-0.928, 0, -0.371).
    EXPECT_EQ(lines.back(), "Eye in the world (250, 0, 100), looking along (" +
                                number_text(-250 / std::sqrt(250.0 * 250 + 100 * 100), 3) + ", 0, " +
                                number_text(-100 / std::sqrt(250.0 * 250 + 100 * 100), 3) + ")");

    // View 4: the turn by the track angle, in degrees, comes first.
    view = 4;
    draw_view();
    lines = overview_text(derived.captured);
    EXPECT_EQ(lines[3], " 1 glRotatef(" + number_text(car_direction * RAD_TO_DEG) +
                            ", 0, -1, 0): axis in eye coordinates");
    // The house stands at (40, 120, 0) in the world; the routine passes its offset from the car,
    // with no turn by the car's heading.
    EXPECT_EQ(lines[4], " 2 gluLookAt(2, 0, 5,  " + number_text(40.0 - car_x_pos) + ", " +
                            number_text(120.0 - car_y_pos) + ", 0,  0, 0, 1): in the car's frame");
}

TEST_F(Panel, ReducedHouseViewSaysTheTurnMovedTheEyesLineOfSight)
{
    model.reduced_routine = true;
    view = 4;
    place_car(1.0f);
    draw_view();
    // -z of eye space, carried into the car's frame by undoing the turn of
    // the track angle about (0, -1, 0).
    const double a = static_cast<double>(car_direction * RAD_TO_DEG);
    // A pure rotation has no translation, so it can carry a direction as if it were a point. For a
    // track angle of 90 degrees the sight comes out as (-1, 0, 0).
    const vec3 sight = transform(rotation(-a, {0, -1, 0}), {0, 0, -1});
    const std::vector<std::string> lines = overview_text(derived.captured);
    // A z that should vanish can be left as a tiny remainder, which would print as an exponent
    // rather than 0; below 1e-4 it is taken as 0.
    EXPECT_EQ(lines[lines.size() - 2], "No gluLookAt: the eye is at the origin of the car's frame, looking along (" +
                                           number_text(sight.x, 3) + ", " + number_text(sight.y, 3) + ", " +
                                           number_text(std::fabs(sight.z) < 1e-4 ? 0.0 : sight.z, 3) +
                                           ") of it: the calls before it turned the eye");
}

TEST_F(Panel, TextSaysWhenTheHelicopterSwitchesItsUpVectorAndWhenItIsCloseTo)
{
    view = 8;
    const struct {
        int x;
        const char* note; // the line after gluLookAt, or none
    } cases[] = {
        {200, "   the line of sight is vertical: up (0, 0, 1) would be parallel to it, so the routine switches up "
              "to (-1, 0, 0)"},
        {201, nullptr}, // 1 unit off the middle: set below
        {260, ""},
    };
    char near_note[200];
    // One unit sideways at a height of 200 is atan(1 / 200), about 0.286 degrees, which two
    // significant digits write as 0.29.
    std::snprintf(near_note, sizeof near_note,
                  "   the line of sight is %.2g deg from the up argument: near there a small move turns the picture "
                  "a lot",
                  std::atan(1.0 / 200.0) * 180.0 / std::acos(-1.0));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "pointer at " << c.x);
        // Level with the view's middle, so x alone sets the tilt: none at 200, 1 unit at 201, and
        // 60 units at 260, some 17 degrees and far enough for no note.
        director_pointer(c.x, PANEL + 150);
        draw_view();
        const std::vector<std::string> lines = overview_text(derived.captured);
        const std::string expected = c.note ? c.note : near_note;
        // gluLookAt is at lines[3], so a note would be next; without one the second call moves up
        // into its place.
        EXPECT_EQ(lines[4], expected.empty() ? " 2 draw_scenery(): in the world frame" : expected);
    }
}

TEST_F(Panel, MatricesAreTheFramesModelviewAndProjectionByRows)
{
    place_car(1.0f);
    draw_view();
    const std::vector<std::string> lines = matrix_text(derived.captured);
    // Two blocks of five lines, each a heading and four rows; the loops below index up to
    // lines[9].
    ASSERT_EQ(lines.size(), 10u);
    const mat4 expected[2] = {look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1}), perspective(50, 400.0 / 300.0, 1, 500)};
    for (int m = 0; m < 2; ++m)
        for (int row = 0; row < 4; ++row) {
            const std::string& line = lines[m * 5 + 1 + row];
            double v[4];
            // All four numbers must be read before v is used, as it starts uninitialised.
            ASSERT_EQ(std::sscanf(line.c_str(), "[ %lf %lf %lf %lf ]", &v[0], &v[1], &v[2], &v[3]), 4) << line;
            // The text runs by rows but mat4 is stored by columns as in OpenGL: row 0, column 3 is
            // element 12, the translation in x.
            for (int col = 0; col < 4; ++col)
                EXPECT_NEAR(v[col], expected[m][col * 4 + row], 1e-3) << "matrix " << m << " row " << row;
        }
}
