#include <GL/glut.h>

#include <cstring>
#include <string>

#include "bridge/address.h"
#include "core/console.h"
#include "director/model/model.h"
#include "director/app/start_up.h"

// The page shows the panel's text beside the picture, so the window is the
// view and the overview alone, 800 x 300. The page hands over the state text
// of its address as --state TEXT; one that cannot be read is said on the page,
// and the program starts from its start values. With --still (the browser
// was asked for less motion) the car starts paused, whatever the link says.
int main(int argc, char** argv)
{
    model.window.text_panel = false;
    model.window.height = 300;
    director_start_up(&argc, argv);
    bool still = false;
    for (int i = 1; i < argc; ++i) {
        still = still || std::strcmp(argv[i], "--still") == 0;
        if (std::strcmp(argv[i], "--state") != 0 || i + 1 == argc) continue;
        std::string error;
        if (!follow_address(argv[i + 1], error))
            print_line("%s The program starts from its start values.", error.c_str());
    }
    if (still && !model.paused) {
        model.paused = true;
        print_line("The car stands still, as the browser asks for less motion: press 'p' to drive on.");
    }
    glutMainLoop();
    return 0;
}
