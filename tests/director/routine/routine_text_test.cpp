// The routine's reader: what a compiler would say of a text that cannot run,
// in one line at its line and column, for each kind of fault, with the limits
// taken at their edge on both sides; and its expressions against the
// arithmetic worked out here.
#include <cmath>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/model/routine_edits.h"
#include "director/routine/routine_run.h"
#include "director/routine/routine_text.h"

namespace {

// A routine that runs, line by line: the projection, the modelview, the
// drawings.
const std::string HEAD = "glMatrixMode(GL_PROJECTION);\n"  // 1
                         "glLoadIdentity();\n"              // 2
                         "gluPerspective(50, aspect, 1, 500);\n" // 3
                         "glMatrixMode(GL_MODELVIEW);\n"    // 4
                         "glLoadIdentity();\n";             // 5
// Both drawings are here because a routine that ends without either one is a fault of its own and
// would hide the fault a case is after. draw_scenery() comes first, so a fault found at the first
// drawing names it, at the first line of this text.
const std::string DRAWN = "draw_scenery();\ndraw_car();\n";

// The routine with `line` as its line 6.
std::string with_line(const std::string& line)
{
    return HEAD + line + "\n" + DRAWN;
}

// Builds the deep cases whose columns follow from the count: glPushMatrix(); is 15 characters, so
// the 32nd of them starts at column 31 * 15 + 1 = 466, where the stack fault is expected.
std::string repeated(const std::string& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

// Only reads the text and never sets it as the view's routine, so the model stays as it was from
// one case to the next. An accepted text gives the empty string, which lets the same helper serve
// the faults and the limits.
std::string error_of(const std::string& text)
{
    routine r;
    routine_error e;
    if (read_routine(text, r, e)) return "";
    return error_line(e);
}

// One text and what must be said of it, with the line and column in front. The comparison runs
// over the length of the expected words alone, so an entry may stop before a list that would
// change with each new call or name.
struct fault {
    std::string text;
    std::string said; // the whole line, or its start where it goes on to list the calls or the names
};

} // namespace

// Columns count characters from 1, not bytes: in the case with two accented letters in a comment,
// 11 characters stand before glFoo, so 1:12 is expected although those letters take two bytes
// each. A tab counts as one column too. A fault at the end of the text is placed one past its last
// character, as 6:28 after the 27 characters of the line that draws the car only.
TEST_F(Routine, EachFaultIsSaidInOneLineAtItsLineAndColumn)
{
    // The projection matrix is loaded with the identity but given no perspective, frustum or
    // ortho, while the modelview is sound, so the missing projection is the one fault. Four lines
    // stand before the drawings, hence 5:1.
    const std::string no_projection = "glMatrixMode(GL_PROJECTION);\nglLoadIdentity();\nglMatrixMode(GL_MODELVIEW);\n"
                                      "glLoadIdentity();\n" + DRAWN;
    // A stack starts one deep, so the 32nd push on the modelview makes 33, and the second on the
    // projection makes 3. An unmatched push is reported where the one left open stands: of two
    // pushes and one pop, the pop closes the inner and 6:1 is the outer. A projection set between
    // a push and its pop is lost with the pop, so drawing after it still counts as having none.
    // Nesting is reported just past the 51st bracket or sign: 13 + 51 + 1 = 65.
    const fault faults[] = {
        {"glRotate(1, 0, 0, 1);\n" + HEAD + DRAWN, "1:1: unknown call glRotate; the calls are glMatrixMode, "},
        {with_line("gluLookAt(1, 2, heigth, 0, 0, 0, 0, 0, 1);"), "6:17: unknown name heigth; the names are car_direction, "},
        {with_line("glTranslatef(1, 2);"), "6:1: glTranslatef() takes 3 arguments (x, y, z), not 2"},
        {with_line("  glRotatef(1, 2, 3, 4, 5);"), "6:3: glRotatef() takes 4 arguments (angle in degrees, axis x, y, z), not 5"},
        {with_line("draw_car(1);"), "6:1: draw_car() takes no arguments, not 1"},
        {with_line("glTranslatef(sin(1, 2), 0, 0);"), "6:14: sin() takes 1 argument, not 2"},
        {with_line("glTranslatef(atan2(1), 0, 0);"), "6:14: atan2() takes 2 arguments, not 1"},
        {with_line("glTranslatef(0, 3.4028236e38, 0);"),
         "6:17: the number 3.4028236e38 is not finite in single precision (about 3.4e38 at most)"},
        {with_line("glTranslatef(0, 0, -1e39f);"), "6:21: the number 1e39 is not finite in single precision (about 3.4e38 at most)"},
        {with_line("glPushMatrix();"), "6:1: glPushMatrix() on the modelview stack has no glPopMatrix()"},
        {with_line("glPushMatrix(); glPushMatrix(); glPopMatrix();"), "6:1: glPushMatrix() on the modelview stack has no glPopMatrix()"},
        {with_line("glPopMatrix();"), "6:1: glPopMatrix() with nothing pushed on the modelview stack"},
        {with_line("glPushMatrix(); glPopMatrix(); glPopMatrix();"), "6:32: glPopMatrix() with nothing pushed on the modelview stack"},
        {with_line(repeated("glPushMatrix();", 32) + repeated("glPopMatrix();", 32)),
         "6:466: glPushMatrix() would make the modelview stack 33 deep; GL holds 32 at most"},
        {"glMatrixMode(GL_PROJECTION);\nglPushMatrix();\nglPushMatrix();\n",
         "3:1: glPushMatrix() would make the projection stack 3 deep; GL holds 2 at most"},
        {"glMatrixMode(GL_PROJECTION);\nglPushMatrix();\n" + HEAD + DRAWN,
         "2:1: glPushMatrix() on the projection stack has no glPopMatrix()"},
        {no_projection, "5:1: draw_scenery() comes before any projection is set: glMatrixMode(GL_PROJECTION), "
                        "glLoadIdentity() and gluPerspective, glFrustum or glOrtho first"},
        {"glMatrixMode(GL_PROJECTION);\ngluPerspective(50, aspect, 1, 500);\n",
         "2:1: gluPerspective() multiplies the projection matrix the last frame left: glLoadIdentity() first"},
        {"glMatrixMode(GL_PROJECTION);\nglLoadIdentity();\ngluPerspective(50, aspect, 1, 500);\n"
         "glMatrixMode(GL_MODELVIEW);\n" + DRAWN,
         "5:1: draw_scenery() draws in the modelview the last frame left: glMatrixMode(GL_MODELVIEW) and "
         "glLoadIdentity() first"},
        {"glMatrixMode(GL_PROJECTION);\nglLoadIdentity();\nglPushMatrix();\nglLoadIdentity();\nglOrtho(-1, 1, -1, 1, 1, 9);\n"
         "glPopMatrix();\nglMatrixMode(GL_MODELVIEW);\nglLoadIdentity();\n" + DRAWN,
         "9:1: draw_scenery() comes before any projection is set: glMatrixMode(GL_PROJECTION), glLoadIdentity() and "
         "gluPerspective, glFrustum or glOrtho first"},
        {HEAD + "draw_scenery();\n", "7:1: the routine ends without drawing the car: draw_car() and draw_scenery() draw them"},
        {HEAD + "draw_car(); // the car only", "6:28: the routine ends without drawing the scenery: draw_car() and "
                                               "draw_scenery() draw them"},
        {HEAD, "6:1: the routine ends without drawing the car or the scenery: draw_car() and draw_scenery() draw them"},
        {"", "1:1: the routine ends without drawing the car or the scenery: draw_car() and draw_scenery() draw them"},
        {"glLoadIdentity()\ndraw_car();", "2:1: ';' expected after glLoadIdentity(), not 'd'"},
        {with_line("glTranslatef(1, 2, 3;"), "6:21: ')' expected to close glTranslatef(), not ';'"},
        {with_line("glTranslatef(1 @ 2, 0, 0);"), "6:16: ')' expected to close glTranslatef(), not '@'"},
        {with_line("glTranslatef(1, 2, (3);"), "6:23: ')' expected to close glTranslatef(), not ';'"},
        {with_line("glTranslatef(1, 2, (3, 0);"), "6:22: ')' expected to close the bracket, not ','"},
        {with_line("glTranslatef(1, 2, 3 * );"), "6:24: a number, a name or a bracket expected, not ')'"},
        {HEAD + "glTranslatef(1, 2,", "6:19: a number, a name or a bracket expected, and the text ends"},
        {with_line("glTranslatef(2x, 0, 0);"), "6:15: the number 2 runs into 'x'"},
        {with_line("glTranslatef(GL_PROJECTION, 0, 0);"), "6:14: GL_PROJECTION is a matrix mode, which only glMatrixMode takes"},
        {"glMatrixMode(GL_TEXTURE);", "1:14: glMatrixMode takes GL_MODELVIEW or GL_PROJECTION"},
        {"glMatrixMode(0);", "1:14: glMatrixMode takes GL_MODELVIEW or GL_PROJECTION"},
        {"/* a note\n\n", "1:1: this comment is never closed: */ is missing"},
        {"for (;;) draw_car();", "1:1: for: a routine here is calls alone, one after another, and every one ends"},
        {HEAD + "while (1) draw_car();", "6:1: while: a routine here is calls alone, one after another, and every one ends"},
        {"/* é, ü */ glFoo();", "1:12: unknown call glFoo; "},
        {"// ça tourne\n  \tglFoo();", "2:4: unknown call glFoo; "},
        {with_line("glTranslatef(1, 2, 3); é"), "6:24: a call expected, not the byte 0xc3"},
        {with_line("glTranslatef(1, 2, 3);\x01"), "6:23: a call expected, not the byte 0x01"},
        {with_line("glTranslatef(1, 2, 3); 12"), "6:24: a call expected, not '1'"},
        {with_line("glTranslatef(1, 2, 3)\n" + std::string(1, '\0')), "7:1: ';' expected after glTranslatef(), not the byte 0x00"},
        {with_line("glTranslatef(" + repeated("(", 51) + "1" + repeated(")", 51) + ", 0, 0);"),
         "6:65: brackets, signs and functions are nested more than 50 deep here"},
        {with_line("glTranslatef(" + repeated("-", 51) + "1, 0, 0);"),
         "6:65: brackets, signs and functions are nested more than 50 deep here"},
        {std::string(ROUTINE_MOST_BYTES + 1, ' '), "1:1: the text is 20001 bytes long; a routine is read up to 20000"},
    };
    for (const fault& f : faults) {
        const std::string said = error_of(f.text);
        // A text that is wrongly accepted gives an empty string here, which differs from the
        // expected words, so it fails as well. substr stops at the end of a shorter message and
        // does not throw.
        EXPECT_EQ(said.substr(0, f.said.size()), f.said) << f.text;
        EXPECT_EQ(said.find('\n'), std::string::npos) << said;
    }
}

// Each limit one short of the fault runs.
TEST_F(Routine, TheLimitsTakeWhatIsWithinThem)
{
    // The partners of the faults above: 31 pushes make the stack 32 deep, and 50 brackets or signs
    // are still read. 3.4028235e38 is a little above the largest float, about 3.40282347e38, but
    // rounds to it, while 3.4028236e38 lies past the halfway point and would become infinite. Lone
    // semicolons are accepted, and calls inside comments are not seen.
    const std::string within[] = {
        with_line("glTranslatef(0, 3.4028235e38, 0);"),
        with_line("glTranslatef(0, 0, -3.4028235e38f);"),
        with_line(repeated("glPushMatrix();", 31) + repeated("glPopMatrix();", 31)),
        "glMatrixMode(GL_PROJECTION);\nglPushMatrix();\nglPopMatrix();\n" + HEAD + DRAWN,
        with_line("glTranslatef(" + repeated("(", 50) + "1" + repeated(")", 50) + ", 0, 0);"),
        with_line("glTranslatef(" + repeated("-", 50) + "1, 0, 0);"),
        with_line("glPushMatrix(); glRotatef(90, 0, 0, 1); glPopMatrix(); ; ;"),
        with_line("/* draw_car(1); */ glScalef(1, 1, 1); // glPopMatrix();"),
        "glMatrixMode(GL_PROJECTION);\nglLoadIdentity();\nglFrustum(-1, 1, -1, 1, 1, 500);\n"
        "glMatrixMode(GL_MODELVIEW);\nglLoadIdentity();\n" + DRAWN,
        "glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(-1, 1, -1, 1, 1, 500);\n"
        "glMatrixMode(GL_MODELVIEW); glLoadIdentity(); draw_car(); draw_scenery();",
    };
    for (const std::string& text : within) EXPECT_EQ(error_of(text), "") << text;
    std::string longest = with_line("/* */");
    // The spaces go right after the opening mark of the comment, two characters past HEAD, so they
    // add length and nothing to read. Their count is worked out from the size before the
    // insertion, which brings the total to the limit exactly.
    longest.insert(HEAD.size() + 2, std::string(ROUTINE_MOST_BYTES - longest.size(), ' '));
    // Without this, a slip in the padding would leave a shorter text that passes without testing
    // the limit.
    ASSERT_EQ(longest.size(), ROUTINE_MOST_BYTES);
    EXPECT_EQ(error_of(longest), "");
}

namespace {

// The first argument of line 6's glTranslatef, worked out against the scene.
double value_of(const std::string& expression)
{
    routine r;
    routine_error e;
    if (!read_routine(with_line("glTranslatef(" + expression + ", 0, 0);"), r, e)) {
        // An ASSERT cannot be used in a function that returns a value, so the failure is recorded
        // and NAN returned; it equals nothing, so the caller's comparison fails too.
        ADD_FAILURE() << expression << ": " << error_line(e);
        return NAN;
    }
    // HEAD holds five calls, statements 0 to 4, so the glTranslatef is statement 5. The scene is
    // taken at this moment, so a test must set its values before calling.
    return evaluate(r.statements[5].arguments[0], current_values());
}

} // namespace

TEST_F(Routine, ExpressionsWorkOutAsArithmeticDoes)
{
    // Each of these values is exact in binary, so widening the float to double gives the very
    // number written in the cases below. They all differ, so a name that reads another's value
    // shows.
    car_direction = 1.25f;
    car_x_pos = 30.5f;
    car_y_pos = -95.25f;
    car_z_pos = 0.125f;
    height = 7.0f;
    zoom = 42.0f;
    mouse_x = -0.5f;
    mouse_y = 0.25f;
    // Divided in single precision and only then widened: a quotient worked out in double would
    // differ in its last digits, and the comparison below is exact.
    const double rad_to_deg = static_cast<double>(180.0f / 3.1415926f);
    // The cases tell one reading from another: 2 - 3 - 4 is -5 from the left but 3 from the right,
    // and 8 / 4 / 2 is 1 but would be 4. atan2 takes y first: atan2(0, -1) is pi, the other way
    // round it would be minus half of it.
    const struct {
        const char* expression;
        double value;
    } cases[] = {
        {"1 + 2 * 3", 7},
        {"2 * 3 + 4 * 5", 26},
        {"(1 + 2) * 3", 9},
        {"2 - 3 - 4", -5},
        {"8 / 4 / 2", 1},
        {"2 * 3 / 4", 1.5},
        {"1 - -1", 2},
        {"-2 * -3", 6},
        {"-(2 + 3) * 2", -10},
        {"+3 - +1", 2},
        {"--4", 4},
        {"1.5e2f + .5 + 2.", 152.5},
        {"10 - 2 * 3 - 1", 3},
        {"sqrt(16) + atan2(0, -1)", 4 + std::atan2(0.0, -1.0)},
        {"cos(0) + tan(0) + sin(0)", 1},
        {"atan2(1, 0) * 2", std::atan2(1.0, 0.0) * 2},
        {"degrees(1)", rad_to_deg},
        {"radians(90)", 90 / rad_to_deg},
        {"degrees(car_direction)", 1.25 * rad_to_deg},
        {"car_x_pos - car_y_pos * 2", 30.5 + 95.25 * 2},
        {"car_z_pos + height / zoom", 0.125 + 7.0 / 42.0},
        {"200 * mouse_x - 150 + mouse_y", 200 * -0.5 - 150 + 0.25},
        {"aspect", static_cast<double>(400.0f / 300.0f)},
        {"pi", static_cast<double>(3.1415926f)},
        {"sqrt(car_x_pos * car_x_pos + car_y_pos * car_y_pos)", std::sqrt(30.5 * 30.5 + 95.25 * 95.25)},
    };
    // No tolerance is allowed, so an expected value must be worked out in double with the
    // operations in the order the expression has them.
    for (const auto& c : cases) EXPECT_EQ(value_of(c.expression), c.value) << c.expression;
}

// A text that runs now, but not with every number finite, or with a
// projection GL refuses, is said at the argument or the call; the view keeps
// the routine that could draw before it.
TEST_F(Routine, ATextThatCannotRunNowKeepsTheLastThatCould)
{
    // These texts are well formed and fail only when their values are worked out. 1e30 * 1e30 is
    // 1e60, finite in double but past what a float holds, though each factor alone is accepted.
    // The last entry stops before the value, since the way a NaN is printed can differ.
    const struct {
        std::string line, said;
    } faults[] = {
        {"glTranslatef(1 / (car_x_pos - car_x_pos), 0, 0);",
         "6:14: the 1st argument of glTranslatef() is inf here, not finite in single precision"},
        {"glRotatef(90, 0, 0, 1e30 * 1e30);", "6:21: the 4th argument of glRotatef() is 1e+60 here, not finite in single precision"},
        {"gluLookAt(0, 0, 0, 0, 0, sqrt(-1), 0, 0, 1);", "6:26: the 6th argument of gluLookAt() is "},
    };
    // The routine that could draw, which every refused text below must leave in the view; its
    // picture is the measure for them all.
    take_view_routine(2, false);
    const std::vector<unsigned char> before = view_pixels();
    for (const auto& f : faults) {
        EXPECT_FALSE(set_routine_text(with_line(f.line), "routine"));
        // The problem starts with the name handed to set_routine_text and a colon, "routine:",
        // which is the 8 characters added to the length.
        EXPECT_EQ(model.routine.problem.substr(0, 8 + f.said.size()), "routine:" + f.said);
        EXPECT_TRUE(view_pixels() == before) << f.line;
    }
    // Every argument here is finite; it is the call that GL or GLU would not carry out with them.
    // The messages are whole and are compared whole.
    const std::string refused[][2] = {
        {"glFrustum(-1, 1, -1, 1, 0, 10);", "3:1: glFrustum() with near or far not above 0 is refused by GL here"},
        {"glOrtho(-1, 1, 2, 2, 1, 10);", "3:1: glOrtho() with bottom equal to top is refused by GL here"},
        {"gluPerspective(0, aspect, 1, 500);", "3:1: gluPerspective() with a fovy of 0 (or of 360) does nothing here"},
        {"gluPerspective(50, 0, 1, 500);", "3:1: gluPerspective() with an aspect of 0 does nothing here"},
        {"gluPerspective(50, aspect, 5, 5);", "3:1: gluPerspective() with near equal to far does nothing here"},
    };
    for (const auto& r : refused) {
        // HEAD cannot serve here because it sets a good projection of its own. Two lines come
        // before the call under test, hence 3:1 in each message.
        const std::string text = "glMatrixMode(GL_PROJECTION);\nglLoadIdentity();\n" + r[0] +
                                 "\nglMatrixMode(GL_MODELVIEW);\nglLoadIdentity();\n" + DRAWN;
        EXPECT_FALSE(set_routine_text(text, "routine"));
        EXPECT_EQ(model.routine.problem, "routine:" + r[1]);
        EXPECT_TRUE(view_pixels() == before) << r[0];
    }
    // A good text after all the refusals must clear the problem and change the picture. It also
    // shows that the equal pictures above were not those of a view that cannot change.
    EXPECT_TRUE(set_routine_text(with_line("glTranslatef(1, 2, 3);"), "routine"));
    EXPECT_EQ(model.routine.problem, "");
    EXPECT_FALSE(view_pixels() == before);
}
