// A camera routine written as text: GL calls in the C form a learner writes
// in a program, one call a statement, their arguments numbers or expressions
// over the scene's values; C comments; no loops. The reader turns the text
// into calls to make, or says in one line, at its line and column, what a
// compiler would say of it. docs/routine.md tells the learner the rules.
#pragma once

#include <string>
#include <vector>

// The calls a routine can make, in the order the messages list them.
enum class routine_call {
    matrix_mode, load_identity, push, pop, translate, rotate, scale, look_at, perspective, frustum, ortho,
    draw_car, draw_scenery
};

// An argument as a little program for a stack: numbers and the scene's
// values pushed, operators and functions applied to the top.
enum class op_kind { number, value, negate, add, subtract, multiply, divide, function };
struct expression_op {
    op_kind kind;
    double number; // number
    int index;     // value: of ROUTINE_VALUES; function: of ROUTINE_FUNCTIONS
};
struct expression {
    std::vector<expression_op> ops;
    int line, column; // where it starts
};

struct routine_statement {
    routine_call call;
    bool projection;                // matrix_mode: GL_PROJECTION, or GL_MODELVIEW
    std::vector<expression> arguments;
    int line, column;               // where the call's name starts
};

struct routine {
    std::vector<routine_statement> statements;
};

// What cannot run, as a compiler says it: where, and what.
struct routine_error {
    int line = 0, column = 0; // from 1; 0 for none
    std::string message;
};
// "line:column: message"; empty for no error.
std::string error_line(const routine_error& e);

// The longest text read, in bytes: a routine of every view is a few hundred.
constexpr std::size_t ROUTINE_MOST_BYTES = 20000;
// Brackets, unary signs and functions nested at most this deep.
constexpr int ROUTINE_MOST_NESTING = 50;
// GL's matrix stacks hold at most this many matrices each.
constexpr int MODELVIEW_STACK_DEPTH = 32;
constexpr int PROJECTION_STACK_DEPTH = 2;

// The scene's values a routine may name, as the views' routines name them;
// and its functions, each with its count of arguments.
struct routine_name {
    const char* name;
    const char* means;
};
constexpr int ROUTINE_VALUE_COUNT = 10;
extern const routine_name ROUTINE_VALUES[ROUTINE_VALUE_COUNT];
struct routine_function {
    const char* name;
    int arguments;
};
constexpr int ROUTINE_FUNCTION_COUNT = 7;
extern const routine_function ROUTINE_FUNCTIONS[ROUTINE_FUNCTION_COUNT];

// The call's name as the text writes it, and its arguments' names.
const char* call_name(routine_call call);
const char* call_parameters(routine_call call);

// Reads the text into `out`. A text that cannot run gives false and the
// first error in reading order: a character, a call or a name it does not
// know, a count of arguments, a number not finite in single precision, a
// push without its pop or a pop with nothing pushed, a stack deeper than GL
// allows, a matrix multiplied before its identity is loaded, a drawing
// before the projection is set, the car or the scenery never drawn.
bool read_routine(const std::string& text, routine& out, routine_error& error);
