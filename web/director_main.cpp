#include <GL/glut.h>

#include <cstring>
#include <string>

#include "address.h"
#include "core/console.h"
#include "director/callbacks.h"
#include "director/model.h"

// The page shows the panel's text beside the picture, so the window is the
// view and the overview alone, 800 x 300. The page hands over the state text
// of its address as --state TEXT; one that cannot be read is said on the page,
// and the program starts from its start values.
int main(int argc, char** argv)
{
    model.window.text_panel = false;
    model.window.height = 300;
    director_start_up(&argc, argv);
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--state") != 0) continue;
        std::string error;
        if (!follow_address(argv[i + 1], error))
            print_line("%s The program starts from its start values.", error.c_str());
    }
    glutMainLoop();
    return 0;
}
