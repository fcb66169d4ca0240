// The state text's fields, each at its bounds: the bound read and written
// back to the same number at full precision, a step past it refused; and
// the reason each refusal gives.
#include <GL/glut.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_fields.h"
#include "director/state/state_text.h"

namespace {

// How the field's numbers are held: whole, in single or in double
// precision.
enum class held_as { whole, single, full };

struct edge {
    const char* field;
    held_as kind;
    std::size_t count;  // numbers given
    std::size_t number; // the one at its bound
    double low, high;
    const char* before; // fields the bound needs beside it
};

// The largest float h whose views' eyes single precision can place: the
// distant view stands at (250, 0, 20 h) looking at the origin, and gluLookAt
// squares each coordinate of the line of sight in single precision.
double largest_height()
{
    const auto placed = [](float h) {
        const float z = static_cast<float>(20.0 * static_cast<double>(h));
        const float sight_z = 0.0f - z, sight_x = 0.0f - 250.0f;
        return std::isfinite(std::sqrt(sight_x * sight_x + 0.0f * 0.0f + sight_z * sight_z));
    };
    float h = 9e17f;
    while (placed(std::nextafter(h, INFINITY))) h = std::nextafter(h, INFINITY);
    while (!placed(h)) h = std::nextafter(h, 0.0f);
    return h;
}

// The least float field of view whose scale, 1 / tan(fovy / 2), worked out
// in double as gluPerspective does, single precision holds (below halfway
// from the largest float to 2^128).
double least_zoom()
{
    const auto held = [](float z) {
        return 1.0 / std::tan(static_cast<double>(z) * std::acos(-1.0) / 360.0) < 0x1.ffffffp127;
    };
    float z = 3e-37f;
    while (held(std::nextafter(z, 0.0f))) z = std::nextafter(z, 0.0f);
    while (!held(z)) z = std::nextafter(z, INFINITY);
    return z;
}

const float TWO_PI_HELD = 3.1415926f + 3.1415926f;

std::vector<edge> edges()
{
    const double any_float = FLT_MAX, any_double = DBL_MAX, height = largest_height();
    const double exercises = static_cast<double>(model.exercises.list.size());
    std::vector<edge> out = {
        {"view", held_as::whole, 1, 0, 0, 8, ""},
        {"fog", held_as::single, 1, 0, 0, any_float, ""},
        {"bumps", held_as::single, 1, 0, 0, FLT_MAX / 2147483648.0, ""},
        {"angle", held_as::single, 1, 0, 0, TWO_PI_HELD, ""},
        {"bump", held_as::single, 1, 0, -any_float, any_float, "angle=1&"},
        {"height", held_as::single, 1, 0, -height, height, ""},
        {"zoom", held_as::single, 1, 0, least_zoom(), 180.0 - 0x1p-16, ""},
        {"exercise", held_as::whole, 1, 0, 1, exercises, ""},
        {"car", held_as::whole, 1, 0, 0, 8, "camera=1,2,3,0,0,0,0,0,1&"},
        {"step", held_as::whole, 1, 0, 1, 1000, ""},
    };
    for (std::size_t i = 0; i < 2; ++i) out.push_back({"pointer", held_as::single, 2, i, -1, 1, ""});
    out.push_back({"overview", held_as::single, 3, 0, -180, 180, ""});
    out.push_back({"overview", held_as::single, 3, 1, 10, 89, ""});
    out.push_back({"overview", held_as::single, 3, 2, 0.5, 8, ""});
    for (std::size_t i = 0; i < 9; ++i) out.push_back({"camera", held_as::full, 9, i, -any_double, any_double, ""});
    for (std::size_t i = 0; i < 3; ++i)
        out.push_back({"perspective", held_as::full, 3, i, -any_double, any_double, "camera=1,2,3,0,0,0,0,0,1&"});
    for (const char* window : {"frustum", "ortho"})
        for (std::size_t i = 0; i < 6; ++i)
            out.push_back({window, held_as::full, 6, i, -any_double, any_double, "camera=1,2,3,0,0,0,0,0,1&"});
    for (std::size_t i = 0; i < 3; ++i) out.push_back({"point", held_as::full, 3, i, -any_double, any_double, ""});
    return out;
}

// Every digit of a number: as many as read back to it in its precision.
std::string full(double v, held_as kind)
{
    char text[40];
    if (kind == held_as::whole) std::snprintf(text, sizeof text, "%.0f", v);
    else std::snprintf(text, sizeof text, kind == held_as::single ? "%.9g" : "%.17g", v);
    return text;
}

// The next number past v, away from `towards`, in the precision held; past
// the largest, a number that rounds to infinity there.
std::string past(double v, double towards, held_as kind)
{
    const double away = v > towards ? INFINITY : -INFINITY;
    if (kind == held_as::whole) return full(v + (away > 0 ? 1 : -1), kind);
    if (kind == held_as::single) {
        if (std::fabs(v) == FLT_MAX) return v > 0 ? "3.40282357e38" : "-3.40282357e38";
        return full(std::nextafter(static_cast<float>(v), static_cast<float>(away)), kind);
    }
    if (std::fabs(v) == DBL_MAX) return v > 0 ? "1.8e308" : "-1.8e308";
    return full(std::nextafter(v, away), kind);
}

// The field's text with its number `e.number` as given and the others at a
// number within every bound.
std::string field_text(const edge& e, const std::string& number)
{
    std::string text = std::string(e.before) + e.field + "=";
    for (std::size_t i = 0; i < e.count; ++i) {
        const double inside = e.field == std::string("overview") ? (i == 1 ? 45 : 1) : 1;
        text += (i ? "," : "") + (i == e.number ? number : full(inside, e.kind));
    }
    return text;
}

double number_read(const edge& e, const director_state& s)
{
    return state_field_named(e.field)->get(s).number[e.number];
}

} // namespace

TEST_F(Director, EveryFieldIsReadAtItsBoundsAndWrittenBackToTheSameNumber)
{
    std::vector<std::string> tested;
    for (const edge& e : edges()) {
        tested.push_back(e.field);
        for (const double bound : {e.low, e.high}) {
            const std::string text = field_text(e, full(bound, e.kind));
            SCOPED_TRACE(text);
            director_state s = start_state();
            std::string error;
            ASSERT_TRUE(read_state(text, s, error)) << error;
            EXPECT_EQ(number_read(e, s), bound);
            const std::string written = write_text(s);
            director_state back = start_state();
            ASSERT_TRUE(read_state(written, back, error)) << written << ": " << error;
            EXPECT_EQ(number_read(e, back), bound) << written;
            EXPECT_EQ(write_text(back), written);

            const std::string beyond = field_text(e, past(bound, bound == e.low ? e.high : e.low, e.kind));
            director_state refused = start_state();
            EXPECT_FALSE(read_state(beyond, refused, error)) << beyond;
        }
    }
    // Flags and words: the field alone, and nothing else; the routine's
    // text: any bytes, an escape of two hexadecimal digits and not of one,
    // and an empty text but not none.
    const struct {
        const char* taken;
        const char* refused;
    } others[] = {{"paused", "paused=1"}, {"ndc", "ndc="},          {"eye", "eye=eye"},
                  {"matrices", "matrices=0"}, {"swapped", "swapped=yes"}, {"routine=full", "routine=Full"},
                  {"routine=reduced", "routine"}, {"routine_text=a%FF%00~", "routine_text=a%F"},
                  {"routine_text=", "routine_text"}};
    for (const auto& o : others) {
        SCOPED_TRACE(o.taken);
        tested.push_back(std::string(o.taken).substr(0, std::string(o.taken).find('=')));
        director_state s = start_state(), back = start_state();
        std::string error;
        ASSERT_TRUE(read_state(o.taken, s, error)) << error;
        ASSERT_TRUE(read_state(write_text(s), back, error)) << error;
        EXPECT_EQ(write_text(back), write_text(s));
        EXPECT_FALSE(read_state(o.refused, s, error));
    }
    EXPECT_EQ(write_text([] {
                  director_state s = start_state();
                  std::string error;
                  read_state("routine=reduced&paused&ndc&matrices&swapped", s, error);
                  return s;
              }()),
              "view=0&routine=reduced&paused&ndc&matrices&swapped");
    // A new field is tested here too.
    for (const state_field& f : state_fields())
        EXPECT_NE(std::find(tested.begin(), tested.end(), f.name), tested.end()) << f.name << " has no test of its bounds";
}

// Each refusal says why in the words of its field: the count, a number not
// finite in the precision the program holds it in, one too large for what
// the program does with it, or one beyond the bounds the words name.
TEST_F(Director, ARefusalNamesItsTrueReason)
{
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"point=1e400,0,0", "\"point\" takes 3 numbers: x, y and z, but \"1e400\" is not a finite number in double "
                            "precision."},
        {"camera=1e400,0,0,0,0,0,0,0,1", "\"camera\" takes 9 numbers: eye, centre and up, x, y and z each, but "
                                         "\"1e400\" is not a finite number in double precision."},
        {"camera=1,2,3,0,0,0,0,0,1&frustum=-1,1,-1,1,1,-1.8e308", "\"frustum\" takes 6 numbers: left, right, bottom, "
                                                                   "top, near and far, but \"-1.8e308\" is not a "
                                                                   "finite number in double precision."},
        {"fog=1e39", "\"fog\" takes a fog density of 0 or more, but \"1e39\" is not a finite number in single "
                     "precision."},
        {"bump=-3.5e38&angle=1", "\"bump\" takes the car's height above the road, a number, but \"-3.5e38\" is not a "
                                 "finite number in single precision."},
        {"bumps=1e30", "\"bumps\" takes an amplitude of 0 or more, but \"1e30\" is too large: 1.5845632e+29 at "
                       "most."},
        // The count, though a number is not finite too: counted first.
        {"point=1e400,0", "\"point\" takes 3 numbers: x, y and z, not \"1e400,0\"."},
        {"camera=1e400,0,0,0,0,0,0,0,1,0", "\"camera\" takes 9 numbers: eye, centre and up, x, y and z each, not "
                                           "\"1e400,0,0,0,0,0,0,0,1,0\"."},
        {"fog=1e400,1", "\"fog\" takes a fog density of 0 or more, not \"1e400,1\"."},
        // Bounds the words name, whatever the number.
        {"view=1e400", "\"view\" takes a whole number from 0 to 8, not \"1e400\"."},
        {"fog=-1e400", "\"fog\" takes a fog density of 0 or more, not \"-1e400\"."},
        {"overview=0,45,1e39", "\"overview\" takes 2 or 3 numbers: an azimuth from -180 to 180 and an elevation "
                               "from 10 to 89 degrees, and a zoom from 0.5 to 8, not \"0,45,1e39\"."},
        {"height=1e39", "\"height\" takes a number that single precision can place the views' eyes by (about 9e17 "
                        "at most), not \"1e39\"."},
        {"zoom=1e39", "\"zoom\" takes a field of view between 0 and 180 degrees, not so small that single precision "
                      "cannot scale by it, not \"1e39\"."},
        {"angle=1e39", "\"angle\" takes an angle from 0 to 2 pi, in radians, not \"1e39\"."},
        {"step=1e400", "\"step\" takes a whole number of calls from 1 to 1000, not \"1e400\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        director_state s = start_state();
        std::string error;
        EXPECT_FALSE(read_state(c.text, s, error));
        EXPECT_EQ(error, std::string("State text: ") + c.error);
    }
}

// What the program writes of your camera's shot, an exercises file reads
// back to the same numbers: the camera at full precision, the fog, the bumps
// and the car at their bounds.
TEST_F(Director, TheShotEntryReadsBackToTheShot)
{
    ASSERT_TRUE(apply_text("camera=0.1,-250.00000000000003,100.12345678901234,1e-300,3.0000000000000004,-0,0,0,1"
                           "&frustum=-0.30000000000000004,0.7,-0.5,0.5,1.0000000000000002,999.9999999999999"
                           "&fog=3.40282347e38&bumps=1.58456316e29&angle=6.28318501&bump=-3.40282347e38&paused"));
    const std::string printed = output_of([] { director_keyboard('x', 0, 0); });
    const std::string entry = printed.substr(printed.find('\n') + 1, printed.size() - printed.find('\n') - 2);
    std::vector<exercise> read;
    std::string error;
    ASSERT_TRUE(read_exercises("[" + entry + "]", read, error)) << error << "\n" << entry;
    const director_state& target = read[0].state;
    const camera_setup& c = target.camera;
    const double look[9] = {0.1, -250.00000000000003, 100.12345678901234, 1e-300, 3.0000000000000004, -0.0, 0, 0, 1};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(c.eye[i], look[i]) << i;
        EXPECT_EQ(c.centre[i], look[3 + i]) << i;
        EXPECT_EQ(c.up[i], look[6 + i]) << i;
    }
    EXPECT_EQ(c.kind, projection_kind::frustum);
    EXPECT_EQ(c.left, -0.30000000000000004);
    EXPECT_EQ(c.near_plane, 1.0000000000000002);
    EXPECT_EQ(c.far_plane, 999.9999999999999);
    EXPECT_TRUE(target.fog);
    EXPECT_EQ(target.fog_density, FLT_MAX);
    EXPECT_EQ(target.bumps, static_cast<float>(FLT_MAX / 2147483648.0));
    EXPECT_EQ(target.angle, TWO_PI_HELD);
    EXPECT_EQ(target.bump, -FLT_MAX);
    EXPECT_TRUE(target.paused);
}

// The overview dragged round by any distance in one motion, as a pointer
// held past the window's edge gives it, is written as an azimuth the text
// takes back: the same turn, from -180 to 180.
TEST_F(Director, TheOverviewDraggedAnyDistanceIsWrittenAsATextThatReadsBack)
{
    // Half a degree a pixel from -60: the turn (x - 600) / 2 degrees,
    // wrapped as a turn by whole circles.
    for (const int x : {600 + 1219, 600 + 1241, 600 - 2000, 600 + 5000, 600 - 3000, 600 + 480, 600 - 240}) {
        SCOPED_TRACE(x);
        SetUp();
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
        director_drag(x, PANEL + 150);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, x, PANEL + 150);
        double expected = std::fmod(-60.0 - (x - 600) / 2.0, 360.0);
        if (expected > 180) expected -= 360;
        if (expected < -180) expected += 360;
        EXPECT_EQ(model.overview.azimuth, static_cast<float>(expected));
        const std::string written = write_state();
        director_state s = start_state();
        std::string error;
        EXPECT_TRUE(read_state(written, s, error)) << written << ": " << error;
        EXPECT_EQ(s.azimuth, model.overview.azimuth);
    }
}
