/*
 * Holds the table of the director's keys, finds the row for a key pressed, and prints the help
 * from the same rows. The input callbacks look a key up with director_key_of and call the row's
 * `act` with it, so a key works only if a row here lists it. print_director_help goes through the
 * same table once for each heading. The order of the rows therefore matters twice: the first match
 * wins a lookup, and the help lines come out in table order.
 */
#include "director/input/key_table.h"

#include <GL/glut.h>

#include <cstring>

#include "core/console.h"
#include "director/input/camera_keys.h"
#include "director/input/exercise_keys.h"
#include "director/input/pipeline_keys.h"
#include "director/input/program_keys.h"
#include "director/input/view_keys.h"

// A row gives the keys, a short description, the group, the help lines, the handler, and then,
// where needed, whether an exercise holds the key back and a second help text for use without the
// panel. An empty help text means that a neighbouring row's lines already cover the key, as those
// of "AD" do for "WS" and "zZ". Each line of help must end in '\n', the last one too, or
// print_lines drops it. A character listed in two rows would reach only the first.
const director_key DIRECTOR_KEYS[] = {
    {chars("r"), "switch between the full and the reduced camera routine", key_group::view,
     "   Press 'r' to switch between the full and the reduced camera routine.\n", switch_routine},
    {chars("o"), "turn and zoom the overview back to its start", key_group::view,
     "   Drag in the right half to turn the overview, use the wheel to zoom it;\n"
     "   press 'o' to turn it back.\n",
     turn_overview_back},
    {chars("AD"), "turn the overview left or right", key_group::view,
     "   Press A (D) to turn it left (right), W (S) to raise (lower) its camera,\n"
     "   z (Z) to zoom it out (in).\n",
     turn_overview_round},
    {chars("WS"), "raise or lower the overview's camera", key_group::view, "", raise_overview},
    {chars("zZ"), "zoom the overview out or in", key_group::view, "", zoom_overview_in_steps},
    {chars("p"), "pause the car, and drive on", key_group::view,
     "   Press 'p' to pause the car (and drive on), 's' to step it by one tick.\n", toggle_pause, true},
    {chars("s"), "step the paused car by one tick", key_group::view, "", step_car, true},
    {chars("m"), "show or hide the modelview and projection matrices", key_group::view,
     "   Press 'm' to show the matrices, 'w' to save the picture.\n", toggle_matrices},
    {chars("w"), "save the picture", key_group::view, "", save_the_picture},
    {chars("g"), "step through the camera routine, call by call", key_group::view,
     "   Press 'g' to step through the camera routine, 'G' to see it whole.\n", step_routine},
    {chars("G"), "see the whole routine again", key_group::view, "", whole_routine},
    {chars("u"), "swap glRotatef and glTranslatef of views 3 to 6", key_group::view,
     "   Click the view or the overview to follow a point, 'P' to type one, 'X' to\n"
     "   stop; 'u' swaps turn and move.\n",
     swap_turn_and_move},
    {chars("P"), "type a point to follow, as x, y, z", key_group::view, "", type_point},
    {chars("X"), "stop following the point", key_group::view, "", stop_following},
    {chars("JL"), "steer views 7 and 8 left or right, as the pointer does", key_group::view,
     "   Press J (L) and I (K) to steer views 7 and 8 left (right) and up (down), as\n"
     "   the pointer over the view does.\n",
     steer_across},
    {chars("IK"), "steer views 7 and 8 up or down", key_group::view, "", steer_up_and_down},
    {chars("c"), "take the camera on screen into your camera", key_group::your_camera,
     "   Press 'c' to take the camera on screen, 'R' its routine as text to edit;\n"
     "   F1 to F9 go back to the views.\n",
     take_camera_on_screen},
    {chars("R"), "take the routine of the view on screen as your routine, as text", key_group::your_camera, "",
     take_routine_on_screen},
    {chars("[]"), "choose the previous or next argument", key_group::your_camera,
     "   Press [ (]) to choose the previous (next) argument, ; (') to decrease\n"
     "   (increase) it, or drag a number of its code sideways (finer with Shift).\n",
     choose_argument, false,
     "   Press [ (]) to choose the previous (next) argument, ; (') to decrease\n"
     "   (increase) it, or type it in its field.\n"},
    {chars(";'"), "decrease or increase it by its step", key_group::your_camera, "", step_argument},
    {chars(":\""), "decrease or increase it by ten steps", key_group::your_camera,
     "   Press : (\") to decrease (increase) it by ten steps, = to type its value\n"
     "   (Enter sets it, Backspace deletes, Escape cancels).\n",
     step_argument_tenfold},
    {chars("="), "type a value for it", key_group::your_camera, "", type_value},
    {chars("t"), "switch between gluPerspective, glFrustum and glOrtho", key_group::your_camera,
     "   Press 't' to switch between gluPerspective, glFrustum and glOrtho.\n", switch_projection_kind},
    {chars("n"), "cycle the overview: the world, the eye's frame, after projection", key_group::your_camera,
     "   Press 'n' to see the overview in the eye's frame, then after projection;\n"
     "   'l' to print the state.\n",
     cycle_overview_space},
    {chars("l"), "print the state text", key_group::your_camera, "", print_state},
    {chars("e"), "start or leave the exercises", key_group::exercises,
     "   Press 'e' to work on shots to reproduce with your camera, 'j' ('k') for the\n"
     "   previous (next), 'v' for the target or the overview, 'd' for the difference,\n"
     "   'a' to show the answer, 'h' for its hint; 'x' prints your camera's shot as\n"
     "   an entry for an exercises file.\n",
     start_or_leave_exercises},
    {chars("jk"), "the previous or next exercise", key_group::exercises, "", previous_or_next_exercise},
    {chars("v"), "the target or the overview in the right half", key_group::exercises, "", target_or_overview},
    {chars("d"), "show or hide the difference", key_group::exercises, "", toggle_difference},
    {chars("a"), "show the answer", key_group::exercises, "", show_the_answer},
    {chars("h"), "show the exercise's hint", key_group::exercises, "", say_hint},
    {chars("x"), "print your camera's shot as an exercise entry", key_group::exercises, "", print_shot_entry},
    {specials(GLUT_KEY_F1, GLUT_KEY_F10), "leave your camera and the exercises for the views", key_group::program, "",
     back_to_the_views},
    {specials(GLUT_KEY_LEFT, GLUT_KEY_DOWN), "the field of view and the height", key_group::program, "",
     program_special_key},
    {specials(GLUT_KEY_END, GLUT_KEY_END), "end the program", key_group::program, "", program_special_key},
    {chars("\x1b"), "stop typing a value, a point or an answer, or end the program", key_group::program, "",
     stop_typing_or_end},
    {chars("fb"), "fog and bumps on or off", key_group::program, "", program_key, true},
    {chars("+-"), "double or halve the fog's density", key_group::program, "", program_key, true},
    {chars("<,>"), "halve or double the bumps", key_group::program, "", program_key, true},
};

// Worked out from the array, so a new row is counted without a change here. It has to stand in
// this file, where the initializer fixes the array's size.
const std::size_t DIRECTOR_KEY_COUNT = sizeof DIRECTOR_KEYS / sizeof DIRECTOR_KEYS[0];

namespace {

// Ties a group of rows to the title and introduction printed above their help lines.
struct group_heading {
    key_group group;
    const char* title;
    // The lines under the title before its keys' lines.
    const char* intro;
};

// The order here is the order of the printed sections. key_group::program has no heading, so the
// help lines of its rows are not printed; a row given help text in that group would need an entry
// here.
const group_heading GROUPS[] = {
    {key_group::view, "Viewpoint Director:",
     "   Left: the view.  Right: its camera and viewing volume, seen from outside.\n"},
    {key_group::your_camera, "Your camera:", ""},
    {key_group::exercises, "Exercises:", ""},
};

// Prints each line of the text, every one ended by '\n'.
void print_lines(const char* lines)
{
    // Each pass prints the characters up to the next '\n', without it, and goes on just after it.
    // So "a\nb\n" gives two lines, an empty text gives none, and a tail with no '\n' is left out.
    // The precision of "%.*s" must be an int, hence the cast; it lets a part of the text be
    // printed without a copy.
    for (const char* end; (end = std::strchr(lines, '\n')) != nullptr; lines = end + 1)
        print_line("%.*s", static_cast<int>(end - lines), lines);
}

} // namespace

// `special` says which of GLUT's two sets of codes `key` belongs to. They overlap, GLUT_KEY_LEFT
// being 100 as 'd' is, so the number alone would not do. The pointer returned is into the table
// and stays valid as long as the program runs.
const director_key* director_key_of(int key, bool special)
{
    for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) {
        const key_set& k = DIRECTOR_KEYS[i].keys;
        // The bounds on a character guard strchr. It counts the closing zero as part of the
        // string, so key 0 would match the first row, and it narrows its argument to a char, so
        // 256 + 'r' would pass for 'r'. Every row is searched this way, those of special keys too,
        // so `characters` must point to a string in each. A special key is matched by a range with
        // both ends included, as F1 to F10.
        const bool found = special ? key >= k.first_special && key <= k.last_special
                                   : key > 0 && key < 256 && std::strchr(k.characters, key) != nullptr;
        if (found) return &DIRECTOR_KEYS[i];
    }
    // Null tells the callbacks that the key has no row, and they then do nothing with it.
    return nullptr;
}

// `panel` chooses between a row's two help texts, for a display with the panel or without it.
void print_director_help(bool panel)
{
    for (const group_heading& heading : GROUPS) {
        print_line("%s", heading.title);
        print_lines(heading.intro);
        // The whole table is searched again under each heading, so the rows of a group need not
        // stand together; within a section they keep the table's order.
        for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) {
            const director_key& key = DIRECTOR_KEYS[i];
            // The second text is used only without the panel and only where a row has one. The row
            // for '[' and ']' does: it speaks of typing in a field instead of dragging a number in
            // the code. Rows without one print the same help in both cases.
            if (key.group == heading.group) print_lines(panel || !key.help_without_panel ? key.help : key.help_without_panel);
        }
    }
}
