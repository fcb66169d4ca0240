// The director's keys, in the order its help text tells of them: the one
// place that says which keys it has, what each does and which routine does
// it. The director's keyboard and special-key callbacks look a key up here;
// the README, the manual page and the web page list the same keys with the
// same meanings, and the page leaves every key not here to the browser.
#pragma once

#include <cstddef>

// The director's own keys, by the group of the help text that tells of
// them; and the keys of viewpoint_drive, which do there what they do in it
// (its help tells of them).
enum class key_group { view, your_camera, exercises, program };

// The keys of a row: characters, one or two that do opposite things ("[]":
// previous and next), or a run of GLUT's special keys (F1 to F10).
struct key_set {
    const char* characters;
    int first_special = 0, last_special = -1;
};
constexpr key_set chars(const char* characters)
{
    return {characters};
}
constexpr key_set specials(int first, int last)
{
    return {"", first, last};
}

struct director_key {
    key_set keys;
    // What it does, in the words every list of the keys uses.
    const char* does;
    key_group group;
    // The help text's lines that begin telling of it, each indented and
    // ended by '\n'; empty where an earlier key's lines tell of it too.
    const char* help;
    // What the key does, handed the key pressed: a character, or a special key.
    void (*act)(int key);
    // It changes the car, the fog or the bumps, which an exercise holds as
    // its target's.
    bool held_by_exercise = false;
    // The help's lines where the window has no panel of text, whose numbers
    // could be dragged; none where they are the same.
    const char* help_without_panel = nullptr;
};

extern const director_key DIRECTOR_KEYS[];
extern const std::size_t DIRECTOR_KEY_COUNT;

// The row of a character key or a special key, or none.
const director_key* director_key_of(int key, bool special);

// Prints the help text: each group's title and its keys' lines, as they
// are with the panel of text or without it.
void print_director_help(bool panel);
