// Prints the director's key table: its own rows, one a line, the keys, a
// tab, what they do; the documents' test reads them. With --every, every
// key of every row, one a line, named as the page's buttons name it (a
// character as itself, ESC, F1 to F10, LEFT, UP, RIGHT, DOWN, END), a tab,
// what its row does; the browser tests press them.
#include <GL/glut.h>

#include <cstdio>
#include <cstring>

#include "director/input/key_table.h"

namespace {

const char* special_name(int key)
{
    static char name[8];
    const struct {
        int key;
        const char* name;
    } NAMES[] = {{GLUT_KEY_LEFT, "LEFT"}, {GLUT_KEY_UP, "UP"}, {GLUT_KEY_RIGHT, "RIGHT"}, {GLUT_KEY_DOWN, "DOWN"},
                 {GLUT_KEY_END, "END"}};
    for (const auto& n : NAMES)
        if (n.key == key) return n.name;
    std::snprintf(name, sizeof name, "F%d", key - GLUT_KEY_F1 + 1);
    return name;
}

} // namespace

int main(int argc, char** argv)
{
    const bool every = argc > 1 && std::strcmp(argv[1], "--every") == 0;
    for (std::size_t i = 0; i < DIRECTOR_KEY_COUNT; ++i) {
        const director_key& row = DIRECTOR_KEYS[i];
        if (!every) {
            if (row.group != key_group::program) std::printf("%s\t%s\n", row.keys.characters, row.does);
            continue;
        }
        for (const char* c = row.keys.characters; *c; ++c) {
            if (*c == '\x1b') std::printf("ESC\t%s\n", row.does);
            else std::printf("%c\t%s\n", *c, row.does);
        }
        for (int key = row.keys.first_special; key <= row.keys.last_special; ++key)
            std::printf("%s\t%s\n", special_name(key), row.does);
    }
    return 0;
}
