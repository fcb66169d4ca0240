#include <GL/glut.h>

#include <cstring>
#include <iostream>
#include <string>

#include "director/director.h"
#include "director/state_text.h"

// viewpoint_director [--state TEXT] [GLUT options]: a state text that cannot
// be read ends the program before its window opens, as a bad option does.
int main(int argc, char** argv)
{
    const char* text = nullptr;
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--state") == 0 && i + 1 < argc) {
            text = argv[++i];
        } else if (std::strncmp(argv[i], "--state=", 8) == 0) {
            text = argv[i] + 8;
        } else if (std::strcmp(argv[i], "--state") == 0) {
            std::cerr << "viewpoint_director: --state needs a state text" << std::endl;
            return 2;
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    director_state state = current_state();
    std::string error;
    if (text && !read_state(text, state, error)) {
        std::cerr << "viewpoint_director: " << error << std::endl;
        return 2;
    }
    director_start_up(&argc, argv);
    if (text) apply_state(state);
    glutMainLoop();
    return 0;
}
