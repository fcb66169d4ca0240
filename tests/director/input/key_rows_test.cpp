// Every key of every row of the key table reaches that row's routine through
// the director's own callbacks: each key's effect, what it prints or what
// the state text then says, is one that only its row has.
#include <GL/glut.h>
#include <unistd.h>

#include <cstdlib>
#include <set>
#include <string>

#include "core/state.h"
#include "director/director_fixture.h"
#include "director/exercises/exercise_mode.h"
#include "director/input/key_table.h"
#include "director/state/state_text.h"

namespace {

// Presses the director's keys one by one and compares what comes out with a table of expected
// effects. Each case names a key, a routine that prepares the state for it, and the start of the
// text it must lead to. The main test first checks that the cases and the program's key table hold
// the same keys, then runs each of CASES from a fresh SetUp and adds the state text printed by l,
// so that keys that print nothing show their effect too. ENDINGS holds the keys that end the
// process, which are pressed in child processes instead.
struct key_case {
    int key;
    // Tells the two number ranges apart, since GLUT's special keys share values with characters:
    // GLUT_KEY_LEFT is 100, and so is 'd'.
    bool special;
    // What comes before the key, and what it must print or the state text
    // must then hold (the lines printed, "State: ", the state text).
    void (*before)();
    // Only a beginning: whatever follows it is not compared, so a case may stop in the middle of a
    // line, as "Exercise 1 of 23: " does.
    std::string effect;
};

void nothing() {}
void exercises_on()
{
    start_exercise(0);
}
// Exercises are counted from 0 here and from 1 in the text, so index 1 is the second: j must reach
// 1 and k must reach 3. Only the index is set; the exercises are not started.
void on_the_second_exercise()
{
    model.exercises.current = 1;
}
// Gives the F keys a camera to leave; if one failed to do so, the state text would go on to
// describe that camera.
void your_camera_on()
{
    model.yours.on = true;
}
// Leaves a value half typed, the one situation in which Escape cancels instead of ending the
// program.
void typing_a_value()
{
    director_keyboard('=', 0, 0);
    director_keyboard('7', 0, 0);
}
void in_view_3()
{
    view = 3;
}
// Not zero, so that halving and doubling both show: 0.0625 and 0.25, values a float holds exactly.
void bumpy()
{
    bumpiness = 0.125f;
}

// The expected numbers start from what SetUp leaves: eye x 250 moves by 1 for ; and ' and by 10
// for : and ", fog density 0.01 is doubled or halved, and the zoom angle is multiplied or divided
// by 1.2, 50 becoming 60 or 41.6667. The row for l expects two state lines, its own and the one
// the test adds. A new key in the program's table needs a row here, or in ENDINGS if it ends the
// program.
const key_case CASES[] = {
    {'r', false, nothing, "Camera routine: reduced, a camera for the distant view only.\n"},
    {'o', false, nothing, "Overview turned back to its start.\n"},
    {'A', false, nothing, "Overview: azimuth -55, elevation 30 degrees.\n"},
    {'D', false, nothing, "Overview: azimuth -65, elevation 30 degrees.\n"},
    {'W', false, nothing, "Overview: azimuth -60, elevation 35 degrees.\n"},
    {'S', false, nothing, "Overview: azimuth -60, elevation 25 degrees.\n"},
    {'z', false, nothing, "Overview zoom: 0.869565.\n"}, // 1 / 1.15
    {'Z', false, nothing, "Overview zoom: 1.15.\n"},
    {'p', false, nothing, "Car paused: press 's' to step it by one tick, 'p' to drive on.\n"},
    {'s', false, nothing, "The car is driving: press 'p' to pause it, then 's' steps it.\n"},
    {'m', false, nothing, "Matrices shown.\n"},
    {'w', false, nothing, "Picture saved as viewpoint_director_001.png.\n"},
    {'g', false, nothing, "Step 1 of 5: gluLookAt(250, 0, 100,  0, 0, 0,  0, 0, 1)\n"},
    {'G', false, nothing, "The whole camera routine is drawn again.\n"},
    {'u', false, in_view_3, "Top left of the right half: turn and move swapped, beside the view.\n"},
    // Outside views 3 to 6 refused, and nothing set.
    {'u', false, nothing, "Turn and move are swapped in views 3 to 6 (F4 to F7) alone, whose routine turns and moves "
                          "the world about the car: nothing changed.\nState: view=0\n"},
    {'P', false, nothing, "Type a point to follow as x, y, z: Enter follows it, Backspace deletes.\n"},
    {'X', false, nothing, "No point followed.\n"},
    {'J', false, nothing, "Pointer at (-0.125, 0): views 7 and 8 follow it.\n"},
    {'L', false, nothing, "Pointer at (0.125, 0): views 7 and 8 follow it.\n"},
    {'I', false, nothing, "Pointer at (0, -0.125): views 7 and 8 follow it.\n"},
    {'K', false, nothing, "Pointer at (0, 0.125): views 7 and 8 follow it.\n"},
    {'c', false, nothing, "Your camera: taken from view 0 (full routine); F1 to F9 go back to the views.\n"},
    {'R', false, nothing,
     "Your routine: view 0's camera routine (full) as text; F1 to F9 go back to the views:\n"
     "// View 0: distant, fixed; its elevation follows the camera height twenty-fold.\n"},
    {'[', false, nothing, "far = 500\n"}, // from the first argument back to the last
    {']', false, nothing, "eye y = 0\n"},
    {';', false, nothing, "eye x = 249\n"},
    {'\'', false, nothing, "eye x = 251\n"},
    {':', false, nothing, "eye x = 240\n"},
    {'"', false, nothing, "eye x = 260\n"},
    {'=', false, nothing, "Type a value for eye x (now 250): Enter sets it, Backspace deletes.\n"},
    {'t', false, nothing, "Your camera's projection: glFrustum, with the same near-plane window.\n"},
    {'n', false, nothing, "Overview: the eye's own frame: the camera at the origin, looking down -z.\n"},
    {'l', false, nothing, "State: view=0\nState: view=0"},
    {'e', false, nothing, "Exercise 1 of 23: "},
    {'j', false, on_the_second_exercise, "Exercise 1 of 23: "},
    {'k', false, on_the_second_exercise, "Exercise 3 of 23: "},
    {'v', false, exercises_on, "Right half: the overview.\n"},
    {'d', false, exercises_on, "Difference shown: the pixels that disagree are magenta.\n"},
    {'a', false, exercises_on, "The answer to exercise 1 is now your camera; the exercise counts as shown, not solved.\n"},
    {'h', false, nothing, "Hints belong to the exercises: press 'e' to start them.\n"},
    {'x', false, nothing, "Take a camera first ('c'); then 'x' prints its shot as an exercise entry.\n"},
    {27, false, typing_a_value, "Typing stopped: eye x stays 250.\n"},
    {'f', false, nothing, "It's foggy: use +/- to change fog density.\nFog density: 0.01\n"},
    {'b', false, nothing, "Bumpy road!  Use ',' and '>' to change bumpiness.\n"},
    {'+', false, nothing, "Fog density: 0.02\n"},
    {'-', false, nothing, "Fog density: 0.005\n"},
    {'<', false, bumpy, "State: view=0&bumps=0.0625"},
    {',', false, bumpy, "State: view=0&bumps=0.0625"},
    {'>', false, bumpy, "State: view=0&bumps=0.25"},
    // F1 to F10 leave your camera: the state text has no camera of its own.
    {GLUT_KEY_F1, true, your_camera_on, "Distant, fixed viewpoint.\nState: view=0"},
    {GLUT_KEY_F2, true, your_camera_on, "View from a panning camera inside the track.\nState: view=1"},
    {GLUT_KEY_F3, true, your_camera_on, "View from a panning camera outside the track.\nState: view=2"},
    {GLUT_KEY_F4, true, your_camera_on, "View from the driver's seat.\nState: view=3&height=6&zoom=75"},
    {GLUT_KEY_F5, true, your_camera_on, "Looking at a house while driving around.\nState: view=4"},
    {GLUT_KEY_F6, true, your_camera_on, "Looking back from the car in front.\nState: view=5"},
    {GLUT_KEY_F7, true, your_camera_on, "View from another car.\nState: view=6"},
    {GLUT_KEY_F8, true, your_camera_on, "View from a balloon: use mouse to change viewing direction.\nState: view=7"},
    {GLUT_KEY_F9, true, your_camera_on, "View from a helicopter: move mouse to fly around.\nState: view=8"},
    {GLUT_KEY_F10, true, your_camera_on, "Movie mode: views change at random intervals.\nState: view=0"},
    {GLUT_KEY_LEFT, true, nothing, "Zoom angle = 60\n"},
    {GLUT_KEY_RIGHT, true, nothing, "Zoom angle = 41.6667\n"},
    {GLUT_KEY_UP, true, nothing, "Height = 6\n"},
    {GLUT_KEY_DOWN, true, nothing, "Height = 4\n"},
};

// The keys that end the program, outside typing.
const key_case ENDINGS[] = {{27, false, nothing, ""}, {GLUT_KEY_END, true, nothing, ""}};

// Goes through the same two callbacks GLUT uses, so the lookup in the key table is tested along
// with the routine it leads to.
void press(const key_case& c)
{
    if (c.special) director_special(c.key, 0, 0);
    else director_keyboard(static_cast<unsigned char>(c.key), 0, 0);
}

// Each key of the table, the characters as themselves and the special keys
// as 1000 more.
std::set<int> table_keys()
{
    std::set<int> keys;
    for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) {
        const key_set& k = DIRECTOR_KEYS[i].keys;
        // The cast keeps a character above 127 from turning negative, so that it compares equal to
        // the code a key press delivers.
        for (const char* c = k.characters; *c; ++c) keys.insert(static_cast<unsigned char>(*c));
        // Both ends are included, so a row without special keys needs first_special above
        // last_special. Adding 1000 keeps these clear of the characters, which end at 255.
        for (int s = k.first_special; s <= k.last_special; ++s) keys.insert(1000 + s);
    }
    return keys;
}

} // namespace

TEST_F(Director, EveryKeyOfTheTableReachesItsRow)
{
    std::set<int> tested;
    for (const key_case& c : CASES) tested.insert(c.special ? 1000 + c.key : c.key);
    // Escape stands in both lists, once while typing and once outside it; the set holds it once,
    // as it does for the table.
    for (const key_case& c : ENDINGS) tested.insert(c.special ? 1000 + c.key : c.key);
    EXPECT_EQ(tested, table_keys()) << "a case for each key of the table, and for no other";
    // Escape while typing must not end the program, which would end the
    // tests as if they had passed: watched in a process of its own first.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the threadsafe style the child process runs this test again from its start up to here.
    // Code 3 can only come from the exit written below: had Escape ended the program, the code
    // would be 0 and the ASSERT would stop the test before the loop presses Escape in this
    // process.
    ASSERT_EXIT(
        {
            output_of(typing_a_value);
            output_of([] { director_keyboard(27, 0, 0); });
            std::exit(3);
        },
        testing::ExitedWithCode(3), "");

    // A new, empty directory, because the case for w expects the first number, 001.
    char folder[] = "/tmp/director_keys_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    char here[4096];
    ASSERT_NE(getcwd(here, sizeof here), nullptr);
    ASSERT_EQ(chdir(folder), 0); // where w saves its picture
    for (const key_case& c : CASES) {
        // Each case needs the starting state again: D expects azimuth -65, but straight after A it
        // would only come back to -60.
        SetUp();
        // Caught and dropped, so that what the preparation prints, such as the prompt for a value,
        // does not come before the key's own text.
        output_of(c.before);
        std::string effect = output_of([&] { press(c); });
        // Keys like < print nothing themselves, so the state text is all there is to compare. For
        // the others it follows their own lines, where a case may go on to check it, as the F keys
        // do.
        effect += output_of([] { director_keyboard('l', 0, 0); });
        // Compares just the first effect.size() characters; output shorter than that counts as
        // different.
        EXPECT_EQ(effect.compare(0, c.effect.size(), c.effect), 0) << c.key << (c.special ? " special" : "")
                                                                   << ": " << effect;
    }
    // The process leaves the directory before it is removed, and later tests find the working
    // directory they started with.
    EXPECT_EQ(chdir(here), 0);
    EXPECT_EQ(std::system((std::string("rm -rf ") + folder).c_str()), 0);
}

// Outside typing, Escape and End end the program, as in viewpoint_drive.
TEST_F(Director, EscapeAndEndEndTheProgram)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Each key is pressed in a child process, so the loop outlives the first one. A press that
    // returned instead of exiting would fail, as would any code but 0.
    for (const key_case& c : ENDINGS) EXPECT_EXIT(press(c), testing::ExitedWithCode(0), "") << c.key;
}

// A key the table lacks does nothing, character or special.
TEST_F(Director, AKeyTheTableLacksDoesNothing)
{
    // Taken once and compared after both loops, so a key that changed the state without printing
    // would still be caught.
    const std::string start = write_state();
    // Some are near misses: H differs from the hint key h only in case, and Enter has a use only
    // while a value is being typed.
    for (int key : {'q', 'y', '0', ' ', '\r', 'H'}) {
        EXPECT_EQ(director_key_of(key, false), nullptr) << key;
        EXPECT_EQ(output_of([&] { director_keyboard(static_cast<unsigned char>(key), 0, 0); }), "") << key;
    }
    // F11 comes straight after the last function key in the table, so a range reaching one too far
    // would show here.
    for (int key : {GLUT_KEY_F11, GLUT_KEY_F12, GLUT_KEY_PAGE_UP, GLUT_KEY_HOME}) {
        EXPECT_EQ(director_key_of(key, true), nullptr) << key;
        EXPECT_EQ(output_of([&] { director_special(key, 0, 0); }), "") << key;
    }
    EXPECT_EQ(write_state(), start);
}
