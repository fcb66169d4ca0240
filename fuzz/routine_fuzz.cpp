// read_routine over any text: it ends, takes the text or refuses it with one
// line at a place inside the text, and what it takes is well formed: every
// call with its count of arguments, and every argument a program that leaves
// one number, whatever the scene's values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "director/routine/routine_text.h"

namespace {

// The depth the argument's program leaves on the stack, and false where an
// operator would find too little there.
bool leaves_one(const expression& e)
{
    int depth = 0;
    for (const expression_op& op : e.ops) {
        const int takes = op.kind == op_kind::number || op.kind == op_kind::value ? 0
                          : op.kind == op_kind::negate                            ? 1
                          : op.kind == op_kind::function                          ? ROUTINE_FUNCTIONS[op.index].arguments
                                                                                  : 2;
        if (depth < takes) return false;
        depth += 1 - takes;
        if (op.kind == op_kind::value && (op.index < 0 || op.index >= ROUTINE_VALUE_COUNT)) return false;
    }
    return depth == 1;
}

int lines_in(const std::string& text)
{
    int lines = 1;
    for (const char c : text) lines += c == '\n';
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    routine r;
    routine_error error;
    if (!read_routine(text, r, error)) {
        const std::string line = error_line(error);
        if (line.empty() || line.find('\n') != std::string::npos || !r.statements.empty()) std::abort();
        if (error.line < 1 || error.line > lines_in(text) || error.column < 1) std::abort();
        return 0;
    }
    if (!error.message.empty() || r.statements.empty()) std::abort();
    for (const routine_statement& s : r.statements) {
        const std::string parameters = call_parameters(s.call);
        if (s.call == routine_call::matrix_mode ? !s.arguments.empty()
                                                 : parameters.empty() != s.arguments.empty())
            std::abort();
        for (const expression& e : s.arguments)
            if (!leaves_one(e)) std::abort();
    }
    return 0;
}
