// Your camera: taken from every view it gives the view's picture; each
// projection puts known points where the textbook matrices do; switching
// projections keeps the near-plane window; impossible arguments never reach
// GL and are explained; keys and drags change an argument by its step; the
// overview after projection.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/camera/your_camera.h"
#include "render/scene.h"
#include "director/frame/derived.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/overview/overview.h"
#include "director/platform/platform.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/camera_edits.h"
#include "director/camera/single_precision.h"

namespace {

// Drives your camera through the same key, mouse and state calls the director uses, then checks
// what comes out: pixels, feedback polygons, GL's projection matrix, printed messages and the
// overview's text. The tests share the global `model`, which the keys and setters change, and
// `derived`, which drawing brings up to date. So a test that reads a GL matrix or the captured
// modelview calls draw_view first, and one that needs the panel's numbers draws a whole frame or
// calls update_derived. The helpers here build a camera from its look and compare pictures.
int pixels_apart(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b)
{
    int n = 0;
    // Walks by whole RGB triples of `a`, so both pictures must have the same size: `b` is read at
    // the same indices unchecked.
    for (std::size_t k = 0; k < a.size(); k += 3)
        for (int c = 0; c < 3; ++c)
            if (std::abs(a[k + c] - b[k + c]) > 1) {
                // Counts the pixel once and leaves the channel loop, so a pixel differing in red,
                // green and blue adds 1 and not 3. A difference of one level in a channel is let
                // through as rounding.
                ++n;
                break;
            }
    return n;
}

// Changes the look and leaves the rest as start_camera gives it. Several tests depend on that
// rest: a perspective projection with fovy 50, near 1 and far 500.
camera_setup camera(vec3 eye, vec3 centre, vec3 up)
{
    camera_setup c = start_camera();
    // The same order as arguments 0 to 8 of a camera: eye, centre, up, each x, y, z. Argument 5,
    // for example, is centre z.
    const double look[9] = {eye.x, eye.y, eye.z, centre.x, centre.y, centre.z, up.x, up.y, up.z};
    for (int i = 0; i < 3; ++i) {
        c.eye[i] = look[i];
        c.centre[i] = look[3 + i];
        c.up[i] = look[6 + i];
    }
    return c;
}

// NaN fails here as well as either infinity, and one bad element out of the sixteen is enough.
bool finite_matrix(const mat4& m)
{
    for (double v : m)
        if (!std::isfinite(v)) return false;
    return true;
}

} // namespace

// On a smooth and on a bumpy road: the car-anchored views move the world by
// the bump, not the car, and the camera taken keeps the car where the view
// drew it.
TEST_F(YourCamera, TakingAViewsCameraGivesTheViewsPicture)
{
    director_pointer(260, PANEL + 120);
    model.paused = true;
    for (float bump : {0.0f, 0.7f})
        for (bool reduced : {false, true})
            for (int v = 0; v < 9; ++v) {
                SCOPED_TRACE(testing::Message() << "bump " << bump << ", " << (reduced ? "reduced" : "full")
                                                << " view " << v);
                bumpiness = bump > 0.0f ? 0.8f : 0.0f;
                place_car(1.0f, bump);
                // The 'c' of the pass before left your camera on. It has to go off first, or the
                // expected picture would be that camera's and not view v's.
                model.yours.on = false;
                model.reduced_routine = reduced;
                view = v;
                // Read before the key is pressed: afterwards your camera draws the picture, and
                // the comparison would be of the camera with itself.
                const std::vector<unsigned char> expected = view_pixels();
                EXPECT_EQ(output_of([] { director_keyboard('c', 0, 0); }),
                          "Your camera: taken from view " + std::to_string(v) + " (" + (reduced ? "reduced" : "full") +
                              " routine); F1 to F9 go back to the views.\n");
                EXPECT_TRUE(model.yours.on);
                // Only on polygons' outlines may the two differ: the numbers
                // are the panel's, of six digits.
                EXPECT_LE(pixels_apart(view_pixels(), expected), 150);
            }
    // A view key leaves your camera. Views count from 0 and keys from 1, so F2 is view 1.
    output_of([] { director_special(GLUT_KEY_F2, 0, 0); });
    EXPECT_FALSE(model.yours.on);
    EXPECT_EQ(view, 1);
}

// Taken from itself, your camera keeps its projection and its arguments.
TEST_F(YourCamera, TakingYourOwnCameraKeepsItsProjection)
{
    place_car(1.0f);
    for (projection_kind kind : {projection_kind::frustum, projection_kind::ortho}) {
        SCOPED_TRACE(static_cast<int>(kind));
        camera_setup s = camera({0, 25, 300}, {0, 25, 0}, {0, 1, 0});
        s.kind = kind;
        // Left, right, bottom, top, near, far: arguments 9 to 14 of a frustum or an orthographic
        // camera. The window is off centre, so a camera rebuilt as a symmetric one would show.
        const double window[6] = {-180, 150, -100, 140, 10, 600};
        s.left = window[0];
        s.right = window[1];
        s.bottom = window[2];
        s.top = window[3];
        s.near_plane = window[4];
        s.far_plane = window[5];
        set_your_camera(s);
        const std::vector<unsigned char> expected = view_pixels();
        output_of([] { director_keyboard('c', 0, 0); });
        EXPECT_EQ(model.yours.camera.kind, kind);
        for (int i = 0; i < 6; ++i) EXPECT_EQ(argument(model.yours.camera, 9 + i), window[i]) << "argument " << 9 + i;
        // No pixel may differ here, unlike for a camera taken from a view: the arguments are kept
        // exactly, so the same numbers are drawn again.
        EXPECT_EQ(view_pixels(), expected);
    }
}

// A key can come before the frame after a view key is drawn: the camera
// taken is the view's as it is now, not the last frame's.
TEST_F(YourCamera, TakingTheCameraRightAfterAViewKeyTakesThatViews)
{
    place_car(1.0f);
    output_of([] { director_special(GLUT_KEY_F4, 0, 0); });
    // The reference: with a frame drawn between the view key and 'c', the last frame and the
    // current view agree.
    draw_director_frame();
    output_of([] { director_keyboard('c', 0, 0); });
    const camera_setup settled = model.yours.camera;

    // Leaves another view's frame as the last one drawn. If 'c' read its numbers from that frame,
    // the camera would come out as F1's.
    output_of([] { director_special(GLUT_KEY_F1, 0, 0); });
    draw_director_frame();
    // Both keys come with no frame between them, which is the case under test.
    output_of([] {
        director_special(GLUT_KEY_F4, 0, 0);
        director_keyboard('c', 0, 0);
    });
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(model.yours.camera.eye[i], settled.eye[i]) << "eye " << i;
        EXPECT_EQ(model.yours.camera.centre[i], settled.centre[i]) << "centre " << i;
        EXPECT_EQ(model.yours.camera.up[i], settled.up[i]) << "up " << i;
    }
    EXPECT_EQ(model.yours.camera.fovy, settled.fovy);
}

// Draws the view in feedback mode and looks for the house's points where the expected projection
// and look_at send them, matched by the wall and roof colours to within 0.05.
TEST_F(YourCamera, EachProjectionPutsPointsWhereItsMatrixDoes)
{
    place_car(1.0f);
    const vec3 eye{-120, -160, 90}, centre{0, 40, 0}, up{0, 0, 1};
    // The setup carries no aspect, so the expected perspective has to use that of the view's
    // picture, 400 by 300.
    const double aspect = 400.0 / 300.0;
    // The frustum's window runs from -0.6 to 0.9, so its matrix has an off-centre term, (0.9 -
    // 0.6) / 1.5 = 0.2, which a symmetric window would leave at 0 and untested.
    const struct {
        projection_kind kind;
        double a[6]; // fovy, near, far; or left, right, bottom, top, near, far
        mat4 expected;
    } cases[] = {
        {projection_kind::perspective, {40, 2, 600}, perspective(40, aspect, 2, 600)},
        {projection_kind::frustum, {-0.6, 0.9, -0.4, 0.5, 1, 700}, frustum(-0.6, 0.9, -0.4, 0.5, 1, 700)},
        {projection_kind::ortho, {-180, 150, -100, 140, 10, 600}, ortho(-180, 150, -100, 140, 10, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "projection " << static_cast<int>(c.kind));
        camera_setup s = camera(eye, centre, up);
        s.kind = c.kind;
        // A perspective case fills the first three numbers of `a` and the initialiser zeroes the
        // others, so near and far sit at other indices than in the two window cases.
        if (c.kind == projection_kind::perspective) {
            s.fovy = c.a[0];
            s.near_plane = c.a[1];
            s.far_plane = c.a[2];
        } else {
            s.left = c.a[0];
            s.right = c.a[1];
            s.bottom = c.a[2];
            s.top = c.a[3];
            s.near_plane = c.a[4];
            s.far_plane = c.a[5];
        }
        set_your_camera(s);
        const std::vector<fb_polygon> polygons = feedback(draw_view);
        // The count must reach 20, so a picture showing hardly any of the points does not pass.
        EXPECT_GE(expect_drawn(polygons, c.expected, look_at(eye, centre, up), house_points(),
                               {house_wall, house_roof}, 0.05),
                  20);
    }
}

// Presses 't' three times, through frustum and orthographic and back to perspective. After each
// press the corners of the first window must still land on the corners of the normalized square.
TEST_F(YourCamera, SwitchingProjectionsKeepsTheNearPlaneWindow)
{
    set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    const double aspect = 400.0 / 300.0;
    // Half the window's height at near 1: tan(25 degrees) = 0.4663, half of fovy 50. Times the
    // aspect, half its width is 0.6218.
    const double t = std::tan(25.0 * std::acos(-1.0) / 180.0);
    // The near plane's corners, in eye space, at near 1.
    const vec3 corners[4] = {{-t * aspect, -t, -1}, {t * aspect, -t, -1}, {t * aspect, t, -1}, {-t * aspect, t, -1}};
    const char* const names[] = {"glFrustum", "glOrtho", "gluPerspective"};
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(names[k]);
        EXPECT_EQ(output_of([] { director_keyboard('t', 0, 0); }),
                  std::string("Your camera's projection: ") + names[k] + ", with the same near-plane window.\n");
        // The key changes the model; the matrix read next is the one this drawing loads.
        draw_view();
        const mat4 p = gl_matrix(GL_PROJECTION_MATRIX);
        const double ends[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        for (int c = 0; c < 4; ++c) {
            // The corners lie on the near plane itself, at eye z = -1. Farther away a frustum
            // spreads and an orthographic volume does not, so there the projections would
            // disagree.
            const vec3 ndc = transform(p, corners[c]);
            EXPECT_NEAR(ndc.x, ends[c][0], 1e-4);
            EXPECT_NEAR(ndc.y, ends[c][1], 1e-4);
        }
    }
    EXPECT_EQ(model.yours.camera.kind, projection_kind::perspective);
    // fovy has been worked back from the window, twice the arctangent of 0.4663, so it is compared
    // with a tolerance.
    EXPECT_NEAR(model.yours.camera.fovy, 50.0, 1e-3);
}

// For each case draws a good camera, breaks one argument and draws again. The problem must be
// named, the matrices must stay those of the good camera, and the overview must say so.
TEST_F(YourCamera, ArgumentsThatCannotMakeACameraAreExplainedAndKeptFromGL)
{
    // The kind decides what an argument from 9 on means: 10 is near for a perspective and right
    // for a window. A null message marks a change that still leaves a camera. As for single
    // precision, fovy 1e-37 has a half angle of 8.7e-40 radians and so a scale of about 1.1e39,
    // past 3.4e38; just below 0.5 floats lie 3e-8 apart, so a step of 1e-9 is lost.
    const struct {
        projection_kind kind;
        int argument;
        double value;
        const char* message;
    } cases[] = {
        {projection_kind::perspective, 4, 10, nullptr}, // another centre: still a camera
        {projection_kind::perspective, 9, 0, "fovy must lie between 0 and 180 degrees, where the tangent of its half "
                                            "is finite and positive."},
        {projection_kind::perspective, 9, 180, "fovy must lie between 0 and 180 degrees, where the tangent of its "
                                              "half is finite and positive."},
        {projection_kind::perspective, 10, 0, "near must be greater than 0: a perspective projection divides by the "
                                             "distance from the eye."},
        {projection_kind::perspective, 11, 1, "far must be greater than near, or the volume has no depth."},
        {projection_kind::perspective, 0, NAN, "eye x is not a finite number."},
        {projection_kind::perspective, 4, INFINITY, "centre y is not a finite number."},
        {projection_kind::frustum, 10, -0.5, "left equals right, so the near-plane window has no width."},
        {projection_kind::frustum, 12, -0.5, "bottom equals top, so the near-plane window has no height."},
        {projection_kind::frustum, 13, -2, "near must be greater than 0: a perspective projection divides by the "
                                          "distance from the eye."},
        {projection_kind::ortho, 14, 1, "near equals far, so the volume has no depth."},
        // Finite in double, but not as GL and GLU take them, in single
        // precision: 4e100 is beyond a float; an eye 1e20 away squares to
        // beyond it as gluLookAt measures the line of sight; 1 / tan(fovy / 2)
        // for fovy 1e-37 is beyond it; right 1e-9 from left is left there.
        {projection_kind::perspective, 3, 4e100, "centre x is beyond the largest number single precision holds "
                                                "(3.4e38), which GL works in."},
        {projection_kind::perspective, 0, 1e20, "in single precision, which gluLookAt works in, the eye, centre and up "
                                               "give no finite frame."},
        {projection_kind::perspective, 9, 1e-37, "fovy is so small that the projection's scale, 1 / tan(fovy / 2), is "
                                                "beyond single precision."},
        {projection_kind::ortho, 10, -0.5 + 1e-9, "left and right are too close for single precision: right - left is 0 "
                                                  "or too small there."},
        {projection_kind::frustum, 12, -0.5 + 1e-9, "bottom and top are too close for single precision: top - bottom is "
                                                    "0 or too small there."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "argument " << c.argument << " = " << c.value);
        camera_setup s = camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1});
        s.kind = c.kind;
        // Gives the window cases their other side: right set to -0.5 meets left there, and top set
        // to -0.5 meets bottom. The perspective cases do not use these.
        s.left = s.bottom = -0.5;
        s.right = s.top = 0.5;
        set_your_camera(s);
        draw_view();
        // Taken while the camera is still good: these two are what the picture must keep once the
        // argument is broken.
        const mat4 projection = gl_matrix(GL_PROJECTION_MATRIX);
        const matrix before = derived.captured.scenery_modelview;
        set_argument(c.argument, c.value);
        draw_view();
        const camera_problem problem = problem_of(model.yours.camera, model.yours.selected);
        if (!c.message) {
            // Nothing is wrong with this camera, so the picture follows it, and the checks below
            // for a kept picture would not apply.
            EXPECT_EQ(problem.message, "");
            continue;
        }
        EXPECT_EQ(problem.message, std::string("Cannot make a camera: ") + c.message);
        EXPECT_EQ(problem.argument, c.argument);
        // Compared exactly: the last good matrix must still be in place, not one close to it.
        EXPECT_EQ(gl_matrix(GL_PROJECTION_MATRIX), projection) << "the picture keeps the last camera";
        EXPECT_EQ(derived.captured.scenery_modelview, before);
        EXPECT_TRUE(finite_matrix(gl_matrix(GL_PROJECTION_MATRIX)));
        const std::vector<std::string> lines = overview_text(derived.captured);
        // The explanation follows the two lines of code, at the index where a poor camera's note
        // also stands.
        EXPECT_EQ(lines[3], problem.message + " The picture keeps the last camera that could.");
    }

    // The eye on the centre, and up along the line of sight.
    set_your_camera(camera({10, 20, 30}, {10, 20, 30}, {0, 0, 1}));
    EXPECT_EQ(problem_of(model.yours.camera).message,
              "Cannot make a camera: eye and centre are the same point, so gluLookAt has no line of sight.");
    // The line of sight runs down the z axis. Its cross product with up is zero both for a zero up
    // and for one along the axis, so the two get the same message.
    for (vec3 up : {vec3{0, 0, 0}, vec3{0, 0, -3}}) {
        set_your_camera(camera({0, 0, 100}, {0, 0, 0}, up));
        EXPECT_EQ(problem_of(model.yours.camera).message,
                  "Cannot make a camera: up is parallel to the line of sight, so gluLookAt cannot tell which way is "
                  "up.");
    }

    // The argument marked is the one selected where it is among those at
    // fault, else the first of them.
    const struct {
        vec3 eye, up;
        // With up at fault, the first of its arguments is 6. With the eye on the centre, a
        // selection outside both points falls back to 3, centre x, and not to 0, eye x.
        int selected, marked;
    } marks[] = {{{0, 0, 100}, {0, 0, 0}, 7, 7}, {{0, 0, 100}, {0, 0, 0}, 8, 8}, {{0, 0, 100}, {0, 0, 0}, 6, 6},
                 {{0, 0, 100}, {0, 0, 0}, 0, 6}, {{0, 0, 0}, {0, 0, 1}, 1, 1}, {{0, 0, 0}, {0, 0, 1}, 5, 5},
                 {{0, 0, 0}, {0, 0, 1}, 9, 3}};
    for (const auto& m : marks) {
        SCOPED_TRACE(testing::Message() << "selected " << m.selected);
        EXPECT_EQ(problem_of(camera(m.eye, {0, 0, 0}, m.up), m.selected).argument, m.marked);
    }
}

// The keys: ' raises the selected argument, ; lowers it, [ and ] select the one before and after.
// The steps here are 1 for eye, centre and fovy, 0.05 for up, 0.1 for near and 10 for far.
TEST_F(YourCamera, KeysChooseAnArgumentAndChangeItByItsStep)
{
    set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    model.yours.selected = 0;
    EXPECT_EQ(output_of([] { director_keyboard('\'', 0, 0); }), "eye x = 251\n");
    EXPECT_EQ(output_of([] { director_keyboard('[', 0, 0); }), "far = 500\n"); // round to the last
    EXPECT_EQ(output_of([] { director_keyboard(';', 0, 0); }), "far = 490\n");
    // The steps build on one another: far is back at 500 because it was lowered to 490 above, and
    // fovy 51 and near 1.1 decide the window of the frustum that follows.
    const struct {
        int argument;
        const char* after_increase;
    } steps[] = {{1, "eye y = 1"},   {5, "centre z = 1"}, {6, "up x = 0.05"},
                 {9, "fovy = 51"},   {10, "near = 1.1"},  {11, "far = 500"}};
    for (const auto& s : steps) {
        SCOPED_TRACE(s.after_increase);
        while (model.yours.selected != s.argument) output_of([] { director_keyboard(']', 0, 0); });
        EXPECT_EQ(output_of([] { director_keyboard('\'', 0, 0); }), std::string(s.after_increase) + "\n");
    }
    output_of([] { director_keyboard('t', 0, 0); }); // a frustum: its sides go by 0.02
    // Argument 9 was fovy a moment ago; in a frustum it is left.
    model.yours.selected = 9;
    // The left side is -1.1 tan(25.5 degrees) * 4 / 3 = -0.699565: the step
    // down lands on the multiple of 0.02 below it, the next ones go on from
    // there.
    EXPECT_EQ(output_of([] { director_keyboard(';', 0, 0); }), "left = -0.7\n");
    EXPECT_EQ(output_of([] { director_keyboard('\'', 0, 0); }), "left = -0.68\n");
    EXPECT_EQ(output_of([] { director_keyboard('\'', 0, 0); }), "left = -0.66\n");
    output_of([] { director_keyboard('t', 0, 0); }); // an orthographic one: by 5
    // The switch keeps left at -0.66. The next multiple of 5 above that is 0, and from there a
    // full step gives 5.
    output_of([] { director_keyboard('\'', 0, 0); });
    EXPECT_EQ(model.yours.camera.left, 0);
    output_of([] { director_keyboard('\'', 0, 0); });
    EXPECT_EQ(model.yours.camera.left, 5);
}

TEST_F(YourCamera, DraggingANumberOfTheCodeChangesItByAStepEveryFourPixels)
{
    set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    // The boxes of the code's numbers are looked up as this frame laid them out, so a frame has to
    // come before the search.
    draw_director_frame();
    const number_box* box = nullptr;
    for (const number_box& b : derived.numbers)
        if (b.argument == 2) box = &b; // eye z
    ASSERT_NE(box, nullptr);
    const int x = (box->x0 + box->x1) / 2, y = (box->y0 + box->y1) / 2;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, PANEL);

    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    EXPECT_EQ(model.yours.selected, 2);
    // Nine pixels hold two whole groups of four, and the ninth changes nothing yet: 100 + 2 = 102.
    director_drag(x + 9, y); // two steps of 1
    EXPECT_EQ(model.yours.camera.eye[2], 102);
    // Twelve pixels to the left of the press are three steps down from the 100 it began at, hence
    // 97.
    director_drag(x - 12, y);
    EXPECT_EQ(model.yours.camera.eye[2], 97);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, x - 12, y);
    EXPECT_EQ(model.overview.azimuth, START_AZIMUTH) << "a drag on the panel turned the overview";

    // Finer with Shift: a tenth of a step.
    draw_director_frame();
    // Looked up again because the frame just drawn may have laid the numbers out anew.
    for (const number_box& b : derived.numbers)
        if (b.argument == 9) box = &b; // fovy
    // Started directly, with `true` for Shift, since director_button has no argument for a
    // modifier key.
    ASSERT_TRUE(start_number_drag((box->x0 + box->x1) / 2, (box->y0 + box->y1) / 2, true));
    director_drag((box->x0 + box->x1) / 2 + 12, (box->y0 + box->y1) / 2);
    // Twelve pixels are three steps, each a tenth of fovy's step of 1: 50 + 3 * 0.1.
    EXPECT_DOUBLE_EQ(model.yours.camera.fovy, 50.3);
}

// In the code the selected number is drawn blue and the one at fault red,
// each alone; the rest of the code in the text's colour.
TEST_F(YourCamera, TheSelectedNumberAndTheOneAtFaultStandOutInTheCode)
{
    set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    model.yours.selected = 2; // eye z
    set_argument(9, 0);       // fovy 0: no camera
    // Selected again after set_argument, so that the selection and the fault are two different
    // numbers whatever that call did to the selection.
    model.yours.selected = 2;
    ASSERT_EQ(problem_of(model.yours.camera, model.yours.selected).argument, 9);
    draw_view();
    update_derived();
    std::string selected, fault;
    // Joins the text of every run of each look. A second run drawn as selected or at fault would
    // lengthen the string, so equality also shows that the number stands alone.
    for (const text_run& r : derived.runs) {
        if (r.look == run_look::selected) selected += r.text;
        if (r.look == run_look::fault) fault += r.text;
    }
    EXPECT_EQ(selected, "100");
    EXPECT_EQ(fault, "0");
    // Each character a quad, or the two triangles of one; each number
    // underlined by a line.
    int blue[2] = {}, red[2] = {}; // characters' polygons, lines
    for (const fb_item& item : feedback_items(draw_panel)) {
        const int k = item.token == GL_POLYGON_TOKEN ? 0 : item.token == GL_LINE_TOKEN ? 1 : -1;
        if (k < 0) continue;
        // near_colour counts as 0 or 1 here, and an item's first vertex speaks for the whole item.
        blue[k] += near_colour(item.vertices[0], SELECTED_COLOUR);
        red[k] += near_colour(item.vertices[0], FAULT_COLOUR);
    }
    // "100" has three characters, so three quads or six triangles; the "0" at fault makes one or
    // two.
    EXPECT_TRUE(blue[0] == 3 || blue[0] == 6) << blue[0];
    EXPECT_TRUE(red[0] == 1 || red[0] == 2) << red[0];
    EXPECT_EQ(blue[1], 1);
    EXPECT_EQ(red[1], 1);
}

TEST_F(YourCamera, CodeOfYourCameraIsReadyToPaste)
{
    camera_setup s = camera({85.5, -12, 6}, {90, -10, 2}, {0, 0, 1});
    s.fovy = 75;
    set_your_camera(s);
    draw_view();
    const std::vector<std::string> lines = overview_text(derived.captured);
    // Everything but fovy comes from the start camera and the view's aspect, 4 / 3 written with
    // six digits.
    EXPECT_EQ(lines[1], "glMatrixMode(GL_PROJECTION); glLoadIdentity(); gluPerspective(75, 1.33333, 1, 500);");
    EXPECT_EQ(lines[2], "glMatrixMode(GL_MODELVIEW); glLoadIdentity(); gluLookAt(85.5, -12, 6,  90, -10, 2,  0, 0, 1);");
    output_of([] { director_keyboard('t', 0, 0); });
    output_of([] { director_keyboard('t', 0, 0); });
    // Two switches lead past the frustum to the orthographic projection. rfind from position 0
    // matches at the start alone, so the window's numbers are left unchecked.
    EXPECT_EQ(overview_text(derived.captured)[1].rfind("glMatrixMode(GL_PROJECTION); glLoadIdentity(); glOrtho(", 0), 0u);
}

TEST_F(YourCamera, OverviewAfterProjectionPutsTheCubeAndTheSceneWhereTheProjectionSendsThem)
{
    place_car(1.0f);
    output_of([] { director_keyboard('n', 0, 0); });
    EXPECT_EQ(output_of([] { director_keyboard('n', 0, 0); }),
              "Overview: normalized device coordinates, the cube from -1 to 1.\n");
    draw_view();
    // The clip matrix expected of the view the fixture starts in, built without reading anything
    // back from GL.
    const mat4 clip = multiply(perspective(50, 400.0 / 300.0, 1, 500), look_at({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    const std::vector<fb_item> items = feedback_items(draw_overview);
    const overview_camera o = overview_matrices();
    int corners = 0;
    for (double x : {-1.0, 1.0})
        for (double y : {-1.0, 1.0})
            for (double z : {-1.0, 1.0}) {
                const vec3 at = in_overview(o, {x, y, z});
                // A corner outside the overview would be clipped away and have no vertex to find.
                ASSERT_TRUE(inside_overview(at));
                bool found = false;
                for (const fb_item& item : items)
                    if (item.token == GL_LINE_TOKEN)
                        for (const fb_vertex& v : item.vertices)
                            found = found || (std::fabs(v.x - at.x) < 0.05 && std::fabs(v.y - at.y) < 0.05);
                // Adds at most one per corner however many lines meet there, so a total of 8 means
                // that each was found.
                corners += found;
            }
    EXPECT_EQ(corners, 8);
    // The near face's edges drawn whole, the far face's dashed: each of these
    // begins with a dash at its corner, shorter than half the edge.
    const float orange[3] = {0.9f, 0.45f, 0.0f};
    // In order round the square, so that k and (k + 1) % 4 are the two ends of an edge.
    const double square[4][2] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    for (double z : {-1.0, 1.0})
        for (int k = 0; k < 4; ++k) {
            SCOPED_TRACE(testing::Message() << "edge " << k << " of the face z = " << z);
            const vec3 a = in_overview(o, {square[k][0], square[k][1], z});
            const vec3 b = in_overview(o, {square[(k + 1) % 4][0], square[(k + 1) % 4][1], z});
            const double edge = std::hypot(b.x - a.x, b.y - a.y);
            EXPECT_TRUE(ray_drawn(items, a, b, orange, 1));
            // The near face is z = -1 in these coordinates. There the line must run to within 1 of
            // the whole edge; on the far face it must stop before half of it. `z < 0` picks both
            // the length asked for and the answer expected.
            EXPECT_EQ(ray_drawn(items, a, b, orange, z < 0 ? edge - 1 : edge / 2), z < 0);
        }
    std::vector<fb_polygon> polygons;
    for (const fb_item& item : items)
        if (item.token == GL_POLYGON_TOKEN) polygons.push_back(item.vertices);
    int checked = 0;
    for (vec3 p : house_points()) {
        const vec3 ndc = transform(clip, p);
        // Points by the cube's sides are left out, as clipping may move the vertices there. Depth
        // needs a looser limit: with near 1 and far 500, z passes 0.95 about 37 from the eye and
        // 0.999 about 400 away, so 0.95 would drop nearly everything.
        if (std::fabs(ndc.x) > 0.95 || std::fabs(ndc.y) > 0.95 || std::fabs(ndc.z) > 0.999) continue;
        const vec3 at = in_overview(o, ndc);
        bool found = false;
        for (const fb_polygon& polygon : polygons)
            for (const fb_vertex& v : polygon)
                found = found || (std::fabs(v.x - at.x) < 0.05 && std::fabs(v.y - at.y) < 0.05 &&
                                  (near_colour(v, house_wall) || near_colour(v, house_roof)));
        EXPECT_TRUE(found) << "house point (" << p.x << ", " << p.y << ", " << p.z << ")";
        ++checked;
    }
    EXPECT_GE(checked, 20);
}

// Near brought to 0 by keys and then every projection in turn: the numbers
// the switch cannot work out are kept, never made NaN.
TEST_F(YourCamera, SwitchingProjectionsFromAnImpossibleCameraMakesNoNumberUndefined)
{
    set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
    // Argument 10 is near in a perspective, which the start camera has. Ten steps of 0.1 take it
    // from 1 to 0.
    model.yours.selected = 10;
    output_of([] {
        for (int i = 0; i < 10; ++i) director_keyboard(';', 0, 0);
        for (int i = 0; i < 3; ++i) director_keyboard('t', 0, 0);
    });
    // Exactly 0: taking 0.1 from 1 ten times in doubles leaves about 1.4e-16, so the steps have to
    // land on multiples of 0.1.
    EXPECT_EQ(model.yours.camera.near_plane, 0);
    EXPECT_EQ(model.yours.camera.kind, projection_kind::perspective);
    EXPECT_EQ(model.yours.camera.fovy, 50) << "the field of view the window cannot give is kept";
    for (int i = 0; i < argument_count(model.yours.camera); ++i)
        EXPECT_TRUE(std::isfinite(argument(model.yours.camera, i))) << argument_name(model.yours.camera, i);
}

// A step always changes the number as the panel shows it, however large.
TEST_F(YourCamera, AStepChangesItsNumberAtAnySize)
{
    // With six digits shown, 1000000 and 1000001 both read 1e+06, so the usual step of 1 would
    // seem to do nothing. Numbers this large need a larger step.
    const struct {
        int argument;
        double value;
    } cases[] = {{0, 1e6}, {0, 123456789}, {10, 1e5}, {6, 1e4}, {11, 5e7}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "argument " << c.argument << " = " << c.value);
        set_your_camera(camera({250, 0, 100}, {0, 0, 0}, {0, 0, 1}));
        // Nothing else here selects the argument, so the key below relies on this call leaving it
        // selected.
        set_argument(c.argument, c.value);
        output_of([] { director_keyboard('\'', 0, 0); });
        EXPECT_GT(argument(model.yours.camera, c.argument), c.value);
        EXPECT_NE(shown_number(argument(model.yours.camera, c.argument)), shown_number(c.value));
    }
}

// A camera that can make a picture but a poor one says why it looks so.
TEST_F(YourCamera, APoorCameraSaysWhyItsPictureLooksAsItDoes)
{
    // `text` is a state as read_state takes it: the nine numbers of the look, then fovy, near and
    // far. The last case is a good camera, whose null note means that no line may begin with the
    // warning.
    const struct {
        const char* text;
        const char* note; // the start of what the panel says
    } cases[] = {
        {"camera=1e18,0,100,0,0,0,0,0,1&perspective=50,1,500", "A poor camera: the eye is 1e+18 from the scene"},
        {"camera=250,0,100,0,0,0,0,0,1&perspective=50,0.0001,500", "A poor camera: near is 0.0001"},
        {"camera=250,0,100,0,0,0,0,0,1&perspective=50,1,1e8", "A poor camera: far is 1e+08 times near"},
        {"camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Starts from the current state, and read_state then puts the text's camera into it.
        director_state s = current_state();
        std::string error;
        ASSERT_TRUE(read_state(c.text, s, error)) << error;
        apply_state_and_exercise(s);
        draw_view();
        const std::vector<std::string> lines = overview_text(derived.captured);
        bool found = false;
        for (const std::string& line : lines) found = found || line.rfind("A poor camera", 0) == 0;
        EXPECT_EQ(found, c.note != nullptr);
        if (c.note) {
            EXPECT_EQ(lines[3].rfind(c.note, 0), 0u) << lines[3];
        }
        // A poor camera does reach GL, and its matrix must be finite. The eye at 1e18 squares to
        // 1e36, still within a float, where 1e20 is not.
        EXPECT_TRUE(finite_matrix(gl_matrix(GL_PROJECTION_MATRIX)));
    }
}
