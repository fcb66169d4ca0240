// The director's state as a text: what it sets, that it comes back as
// written, that two texts of the same camera draw the same picture, and
// that a text that cannot be read is refused whole with its reason.
#include <GL/glut.h>

#include <cmath>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/state/state_text.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"
#include "director/camera/single_precision.h"

// A single text drives the program's globals, the model and the next draw. A second text is then
// applied with no reset between, so what it leaves out must survive from the first.
TEST_F(StateText, StateTextSetsWhatItNames)
{
    // Set away from the start's 1 so that the reset checked further down can be seen. The text
    // below gives the overview two numbers and no zoom, and without this line the check would pass
    // even if the old zoom were kept.
    model.overview.zoom = 4.0f;
    // The fields stand in the order the writer uses, because the text is later compared with
    // write_state() character for character. The same fields in another order would fail there.
    const std::string text = "view=4&routine=reduced&fog=0.02&bumps=0.5&angle=1.5&paused&height=7&zoom=60"
                             "&pointer=0.25,-0.5&overview=30,45";
    ASSERT_TRUE(apply_text(text));
    EXPECT_EQ(view, 4);
    EXPECT_TRUE(model.reduced_routine);
    EXPECT_TRUE(fog_enabled);
    EXPECT_FLOAT_EQ(fog_density, 0.02f);
    EXPECT_FLOAT_EQ(bumpiness, 0.5f);
    EXPECT_NEAR(car_direction, 1.5f, 1e-6);
    // The car's place must follow from the angle: it runs on a circle of radius 100, so an angle
    // of 1.5 gives x = 100 sin 1.5, about 99.75. The expected value is worked out from
    // car_direction itself, so the tolerance allowed on the angle does not enter into it.
    EXPECT_FLOAT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(static_cast<double>(car_direction))));
    EXPECT_TRUE(model.paused);
    EXPECT_FLOAT_EQ(height, 7.0f);
    EXPECT_FLOAT_EQ(zoom, 60.0f);
    EXPECT_FLOAT_EQ(mouse_x, 0.25f);
    EXPECT_FLOAT_EQ(mouse_y, -0.5f);
    EXPECT_FLOAT_EQ(model.overview.azimuth, 30.0f);
    EXPECT_FLOAT_EQ(model.overview.elevation, 45.0f);
    EXPECT_EQ(model.overview.zoom, 1.0f) << "the overview's camera given without a zoom is at the start's";
    EXPECT_EQ(write_state(), text) << "written back in the same order, the overview without its zoom";
    EXPECT_FALSE(model.yours.on);
    draw_view();
    // The captured arguments are those of the last draw, so draw_view() has to come first. Element
    // 0 is the field of view, which shows that the text's zoom of 60 reached the projection and
    // not just the global.
    EXPECT_DOUBLE_EQ(derived.captured.perspective[0], 60.0);

    // A near plane of -1 is legal here because an orthographic volume may begin behind the eye.
    // The centre is the second group of three numbers, 4, 5, 6, so centre[1] is 5.
    ASSERT_TRUE(apply_text("camera=1,2,3,4,5,6,0,0,1&ortho=-10,10,-5,5,-1,100"));
    EXPECT_TRUE(model.yours.on);
    EXPECT_EQ(model.yours.camera.kind, projection_kind::ortho);
    EXPECT_EQ(model.yours.camera.centre[1], 5);
    EXPECT_EQ(model.yours.camera.near_plane, -1);
    EXPECT_EQ(view, 4) << "a field not given keeps its value";
}

// Texts are compared as well as pictures, since two different states can draw the same pixels. The
// second half shows such a pair: one picture, two texts.
TEST_F(StateText, StateTextComesBackAsWrittenAndDrawsTheSamePicture)
{
    ASSERT_TRUE(apply_text("camera=120,-80,40,0,20,0,0,0,1&frustum=-0.6,0.5,-0.4,0.45,1.5,600&fog=0.015&angle=2&paused"
                      "&pointer=0.5,0.5&routine=reduced"));
    const std::string written = write_state();
    // The order differs from the text applied: routine was given last and comes back straight
    // after the projection. No view is written while your camera is on.
    EXPECT_EQ(written, "camera=120,-80,40,0,20,0,0,0,1&frustum=-0.6,0.5,-0.4,0.45,1.5,600&routine=reduced&fog=0.015"
                       "&angle=2&paused&pointer=0.5,0.5");
    const std::vector<unsigned char> picture = view_pixels();
    // The state goes back to the start before the written text is applied, so the picture has to
    // be rebuilt from the text alone. Without this the second picture would be drawn from the
    // state that is already there.
    SetUp();
    ASSERT_TRUE(apply_text(written));
    EXPECT_EQ(write_state(), written);
    EXPECT_TRUE(view_pixels() == picture);

    // The distant view and your camera set to its arguments draw the same.
    SetUp();
    ASSERT_TRUE(apply_text("view=0&angle=1&paused"));
    const std::vector<unsigned char> distant = view_pixels();
    SetUp();
    // These are the distant view's own arguments. Its eye is at (250, 0, 20 h), so a z of 100 is
    // the starting height of 5, seen with a field of view of 50 and planes at 1 and 500.
    ASSERT_TRUE(apply_text("camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused"));
    EXPECT_TRUE(view_pixels() == distant);
    EXPECT_EQ(write_state(), "camera=250,0,100,0,0,0,0,0,1&perspective=50,1,500&angle=1&paused");
}

// Each bad field follows a good one in the same text, so a reader that stored fields as it went
// would leave the good one behind in the state. The message is compared whole, so rewording one in
// the fields means changing it here too.
TEST_F(StateText, StateTextThatCannotBeReadIsRefusedWhole)
{
    // Some cases fail for what is done with the number later. A height of 2.01e37 fits a float,
    // but 20 times it is 4.02e38, past the largest float of about 3.4e38. A zoom of 1e-40 makes 1
    // / tan(zoom / 2) about 1e42, which overflows as well. Line breaks and quotes in a value come
    // back as \x0a and \x22, which keeps the message on one line.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"view=2&colour=red", "State text: unknown field \"colour\"; the fields are view, camera, perspective, "
                              "frustum, ortho, routine, fog, bumps, angle, bump, paused, height, zoom, pointer, "
                              "overview, ndc, eye, matrices, exercise, car, point, step, swapped, routine_text."},
        {"view=9", "State text: \"view\" takes a whole number from 0 to 8, not \"9\"."},
        {"view=1.5", "State text: \"view\" takes a whole number from 0 to 8, not \"1.5\"."},
        {"view=1e10", "State text: \"view\" takes a whole number from 0 to 8, not \"1e10\"."},
        {"car=-1e300", "State text: \"car\" takes the view, a whole number from 0 to 8, whose camera routine places "
                       "the car, not \"-1e300\"."},
        {"exercise=1e10", "State text: \"exercise\" takes the number of an exercise, from 1, not \"1e10\"."},
        {"view", "State text: \"view\" takes a whole number from 0 to 8, not nothing."},
        {"camera=1,2,3", "State text: \"camera\" takes 9 numbers: eye, centre and up, x, y and z each, not \"1,2,3\"."},
        {"perspective=50,1", "State text: \"perspective\" takes 3 numbers: fovy, near and far, not \"50,1\"."},
        {"frustum=1,2,3,4,5,x", "State text: \"frustum\" takes 6 numbers: left, right, bottom, top, near and far, not "
                                "\"1,2,3,4,5,x\"."},
        {"routine=side", "State text: \"routine\" takes full or reduced, not \"side\"."},
        {"fog=-0.001", "State text: \"fog\" takes a fog density of 0 or more, not \"-0.001\"."},
        {"bumps=-1", "State text: \"bumps\" takes an amplitude of 0 or more, not \"-1\"."},
        {"angle=7", "State text: \"angle\" takes an angle from 0 to 2 pi, in radians, not \"7\"."},
        {"zoom=180", "State text: \"zoom\" takes a field of view between 0 and 180 degrees, not so small that "
                     "single precision cannot scale by it, not \"180\"."},
        {"zoom=1e-40", "State text: \"zoom\" takes a field of view between 0 and 180 degrees, not so small that "
                       "single precision cannot scale by it, not \"1e-40\"."},
        {"height=nan", "State text: \"height\" takes a number that single precision can place the views' eyes by "
                       "(about 9e17 at most), not \"nan\"."},
        {"height=1e999", "State text: \"height\" takes a number that single precision can place the views' eyes "
                         "by (about 9e17 at most), not \"1e999\"."},
        {"height=2.01e37", "State text: \"height\" takes a number that single precision can place the views' eyes "
                           "by (about 9e17 at most), not \"2.01e37\"."},
        {"pointer=2,0", "State text: \"pointer\" takes 2 numbers from -1 to 1: x and y, not \"2,0\"."},
        {"pointer=-1.01,0", "State text: \"pointer\" takes 2 numbers from -1 to 1: x and y, not \"-1.01,0\"."},
        {"pointer=0,1.01", "State text: \"pointer\" takes 2 numbers from -1 to 1: x and y, not \"0,1.01\"."},
        {"pointer=0,-1.01", "State text: \"pointer\" takes 2 numbers from -1 to 1: x and y, not \"0,-1.01\"."},
        {"overview=0,5", "State text: \"overview\" takes 2 or 3 numbers: an azimuth from -180 to 180 and an "
                         "elevation from 10 to 89 degrees, and a zoom from 0.5 to 8, not \"0,5\"."},
        {"overview=0,45,9", "State text: \"overview\" takes 2 or 3 numbers: an azimuth from -180 to 180 and an "
                            "elevation from 10 to 89 degrees, and a zoom from 0.5 to 8, not \"0,45,9\"."},
        {"ndc=1", "State text: \"ndc\" takes no value, not \"1\"."},
        {"paused=yes", "State text: \"paused\" takes no value, not \"yes\"."},
        {"fog=0.1\nview=2", "State text: \"fog\" takes a fog density of 0 or more, not \"0.1\\x0aview=2\"."},
        {"zoom=\"40\"", "State text: \"zoom\" takes a field of view between 0 and 180 degrees, not so small that "
                        "single precision cannot scale by it, not \"\\x2240\\x22\"."},
        {"view=1&view=2", "State text: \"view\" is given twice."},
        {"perspective=50,1,500&ortho=-1,1,-1,1,1,5", "State text: only one of perspective, frustum and ortho can be "
                                                     "given."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        director_state s = current_state();
        // Kept to compare with after the refusal, as read_state works on s in place.
        const director_state before = s;
        std::string error;
        // The good field put in front must not be the one under test, or the text could be refused
        // for giving a field twice and not for its value. Cases that begin with height therefore
        // get zoom=40, and the others get height=9.
        const bool height = std::string(c.text).rfind("height", 0) == 0;
        EXPECT_FALSE(read_state(std::string(height ? "zoom=40&" : "height=9&") + c.text, s, error));
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(s.height, before.height) << "a field before the bad one was taken";
        EXPECT_EQ(s.zoom, before.zoom) << "a field before the bad one was taken";
    }
    director_state s = current_state();
    std::string error;
    // An empty text names no field and is accepted. It leaves s as it was, which the check of the
    // view below relies on.
    EXPECT_TRUE(read_state("", s, error));

    // A NUL ends nothing: the text is refused, not read up to it.
    EXPECT_FALSE(read_state(std::string("view=1\0junk", 12), s, error));
    EXPECT_EQ(error, "State text: it holds a NUL character (\\x00), which no field takes.");
    // The view is still the start's 0. Had reading stopped at the NUL, "view=1" would have been a
    // valid text and this would be 1.
    EXPECT_EQ(s.view, 0);

    // A long value is quoted in part, on one line.
    EXPECT_FALSE(read_state("height=" + std::string(131072, '9') + "x", s, error));
    // The quote stops after 60 characters, while the count is of the whole value: 131072 nines and
    // the x make 131073.
    EXPECT_EQ(error, "State text: \"height\" takes a number that single precision can place the views' eyes by "
                     "(about 9e17 at most), not \"" + std::string(60, '9') + "\" (cut: 131073 characters in all).");
}

// Each field's bounds are its own: the least and the most it takes are
// read.
TEST_F(StateText, StateTextTakesEachFieldAtItsBounds)
{
    // The first text holds the low ends and the second the high ends. Fog and bumps are missing
    // from the second because their wording, "0 or more", names no upper end. The angle 6.283185
    // lies just under 2 pi.
    for (const char* text : {"view=0&fog=0&bumps=0&angle=0&paused&pointer=-1,-1&overview=-180,10,0.5",
                             "view=8&angle=6.283185&paused&pointer=1,1&overview=180,89,8"}) {
        SCOPED_TRACE(text);
        SetUp();
        director_state s = current_state();
        std::string error;
        EXPECT_TRUE(read_state(text, s, error)) << error;
    }
}

TEST_F(StateText, StateKeyPrintsTheText)
{
    place_car(1.0f);
    EXPECT_EQ(output_of([] { director_keyboard('l', 0, 0); }), "State: view=0&angle=1\n");
    // This key turns your camera on from the view's own, and what it prints is dropped. The up
    // vector written next is square to the line of sight, not the plain (0, 0, 1): the sight line
    // (-250, 0, -100) is 269.258 long, so up is (-100, 0, 250) / 269.258 = (-0.371391, 0,
    // 0.928477).
    output_of([] { director_keyboard('c', 0, 0); });
    EXPECT_EQ(output_of([] { director_keyboard('l', 0, 0); }),
              "State: camera=250,0,100,0,0,0,-0.371391,0,0.928477&perspective=50,1,500&angle=1\n");
}

namespace {

// The window's picture for a state text read over the start.
std::vector<unsigned char> picture_of(const std::string& text)
{
    // The program's globals and the director's model both go back to the start. If either kept the
    // last case's values, a field the writer forgot would still be in place and the comparison
    // would miss it.
    reset_state();
    model = director_model{};
    director_reshape(WIDTH, HEIGHT);
    // The result is not checked here. A refused text leaves the start state, and the caller's
    // comparisons of picture and text then show the difference.
    apply_text(text);
    // What the keys said is no part of the state.
    model.said = said_message{};
    return frame_pixels();
}

} // namespace

// What the writer writes, the reader takes back to the same text and the
// same picture: the car where the text leaves it, numbers at their limits and
// below six digits, and what only the overview and the panel show.
TEST_F(StateText, EveryWrittenStateReadsBackToTheSameTextAndPicture)
{
    // The setters are lambdas without captures, as a plain function pointer requires, so they work
    // on the program's globals and the model and cannot use locals of the test.
    const struct {
        const char* what;
        void (*set)();
    } cases[] = {
        {"a view, paused, the car at its start", [] { apply_text("view=3&paused"); }},
        {"the car at the full turn", [] {
             apply_text("view=1&paused");
             place_car(TWO_PI);
         }},
        {"a bump", [] {
             apply_text("view=3&bumps=0.8&paused");
             place_car(2.0f, 0.61803f);
         }},
        {"fog halved by keys to nothing", [] {
             apply_text("view=2&paused");
             director_keyboard('f', 0, 0);
             // Halving 160 times takes any density below 1024 under half the least float, 2^-149,
             // so it ends at exactly 0 and not at some tiny number.
             for (int i = 0; i < 160; ++i) director_keyboard('-', 0, 0);
         }},
        {"the narrowest zoom the keys reach", [] {
             apply_text("view=0&angle=1&paused");
             for (int i = 0; i < 400; ++i) director_special(GLUT_KEY_DOWN, 0, 0);
         }},
        {"the widest zoom the keys reach", [] {
             apply_text("view=0&angle=1&paused");
             for (int i = 0; i < 40; ++i) director_special(GLUT_KEY_UP, 0, 0);
         }},
        {"numbers below the panel's six digits", [] {
             // Six digits would print 250.0000001 as 250 and lose the change. The angle is a
             // float, and 1.0000001 rounds to the next one after 1, about 1.00000012, so it too
             // differs from 1.
             apply_text("camera=250.0000001,0,100,1e-7,0,0,0,0,1&perspective=50,1.0000001,500&angle=1.0000001&paused");
         }},
        {"the overview turned, zoomed, after projection, and the matrices", [] {
             apply_text("view=5&angle=0.5&paused&overview=12.5,40,2.5&ndc&matrices");
         }},
        {"a point followed, a step of the routine and the eye's frame", [] {
             apply_text("view=3&angle=1&paused&point=-20.25,50,5.125&step=3&eye");
         }},
        {"the turn and move swapped, the point behind the eye", [] {
             apply_text("view=4&angle=2&paused&swapped&point=400,300,0");
         }},
        {"the overview zoomed alone, out to its least", [] {
             apply_text("view=2&angle=1&paused");
             // Only the zoom differs from the start here. The overview field cannot give a zoom
             // without an azimuth and an elevation, so the writer has to write all three.
             model.overview.zoom = MIN_OVERVIEW_ZOOM;
         }},
        {"the overview dragged to its highest elevation and an azimuth of -180, zoomed in to its most", [] {
             apply_text("view=2&angle=1&paused");
             director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
             // The height of the drag is far past the window, so the elevation stops at its limit,
             // while the azimuth lands exactly on -180 and must not be turned into 180.
             director_drag(840, PANEL + 2000); // 240 pixels right: -60 - 120 degrees
             director_button(GLUT_LEFT_BUTTON, GLUT_UP, 840, PANEL + 2000);
             model.overview.zoom = MAX_OVERVIEW_ZOOM;
             EXPECT_EQ(model.overview.azimuth, -180.0f);
             EXPECT_EQ(model.overview.elevation, MAX_ELEVATION);
         }},
        {"the overview dragged to its lowest elevation and an azimuth of 180", [] {
             apply_text("view=2&angle=1&paused");
             director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
             director_drag(120, -2000); // 480 pixels left: -60 + 240 degrees
             director_button(GLUT_LEFT_BUTTON, GLUT_UP, 120, -2000);
             // The same direction as the -180 of the case before, but a different number, and the
             // text must give back the one that was held.
             EXPECT_EQ(model.overview.azimuth, 180.0f);
             EXPECT_EQ(model.overview.elevation, MIN_ELEVATION);
         }},
        {"an exercise stepped through", [] {
             apply_text("exercise=1&angle=1&paused");
             // A second text over the first: the exercise is not named again and keeps its value,
             // so the written state has to carry both the exercise and the step.
             apply_text("step=2");
         }},
        {"your camera stepped, its point in the cube", [] {
             apply_text("camera=120,-80,40,0,20,0,0,0,1&ortho=-80,70,-50,60,-5,450&step=2&ndc&point=0,20,0&angle=1&paused");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        output_of(c.set);
        // The order matters from here on. The text and the picture are taken from the state as
        // set, then picture_of() resets everything and reads the text, and the last write_state()
        // describes what that left behind. The message is cleared because picture_of() clears it
        // too.
        const std::string written = write_state();
        model.said = said_message{};
        const std::vector<unsigned char> picture = frame_pixels();
        EXPECT_EQ(picture_of(written), picture) << written;
        EXPECT_EQ(write_state(), written);
    }
}

TEST_F(StateText, AStateWithoutAnAngleLeavesTheCarWhereItStarts)
{
    ASSERT_TRUE(apply_text("view=3&paused"));
    EXPECT_EQ(write_state(), "view=3&paused");
    place_car(0.0f);
    // By x = 100 sin(angle), angle 0 puts the car at x = 0, while it starts at x = 100. The start
    // therefore has to be written by leaving the angle out.
    EXPECT_EQ(write_state(), "view=3&angle=0&paused") << "angle 0 is not the start: the car starts at (100, 0)";
}

// A camera that cannot make a picture is written as the one drawn, so a
// link gives the picture on screen.
TEST_F(StateText, AnImpossibleCameraIsWrittenAsTheCameraDrawn)
{
    ASSERT_TRUE(apply_text("camera=10,20,30,0,0,0,0,0,1&perspective=40,2,300&angle=1&paused"));
    camera_setup same_point = model.yours.camera;
    // With the centre on the eye there is no line of sight, so no view can be made. Only the
    // centre changes, so the expected text differs from the impossible camera just in its 0,0,0.
    for (int i = 0; i < 3; ++i) same_point.centre[i] = same_point.eye[i];
    set_your_camera(same_point);
    // Makes sure the model really holds the impossible camera. Had the edit been turned down, the
    // text below would match without showing anything.
    ASSERT_FALSE(problem_of(model.yours.camera).message.empty());
    EXPECT_EQ(write_state(), "camera=10,20,30,0,0,0,0,0,1&perspective=40,2,300&angle=1&paused");
}

// No pixels are compared: each text must be accepted and both drawings must run to their end with
// it.
TEST_F(StateText, ACameraOfHugeOrTinyNumbersIsDrawnInTheViewAndTheOverview)
{
    // The numbers strain double precision itself. The square of 1e300 overflows and that of 1e-300
    // falls to 0, so a length worked out plainly is lost. An orthographic width from -1e308 to
    // 1e308 is 2e308, past the largest double. In the fifth text the sight line is all but
    // parallel to up, off it by 1e-300 in x.
    const char* const texts[] = {
        "camera=1e300,1e300,1e300,0,0,0,0,0,1&perspective=50,1,1e300",
        "camera=1e10,0,1e10,0,0,0,0,0,1&perspective=50,1,1e12",
        "camera=10,20,30,0,0,0,0,0,1&frustum=-1e300,1e300,-1,1,1e-300,1e300",
        "camera=10,20,30,0,0,0,0,0,1&ortho=-1e308,1e308,-1e308,1e308,-1e308,1e308",
        "camera=0,0,10,1e-300,0,0,0,0,1&perspective=179.9999,1e-300,1e300",
        "camera=1e-300,0,1e300,0,0,0,1e300,0,1e-300&perspective=1e-300,1,2",
        "camera=-1e308,1e308,1e308,1e308,-1e308,-1e308,1e308,1e308,1e308&perspective=90,1e300,1e308",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        SetUp();
        ASSERT_TRUE(apply_text(text));
        overview_feedback();
        view_pixels();
    }
}
