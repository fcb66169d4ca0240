/*
 * Walks a routine's calls once without touching GL, keeping what each level of the two matrix
 * stacks would hold, and stops at the first call that would go wrong. check_stacks moves between
 * the stacks as glMatrixMode does, and judges the multiplying and drawing calls by two flags on
 * the current level. After the last call it looks for a push left open, then for a car or scenery
 * not drawn.
 */
#include "director/routine/routine_stacks.h"

#include "director/numbers/formatted.h"

namespace {

// What each level of a matrix stack holds so far this frame.
struct level {
    bool loaded;    // the identity was loaded into it
    bool projected; // a projection was multiplied in, after the identity
    int push_line, push_column; // the push that made it
};

struct stacks {
    // mode, STACK_NAMES and STACK_DEPTHS share this index. The last level is the current matrix,
    // and a stack never falls below one level.
    std::vector<level> of[2]; // modelview, projection
};

const char* const STACK_NAMES[2] = {"modelview", "projection"};
const int STACK_DEPTHS[2] = {MODELVIEW_STACK_DEPTH, PROJECTION_STACK_DEPTH};

bool multiplies(routine_call c)
{
    return c == routine_call::translate || c == routine_call::rotate || c == routine_call::scale ||
           c == routine_call::look_at || c == routine_call::perspective || c == routine_call::frustum ||
           c == routine_call::ortho;
}

bool projects(routine_call c)
{
    return c == routine_call::perspective || c == routine_call::frustum || c == routine_call::ortho;
}

} // namespace

bool check_stacks(const routine& r, const std::string& text, routine_error& error)
{
    stacks s;
    // Each stack starts with one level, not yet loaded: the matrix exists but holds what was left
    // in it. Its push place of 0, 0 is never reported, as only levels above it count as open.
    s.of[0].push_back({false, false, 0, 0});
    s.of[1].push_back({false, false, 0, 0});
    int mode = 0;
    bool drawn[2] = {false, false}; // car, scenery
    const auto fail = [&](const routine_statement& st, const std::string& message) {
        error = {st.line, st.column, message};
        return false;
    };
    for (const routine_statement& st : r.statements) {
        std::vector<level>& stack = s.of[mode];
        const std::string name = call_name(st.call);
        switch (st.call) {
        case routine_call::matrix_mode:
            mode = st.projection ? 1 : 0;
            break;
        case routine_call::load_identity:
            stack.back().loaded = true;
            // The identity wipes out a projection multiplied in before it, so a drawing then needs
            // a new one.
            stack.back().projected = false;
            break;
        case routine_call::push:
            // The starting level counts: on the projection stack, 2 deep, one push passes and a
            // second on top of it is refused.
            if (static_cast<int>(stack.size()) == STACK_DEPTHS[mode])
                return fail(st, formatted("glPushMatrix() would make the %s stack %d deep; GL holds %d at most",
                                          STACK_NAMES[mode], STACK_DEPTHS[mode] + 1, STACK_DEPTHS[mode]));
            // glPushMatrix copies the current matrix, so the new level inherits both flags; a pop
            // brings back the outer level's own.
            stack.push_back({stack.back().loaded, stack.back().projected, st.line, st.column});
            break;
        case routine_call::pop:
            if (stack.size() == 1)
                return fail(st, formatted("glPopMatrix() with nothing pushed on the %s stack", STACK_NAMES[mode]));
            stack.pop_back();
            break;
        case routine_call::draw_car:
        case routine_call::draw_scenery:
            // A drawing is judged by both stacks whatever the mode, since GL draws through both
            // matrices.
            if (!s.of[0].back().loaded)
                return fail(st, name + "() draws in the modelview the last frame left: glMatrixMode(GL_MODELVIEW) "
                                       "and glLoadIdentity() first");
            if (!s.of[1].back().projected)
                return fail(st, name + "() comes before any projection is set: glMatrixMode(GL_PROJECTION), "
                                       "glLoadIdentity() and gluPerspective, glFrustum or glOrtho first");
            drawn[st.call == routine_call::draw_car ? 0 : 1] = true;
            break;
        default:
            if (!multiplies(st.call)) break;
            if (!stack.back().loaded)
                return fail(st, name + "() multiplies the " + STACK_NAMES[mode] +
                                    " matrix the last frame left: glLoadIdentity() first");
            // Only on the projection stack: gluPerspective multiplied into the modelview sets no
            // projection.
            if (mode == 1 && projects(st.call)) stack.back().projected = true;
            break;
        }
    }
    for (int m = 0; m < 2; ++m)
        if (s.of[m].size() > 1) {
            // Names the innermost open push, and the modelview's first if both stacks have one.
            const level& open = s.of[m].back();
            error = {open.push_line, open.push_column,
                     formatted("glPushMatrix() on the %s stack has no glPopMatrix()", STACK_NAMES[m])};
            return false;
        }
    if (!drawn[0] || !drawn[1]) {
        // Finds the place just past the last character, counting lines and columns as the reader
        // does: a byte that goes on a UTF-8 character adds no column. A text of one line and its
        // newline gives 2:1.
        int line = 1, column = 1;
        for (const char c : text) {
            if (c == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(c) & 0xc0) != 0x80) {
                ++column;
            }
        }
        error = {line, column,
                 std::string("the routine ends without drawing ") + (!drawn[0] && !drawn[1] ? "the car or the scenery"
                                                                     : !drawn[0]            ? "the car"
                                                                                            : "the scenery") +
                     ": draw_car() and draw_scenery() draw them"};
        return false;
    }
    return true;
}

