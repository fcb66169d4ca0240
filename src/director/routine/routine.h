// A camera routine written as text, read (routine_text.h): the calls it
// makes, each with its arguments as little programs over the scene's values,
// what can be said of a text that cannot run, and the names the text may use.
// docs/routine.md tells the learner the rules.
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
constexpr int ROUTINE_VALUE_COUNT = 10;
extern const char* const ROUTINE_VALUES[ROUTINE_VALUE_COUNT];
struct routine_function {
    const char* name;
    int arguments;
};
constexpr int ROUTINE_FUNCTION_COUNT = 7;
extern const routine_function ROUTINE_FUNCTIONS[ROUTINE_FUNCTION_COUNT];

// Each call as the text writes it, by routine_call: its name, its count of
// arguments and their names.
struct call_rule {
    const char* name;
    routine_call call;
    int count;
    const char* parameters;
};
constexpr int ROUTINE_CALL_COUNT = 13;
extern const call_rule ROUTINE_CALLS[ROUTINE_CALL_COUNT];
const char* call_name(routine_call call);
const char* call_parameters(routine_call call);

