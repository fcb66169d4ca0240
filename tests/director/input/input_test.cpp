// The director's own keys (routine, overview, pause and step, matrices,
// saving the picture), the pointer over the view and the drag over the
// overview, resizing, and the help text.
#include <GL/glut.h>
#include <png.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/app/window.h"
#include "director/frame/frame.h"
#include "director/input/input.h"
#include "director/model/camera_edits.h"

// Drives the director through the callbacks GLUT would call, then checks the text it prints and
// the shared state it leaves: `model` for the director's own settings, the driving program's
// globals such as `view`, `car_direction` and the pointer, and `derived` for what a frame worked
// out. A key acts at once, but the panel's text, the captured calls and the version counters are
// read after a frame, so the tests draw before such a check. Ticks come from calling director_idle
// by hand. The picture tests change the working directory of the whole process and put it back
// through scratch_directory.
TEST_F(Input, OwnKeysSwitchTheRoutineAndResetTheOverviewOthersAreThePrograms)
{
    EXPECT_EQ(output_of([] { director_keyboard('r', 0, 0); }),
              "Camera routine: reduced, a camera for the distant view only.\n");
    EXPECT_TRUE(model.reduced_routine);
    EXPECT_EQ(output_of([] { director_keyboard('r', 0, 0); }), "Camera routine: full, a camera for every view.\n");
    EXPECT_FALSE(model.reduced_routine);
    // f and b belong to the driving program yet arrive through the same director_keyboard;
    // fog_enabled is that program's state, not part of the director's model.
    EXPECT_EQ(output_of([] { director_keyboard('f', 0, 0); }),
              "It's foggy: use +/- to change fog density.\nFog density: 0.01\n");
    EXPECT_TRUE(fog_enabled);
    EXPECT_EQ(output_of([] { director_keyboard('b', 0, 0); }), "Bumpy road!  Use ',' and '>' to change bumpiness.\n");
    // All three are moved off their starting values (azimuth -60, elevation 30, zoom 1), or the
    // check of the reset would pass even if o did nothing.
    model.overview.azimuth = 12.0f;
    model.overview.elevation = 70.0f;
    model.overview.zoom = 3.0f;
    EXPECT_EQ(output_of([] { director_keyboard('o', 0, 0); }), "Overview turned back to its start.\n");
    EXPECT_EQ(model.overview.azimuth, START_AZIMUTH);
    EXPECT_EQ(model.overview.elevation, START_ELEVATION);
    EXPECT_EQ(model.overview.zoom, 1.0f);
}

TEST_F(Input, PauseHoldsTheCarFramesGoOnAndStepMovesItOneTick)
{
    place_car(1.0f);
    EXPECT_EQ(output_of([] { director_keyboard('s', 0, 0); }),
              "The car is driving: press 'p' to pause it, then 's' steps it.\n");
    EXPECT_EQ(car_direction, 1.0f);
    EXPECT_EQ(output_of([] { director_keyboard('p', 0, 0); }),
              "Car paused: press 's' to step it by one tick, 'p' to drive on.\n");
    EXPECT_TRUE(model.paused);
    // Fifty idle calls would carry a driving car on by 50 * 0.0005 = 0.025 rad, so an unchanged
    // angle shows that the pause holds.
    for (int i = 0; i < 50; ++i) director_idle();
    EXPECT_EQ(car_direction, 1.0f);
    EXPECT_FLOAT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(1.0)));
    draw_view();
    EXPECT_EQ(overview_text(derived.captured)[0],
              "View 0 (full routine, car paused): distant, fixed viewpoint");

    // Summed in float so that the rounding agrees and the exact comparisons below can hold; the
    // sum taken in double would differ in its last digits.
    const float one_tick = 1.0f + 0.0005f;
    EXPECT_EQ(output_of([] { director_keyboard('s', 0, 0); }),
              "One tick: the car's angle is " + testing::PrintToString(one_tick) + " rad.\n");
    EXPECT_EQ(car_direction, one_tick);
    EXPECT_FLOAT_EQ(car_x_pos, static_cast<float>(100.0 * std::sin(static_cast<double>(one_tick))));
    for (int i = 0; i < 50; ++i) director_idle();
    EXPECT_EQ(car_direction, one_tick);

    EXPECT_EQ(output_of([] { director_keyboard('p', 0, 0); }), "The car drives on.\n");
    // Ticks held back by the pause are not made up: after a hundred idle calls while paused, the
    // first one afterwards still adds a single 0.0005.
    director_idle();
    EXPECT_EQ(car_direction, one_tick + 0.0005f);
}

TEST_F(Input, MatricesKeyShowsThemInTheText)
{
    draw_director_frame();
    // Counted in a frame without the matrices, so the indexes below hold however long the rest of
    // the text is; the matrices come after it.
    const std::size_t lines = texts(derived.text).size();
    EXPECT_EQ(output_of([] { director_keyboard('m', 0, 0); }), "Matrices shown.\n");
    draw_director_frame();
    // Eleven lines: a heading and four lines for each of the two matrices, then the note, at
    // offsets 0, 5 and 10. This is an ASSERT because the checks below index up to the last of
    // them.
    ASSERT_EQ(texts(derived.text).size(), lines + 11);
    EXPECT_EQ(texts(derived.text)[lines], "Modelview, world to eye (as the scenery is drawn):");
    EXPECT_EQ(texts(derived.text)[lines + 5], "Projection:");
    EXPECT_EQ(texts(derived.text)[lines + 10], SINGLE_PRECISION_NOTE);
    // The version moves when the text differs from the last frame's, not once a frame: drawing the
    // same text keeps it, and hiding the matrices adds exactly one.
    const unsigned version = derived.text_version;
    draw_director_frame();
    EXPECT_EQ(derived.text_version, version) << "the same text counted as a change";
    EXPECT_EQ(output_of([] { director_keyboard('m', 0, 0); }), "Matrices hidden.\n");
    draw_director_frame();
    EXPECT_EQ(texts(derived.text).size(), lines);
    EXPECT_EQ(derived.text_version, version + 1);
}

// What the page's fields show of your camera counts as changed once a frame
// when it changed since the last, and not otherwise; a number that is not a
// number is the same as itself.
TEST_F(Input, CameraVersionGrowsOnceForEachChangeOfWhatTheFieldsShow)
{
    // The first frame settles what the fields show, so that the count starts from a camera already
    // seen.
    draw_director_frame();
    const unsigned start = derived.camera_version;
    draw_director_frame();
    EXPECT_EQ(derived.camera_version, start) << "nothing changed";
    set_argument(2, 120);
    set_argument(2, 130);
    draw_director_frame();
    EXPECT_EQ(derived.camera_version, start + 1) << "two changes before one frame";
    // The selected argument is part of what the fields show, so choosing another counts although
    // no value of the camera changes.
    output_of([] { director_keyboard(']', 0, 0); });
    draw_director_frame();
    EXPECT_EQ(derived.camera_version, start + 2) << "another argument selected";
    // NaN compares unequal even to itself, so a plain comparison of values would raise the version
    // in both frames below. Setting it counts once, and the second frame adds nothing.
    set_argument(9, NAN);
    draw_director_frame();
    draw_director_frame();
    EXPECT_EQ(derived.camera_version, start + 3) << "NaN counted as a change every frame";
}

namespace {

// Reads a PNG as tightly packed 8-bit RGB through libpng's simplified interface. If the file
// cannot be opened as a PNG, the result is empty and w and h keep the caller's values.
std::vector<unsigned char> read_png(const std::string& path, int& w, int& h)
{
    png_image image;
    // libpng requires the structure zeroed and its version set before the read begins.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    std::vector<unsigned char> rgb;
    if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
    // The format must be set before PNG_IMAGE_SIZE and the row stride are worked out, since both
    // depend on it: three bytes a pixel here, so a row 100 pixels wide takes 300.
    image.format = PNG_FORMAT_RGB;
    w = static_cast<int>(image.width);
    h = static_cast<int>(image.height);
    rgb.resize(PNG_IMAGE_SIZE(image));
    // Rows bottom-up, as GL reads them.
    png_image_finish_read(&image, nullptr, rgb.data(), -static_cast<png_int_32>(PNG_IMAGE_ROW_STRIDE(image)),
                          nullptr);
    return rgb;
}

// A fresh empty directory to work in, removed with what is in it.
struct scratch_directory {
    std::string path, before;
    scratch_directory()
    {
        // A writable array, not a pointer to a literal: mkdtemp replaces the X's in place with the
        // name it chose.
        char name[] = "/tmp/director_test_XXXXXX";
        path = mkdtemp(name);
        char here[4096];
        before = getcwd(here, sizeof here);
        EXPECT_EQ(chdir(path.c_str()), 0);
    }
    // Goes back before deleting, so the process is not left in a directory that no longer exists.
    // With -f, rm succeeds even if the directory is already gone, as in the test that removes it
    // itself.
    ~scratch_directory()
    {
        EXPECT_EQ(chdir(before.c_str()), 0);
        EXPECT_EQ(std::system(("rm -rf " + path).c_str()), 0);
    }
};

} // namespace

TEST_F(Input, SavedPictureIsTheFramebufferInANewNumberedFile)
{
    scratch_directory dir;
    view = 4;
    place_car(1.0f);
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before the key looks for a free number.
    std::ofstream("viewpoint_director_001.png") << "not ours";
    EXPECT_EQ(output_of([] { director_keyboard('w', 0, 0); }), "Picture saved as viewpoint_director_002.png.\n");
    // The frame as it was when the key came, before the line saying where
    // it went.
    model.said = said_message{};
    const std::vector<unsigned char> expected = frame_pixels();
    // Zero to begin with, so that a picture that cannot be read fails the size checks too.
    int w = 0, h = 0;
    const std::vector<unsigned char> saved = read_png("viewpoint_director_002.png", w, h);
    EXPECT_EQ(w, WIDTH);
    EXPECT_EQ(h, HEIGHT);
    EXPECT_TRUE(saved == expected);
    std::ifstream untouched("viewpoint_director_001.png");
    std::string text;
    std::getline(untouched, text);
    EXPECT_EQ(text, "not ours");
    // Numbers 001 and 002 are both taken by now, so a second press goes on to 003 and overwrites
    // neither.
    EXPECT_EQ(output_of([] { director_keyboard('w', 0, 0); }), "Picture saved as viewpoint_director_003.png.\n");
}

TEST_F(Input, PictureThatCannotBeWrittenSaysWhy)
{
    // The current directory removed from under the program: nothing can be
    // made in it, even by root.
    std::string said;
    {
        scratch_directory dir;
        // The scratch directory is still empty, as rmdir requires. If this fails, the test returns
        // here and the destructor still restores the working directory.
        ASSERT_EQ(rmdir(dir.path.c_str()), 0);
        said = output_of([] { director_keyboard('w', 0, 0); });
    }
    EXPECT_EQ(said, "Could not save the picture: viewpoint_director_001.png: No such file or directory\n");
}

TEST_F(Input, PointerSteersOverTheViewDragTurnsTheOverview)
{
    // The view is 400 by 300 below the panel, and the pointer runs from -1 to 1 across it with y
    // growing downwards: (100 - 200) / 200 = -0.5 and (225 - 150) / 150 = 0.5.
    director_pointer(100, PANEL + 225);
    EXPECT_FLOAT_EQ(mouse_x, -0.5f);
    EXPECT_FLOAT_EQ(mouse_y, 0.5f);
    director_pointer(600, PANEL + 10); // over the overview: the view's pointer stays
    director_pointer(100, 100);        // over the panel
    EXPECT_FLOAT_EQ(mouse_x, -0.5f);
    EXPECT_FLOAT_EQ(mouse_y, 0.5f);

    // A drag that starts on the view or the panel turns nothing.
    for (int y : {PANEL + 100, 100}) {
        // The first round presses in the view, the second in the panel above the overview. Both
        // then move into the right half, so it is where the button went down that decides.
        director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, y == 100 ? 600 : 100, y);
        director_drag(650, y);
        director_button(GLUT_LEFT_BUTTON, GLUT_UP, 650, y);
        EXPECT_EQ(model.overview.azimuth, START_AZIMUTH);
    }

    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
    director_drag(640, PANEL + 130); // 40 right, 20 up
    // Half a degree a pixel, against the pointer: 40 pixels right take -60 to -80, and 20 pixels
    // up take the elevation from 30 to 20.
    EXPECT_FLOAT_EQ(model.overview.azimuth, START_AZIMUTH - 20.0f);
    EXPECT_FLOAT_EQ(model.overview.elevation, START_ELEVATION - 10.0f);
    director_drag(640, -1000); // far up: the elevation stops at its lowest
    EXPECT_EQ(model.overview.elevation, MIN_ELEVATION);
    director_drag(640, 2000);
    EXPECT_EQ(model.overview.elevation, MAX_ELEVATION);
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, 640, 2000);
    // With the button up, a move no longer turns anything; the azimuth is still -80, since the two
    // vertical drags kept x at 640.
    director_drag(700, 2000);
    EXPECT_FLOAT_EQ(model.overview.azimuth, START_AZIMUTH - 20.0f);

    // Round past -180 and past 180, the azimuth comes back from the other
    // end: half a degree a pixel.
    const float start = model.overview.azimuth;
    director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 150);
    // From -80, 400 pixels right give -280, which comes back as 80. The 800 pixels left that
    // follow give 480, which comes back as 120.
    const float right = start - 0.5f * 400;
    director_drag(1000, PANEL + 150);
    EXPECT_FLOAT_EQ(model.overview.azimuth, right < -180 ? right + 360 : right);
    director_drag(200, PANEL + 150);
    const float left = model.overview.azimuth;
    director_button(GLUT_LEFT_BUTTON, GLUT_UP, 200, PANEL + 150);
    const float back = (right < -180 ? right + 360 : right) + 0.5f * 800;
    EXPECT_FLOAT_EQ(left, back > 180 ? back - 360 : back);
    // Keeps the case honest: if the starting azimuth changed so that neither end was passed, the
    // checks above would no longer test the wrap.
    EXPECT_LT(right, -180.0f);
    EXPECT_GT(back, 180.0f);
}

TEST_F(Input, ResizingKeepsTheViewAndTheOverviewSideBySideAboveThePanel)
{
    // A large font: 12 lines of 22 pixels and a margin, 276, at least; the
    // view 500 wide is 375 high at 4 by 3, and the panel has the 325 above.
    director_reshape(1000, 700);
    EXPECT_EQ(panel_height(), 325);
    EXPECT_EQ(win_width, 500);
    EXPECT_EQ(win_height, 375);
    draw_view();
    // The second argument of gluPerspective, the aspect ratio, must follow the new size of the
    // view and not that of the whole window.
    EXPECT_FLOAT_EQ(derived.captured.perspective[1], 500.0f / 375.0f);
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    // GL counts from the bottom of the window, so a viewport starting at 0 puts the view below the
    // panel.
    EXPECT_EQ(viewport[1], 0);
    EXPECT_EQ(viewport[3], 375);
    director_reshape(1000, 600); // 12 lines at least: 600 - 276
    EXPECT_EQ(panel_height(), 276);
    EXPECT_EQ(win_height, 324);
    // The half limit wins over the 276 pixels of twelve lines, and the view takes what is left,
    // well short of the 300 that 4 by 3 would give at 400 wide.
    director_reshape(800, 200); // the panel takes at most half
    EXPECT_EQ(panel_height(), 100);
    EXPECT_EQ(win_height, 100);
}

TEST_F(Input, StartUpOpensItsWindowAndPrintsBothHelpTexts)
{
    EXPECT_EQ(glutGet(GLUT_WINDOW_WIDTH), WIDTH);
    EXPECT_EQ(glutGet(GLUT_WINDOW_HEIGHT), HEIGHT);
    // Compared word for word, so a change to the director's help text has to be made here as well.
    const std::string director_help =
        "Viewpoint Director:\n"
        "   Left: the view.  Right: its camera and viewing volume, seen from outside.\n"
        "   Press 'r' to switch between the full and the reduced camera routine.\n"
        "   Drag in the right half to turn the overview, use the wheel to zoom it;\n"
        "   press 'o' to turn it back.\n"
        "   Press A (D) to turn it left (right), W (S) to raise (lower) its camera,\n"
        "   z (Z) to zoom it out (in).\n"
        "   Press 'p' to pause the car (and drive on), 's' to step it by one tick.\n"
        "   Press 'm' to show the matrices, 'w' to save the picture.\n"
        "   Press 'g' to step through the camera routine, 'G' to see it whole.\n"
        "   Click the view or the overview to follow a point, 'P' to type one, 'X' to\n"
        "   stop; 'u' swaps turn and move.\n"
        "   Press J (L) and I (K) to steer views 7 and 8 left (right) and up (down), as\n"
        "   the pointer over the view does.\n"
        "Your camera:\n"
        "   Press 'c' to take the camera on screen, 'R' its routine as text to edit;\n"
        "   F1 to F9 go back to the views.\n"
        "   Press [ (]) to choose the previous (next) argument, ; (') to decrease\n"
        "   (increase) it, or drag a number of its code sideways (finer with Shift).\n"
        "   Press : (\") to decrease (increase) it by ten steps, = to type its value\n"
        "   (Enter sets it, Backspace deletes, Escape cancels).\n"
        "   Press 't' to switch between gluPerspective, glFrustum and glOrtho.\n"
        "   Press 'n' to see the overview in the eye's frame, then after projection;\n"
        "   'l' to print the state.\n"
        "Exercises:\n"
        "   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the\n"
        "   previous (next), 'v' for the target or the overview, 'd' for the difference,\n"
        "   'a' to show the answer, 'h' for its hint; 'x' prints your camera's shot as\n"
        "   an entry for an exercises file.\n";
    // Guards the subtraction below, which is unsigned and would wrap round if the output were
    // shorter. Strictly greater, because the driving program's own help comes first.
    ASSERT_GT(startup_output.size(), director_help.size());
    EXPECT_EQ(startup_output.substr(startup_output.size() - director_help.size()), director_help);
    EXPECT_EQ(startup_output.find("Change view point:\n"), 0u);
}
