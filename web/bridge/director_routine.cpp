// Your routine for the page's text box beside the picture: the box hands
// each text typed to the program, which draws it or says why it cannot; and
// it shows the text the program took from elsewhere (the key R, a link).
#include <GL/glut.h>
#include <emscripten.h>

#include <string>

#include "director/model/model.h"
#include "director/model/routine_edits.h"

extern "C" {

// Room for a text of `size` bytes and the zero after it, for the page to
// copy the box's text into before it calls director_set_routine.
EMSCRIPTEN_KEEPALIVE char* director_routine_room(unsigned size)
{
    static std::string room;
    room.assign(size + 1, '\0');
    return &room[0];
}

// The text drawn, or why not said, in the frame it asks for.
EMSCRIPTEN_KEEPALIVE void director_set_routine(const char* text, unsigned size)
{
    set_routine_text(std::string(text, size), "routine");
    glutPostRedisplay();
}

// The routine's text while it draws the view, else an empty text.
EMSCRIPTEN_KEEPALIVE const char* director_routine_text()
{
    return model.routine.on ? model.routine.text.c_str() : "";
}

// Why the text cannot run, in one line, or an empty text.
EMSCRIPTEN_KEEPALIVE const char* director_routine_problem()
{
    return model.routine.on ? model.routine.problem.c_str() : "";
}

} // extern "C"
