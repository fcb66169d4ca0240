/*
 * Holds the tables of what a routine's text may name (values, functions and calls) and words an
 * error with its place. The reader turns the name of a value or function into its index here, and
 * the evaluation goes by that index alone, so the order of the rows is part of their meaning.
 */
#include "director/routine/routine.h"

#include "director/numbers/formatted.h"

// current_values fills its array in this same order.
const char* const ROUTINE_VALUES[ROUTINE_VALUE_COUNT] = {
    "car_direction", "car_x_pos", "car_y_pos", "car_z_pos", "height", "zoom", "mouse_x", "mouse_y", "aspect", "pi",
};

// function_of switches on the row's index, so a row moved here must move there.
const routine_function ROUTINE_FUNCTIONS[ROUTINE_FUNCTION_COUNT] = {
    {"sin", 1}, {"cos", 1}, {"tan", 1}, {"atan2", 2}, {"sqrt", 1}, {"degrees", 1}, {"radians", 1},
};

// The rows stand in the order of routine_call, since call_name and call_parameters index by the
// enum's value without a search.
const call_rule ROUTINE_CALLS[ROUTINE_CALL_COUNT] = {
    {"glMatrixMode", routine_call::matrix_mode, 1, "GL_MODELVIEW or GL_PROJECTION"},
    {"glLoadIdentity", routine_call::load_identity, 0, ""},
    {"glPushMatrix", routine_call::push, 0, ""},
    {"glPopMatrix", routine_call::pop, 0, ""},
    {"glTranslatef", routine_call::translate, 3, "x, y, z"},
    {"glRotatef", routine_call::rotate, 4, "angle in degrees, axis x, y, z"},
    {"glScalef", routine_call::scale, 3, "x, y, z"},
    {"gluLookAt", routine_call::look_at, 9, "eye x, y, z, centre x, y, z, up x, y, z"},
    {"gluPerspective", routine_call::perspective, 4, "fovy, aspect, near, far"},
    {"glFrustum", routine_call::frustum, 6, "left, right, bottom, top, near, far"},
    {"glOrtho", routine_call::ortho, 6, "left, right, bottom, top, near, far"},
    {"draw_car", routine_call::draw_car, 0, ""},
    {"draw_scenery", routine_call::draw_scenery, 0, ""},
};

const char* call_name(routine_call call)
{
    return ROUTINE_CALLS[static_cast<int>(call)].name;
}

const char* call_parameters(routine_call call)
{
    return ROUTINE_CALLS[static_cast<int>(call)].parameters;
}

std::string error_line(const routine_error& e)
{
    if (e.message.empty()) return "";
    return formatted("%d:%d: %s", e.line, e.column, e.message.c_str());
}

