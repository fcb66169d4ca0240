// The director's own keys, in the order its help text tells of them: the
// one place that says which keys it has and what each does. The README, the
// manual page and the web page list the same keys with the same meanings.
#pragma once

#include <cstddef>

enum class key_group { view, your_camera, exercises };

struct director_key {
    // One key, or two that do opposite things ("[]": previous and next).
    const char* keys;
    // What it does, in the words every list of the keys uses.
    const char* does;
    key_group group;
    // The help text's lines that begin telling of it, each indented and
    // ended by '\n'; empty where an earlier key's lines tell of it too.
    const char* help;
    // Those lines where the window has no panel of text, whose numbers
    // could be dragged; none where they are the same.
    const char* help_without_panel = nullptr;
};

extern const director_key DIRECTOR_KEYS[];
extern const std::size_t DIRECTOR_KEY_COUNT;

// Prints the help text: each group's title and its keys' lines, as they
// are with the panel of text or without it.
void print_director_help(bool panel);
