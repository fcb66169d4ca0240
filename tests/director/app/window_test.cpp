// The director draws only when something changed: with the car still (paused,
// or in an exercise) and no input, no frame is asked for and no idle tick
// runs; input, a reshape or the window coming back into sight asks for one
// frame; a window out of sight does nothing, driving or not.
#include <GL/freeglut.h>

#include <chrono>
#include <functional>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"

// The idle function as the director last gave it to GLUT: the test's link
// wraps glutIdleFunc.
namespace {
void (*idle_given)() = director_idle; // as the start-up left it
}

extern "C" void __real_glutIdleFunc(void (*func)());
extern "C" void __wrap_glutIdleFunc(void (*func)())
{
    idle_given = func;
    __real_glutIdleFunc(func);
}

namespace {

int frames = 0;

void counted_display()
{
    ++frames;
    director_display();
}

// GLUT's events and the frames asked for, `rounds` times, as its main loop
// runs them; the frames drawn.
int frames_in(int rounds = 5)
{
    frames = 0;
    for (int i = 0; i < rounds; ++i) glutMainLoopEvent();
    return frames;
}

// The frames counted while it stands, from what was asked for before it.
struct counting_frames {
    counting_frames()
    {
        glutMainLoopEvent();
        glutDisplayFunc(counted_display);
    }
    ~counting_frames() { glutDisplayFunc(director_display); }
};

// Frames until the window's X events have come; the X server answers in its
// own time.
bool frames_until(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < end) glutMainLoopEvent();
    return done();
}

} // namespace

TEST_F(Window, APausedDirectorDrawsOneFrameForEachInputAndThenNothing)
{
    const counting_frames counting;
    model.paused = true;
    glutPostRedisplay();
    EXPECT_EQ(frames_in(), 1);
    EXPECT_EQ(idle_given, nullptr) << "no idle tick with the car paused";
    EXPECT_EQ(frames_in(), 0);

    const struct {
        const char* name;
        std::function<void()> input;
        int frames;
    } inputs[] = {
        {"a key", [] { output_of([] { director_keyboard('m', 0, 0); }); }, 1},
        {"a special key", [] { output_of([] { director_special(GLUT_KEY_F5, 0, 0); }); }, 1},
        {"the pointer over the view", [] { director_pointer(100, PANEL + 100); }, 1},
        {"the pointer over the overview", [] { director_pointer(600, PANEL + 100); }, 0},
        {"a press and a drag on the overview",
         [] {
             director_button(GLUT_LEFT_BUTTON, GLUT_DOWN, 600, PANEL + 100);
             director_drag(640, PANEL + 110);
         },
         1},
        {"a drag with no button pressed where it counts",
         [] {
             director_button(GLUT_LEFT_BUTTON, GLUT_UP, 640, PANEL + 110);
             frames_in();
             director_drag(700, PANEL + 120);
         },
         0},
        {"the wheel over the overview", [] { director_button(3, GLUT_DOWN, 600, PANEL + 100); }, 1},
        {"a reshape", [] { director_reshape(WIDTH, HEIGHT); }, 1},
    };
    for (const auto& i : inputs) {
        SCOPED_TRACE(i.name);
        i.input();
        EXPECT_EQ(frames_in(), i.frames);
        EXPECT_EQ(idle_given, nullptr);
        EXPECT_EQ(frames_in(), 0) << "and then nothing";
    }
}

TEST_F(Window, DrivingTicksAndEachTickAsksForAFrame)
{
    const counting_frames counting;
    model.paused = true;
    glutPostRedisplay();
    frames_in();
    output_of([] { director_keyboard('p', 0, 0); });
    EXPECT_EQ(frames_in(), 1);
    EXPECT_EQ(idle_given, director_idle);
    const float before = car_direction;
    director_idle();
    EXPECT_GT(car_direction, before);
    EXPECT_EQ(frames_in(), 1);
    output_of([] { director_keyboard('p', 0, 0); });
    EXPECT_EQ(frames_in(), 1);
    EXPECT_EQ(idle_given, nullptr);
}

TEST_F(Window, AnExerciseWithItsCarStillIsQuiet)
{
    const counting_frames counting;
    output_of([] { director_keyboard('e', 0, 0); });
    ASSERT_TRUE(model.exercises.on);
    EXPECT_EQ(frames_in(), 1);
    EXPECT_EQ(idle_given, nullptr);
    EXPECT_EQ(frames_in(), 0);
    output_of([] { director_keyboard('d', 0, 0); });
    EXPECT_EQ(frames_in(), 1);
    EXPECT_EQ(frames_in(), 0);
}

TEST_F(Window, AWindowOutOfSightStopsTickingAndIsDrawnWhenSeenAgain)
{
    const counting_frames counting;
    glutPostRedisplay();
    frames_in();
    ASSERT_EQ(idle_given, director_idle) << "the car drives";
    for (int covered : {GLUT_FULLY_COVERED, GLUT_HIDDEN}) {
        SCOPED_TRACE(covered);
        director_window_status(covered);
        EXPECT_EQ(idle_given, nullptr);
        EXPECT_EQ(frames_in(), 0);
        director_window_status(GLUT_PARTIALLY_RETAINED);
        EXPECT_EQ(frames_in(), 1);
        EXPECT_EQ(idle_given, director_idle);
    }

    // The same through X: the window unmapped, and mapped again.
    glutWindowStatusFunc(director_window_status);
    glutHideWindow();
    EXPECT_TRUE(frames_until([] { return idle_given == nullptr; }));
    glutShowWindow();
    EXPECT_TRUE(frames_until([] { return idle_given == director_idle && frames > 0; }));
    glutWindowStatusFunc(nullptr);
}
