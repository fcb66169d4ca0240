#include "director/input/key_table.h"

#include <cstring>

#include "core/console.h"

const director_key DIRECTOR_KEYS[] = {
    {"r", "switch between the full and the reduced camera routine", key_group::view,
     "   Press 'r' to switch between the full and the reduced camera routine.\n"},
    {"o", "turn and zoom the overview back to its start", key_group::view,
     "   Drag in the right half to turn the overview, use the wheel to zoom it;\n"
     "   press 'o' to turn it back.\n"},
    {"p", "pause the car, and drive on", key_group::view,
     "   Press 'p' to pause the car (and drive on), 's' to step it by one tick.\n"},
    {"s", "step the paused car by one tick", key_group::view, ""},
    {"m", "show or hide the modelview and projection matrices", key_group::view,
     "   Press 'm' to show the matrices, 'w' to save the picture.\n"},
    {"w", "save the picture", key_group::view, ""},
    {"g", "step through the camera routine, call by call", key_group::view,
     "   Press 'g' to step through the camera routine, 'G' to see it whole.\n"},
    {"G", "see the whole routine again", key_group::view, ""},
    {"u", "swap glRotatef and glTranslatef of views 3 to 6", key_group::view,
     "   Click the view or the overview to follow a point, 'P' to type one, 'X' to\n"
     "   stop; 'u' swaps turn and move.\n"},
    {"P", "type a point to follow, as x, y, z", key_group::view, ""},
    {"X", "stop following the point", key_group::view, ""},
    {"c", "take the camera on screen into your camera", key_group::your_camera,
     "   Press 'c' to take the camera on screen; F1 to F9 go back to the views.\n"},
    {"R", "take the routine of the view on screen as your routine, as text", key_group::your_camera, ""},
    {"[]", "choose the previous or next argument", key_group::your_camera,
     "   Press [ (]) to choose the previous (next) argument, ; (') to decrease\n"
     "   (increase) it, or drag a number of its code sideways (finer with Shift).\n",
     "   Press [ (]) to choose the previous (next) argument, ; (') to decrease\n"
     "   (increase) it, or type it in its field.\n"},
    {";'", "decrease or increase it by its step", key_group::your_camera, ""},
    {":\"", "decrease or increase it by ten steps", key_group::your_camera,
     "   Press : (\") to decrease (increase) it by ten steps, = to type its value\n"
     "   (Enter sets it, Backspace deletes).\n"},
    {"=", "type a value for it", key_group::your_camera, ""},
    {"t", "switch between gluPerspective, glFrustum and glOrtho", key_group::your_camera,
     "   Press 't' to switch between gluPerspective, glFrustum and glOrtho.\n"},
    {"n", "cycle the overview: the world, the eye's frame, after projection", key_group::your_camera,
     "   Press 'n' to see the overview in the eye's frame, then after projection;\n"
     "   'l' to print the state.\n"},
    {"l", "print the state text", key_group::your_camera, ""},
    {"e", "start or leave the exercises", key_group::exercises,
     "   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the\n"
     "   previous (next), 'v' for the target or the overview, 'd' for the difference,\n"
     "   'a' to show the answer, 'h' for its hint; 'x' prints your camera's shot as\n"
     "   an entry for an exercises file.\n"},
    {"jk", "the previous or next exercise", key_group::exercises, ""},
    {"v", "the target or the overview in the right half", key_group::exercises, ""},
    {"d", "show or hide the difference", key_group::exercises, ""},
    {"a", "show the answer", key_group::exercises, ""},
    {"h", "show the exercise's hint", key_group::exercises, ""},
    {"x", "print your camera's shot as an exercise entry", key_group::exercises, ""},
};

const std::size_t DIRECTOR_KEY_COUNT = sizeof DIRECTOR_KEYS / sizeof DIRECTOR_KEYS[0];

namespace {

struct group_heading {
    key_group group;
    const char* title;
    // The lines under the title before its keys' lines.
    const char* intro;
};

const group_heading GROUPS[] = {
    {key_group::view, "Viewpoint Director:",
     "   Left: the view.  Right: its camera and viewing volume, seen from outside.\n"},
    {key_group::your_camera, "Your camera:", ""},
    {key_group::exercises, "Exercises:", ""},
};

// Prints each line of the text, every one ended by '\n'.
void print_lines(const char* lines)
{
    for (const char* end; (end = std::strchr(lines, '\n')) != nullptr; lines = end + 1)
        print_line("%.*s", static_cast<int>(end - lines), lines);
}

} // namespace

void print_director_help(bool panel)
{
    for (const group_heading& heading : GROUPS) {
        print_line("%s", heading.title);
        print_lines(heading.intro);
        for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) {
            const director_key& key = DIRECTOR_KEYS[i];
            if (key.group == heading.group) print_lines(panel || !key.help_without_panel ? key.help : key.help_without_panel);
        }
    }
}
