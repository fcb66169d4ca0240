/*
 * Gathers a point's text in model.point_typing and, on Enter, has the state text's reader parse
 * it, so both accept the same form. The followed point in model.point changes only when that
 * reading succeeds.
 */
#include "director/input/typed_point.h"

#include <cstring>
#include <string>

#include "core/console.h"
#include "director/model/model.h"
#include "director/state/state_text.h"
#include "director/input/typed_number.h"

namespace {

bool point_character(unsigned char key)
{
    // The null test is needed because strchr matches the string's own terminator.
    return key != '\0' && std::strchr("0123456789.-+eE, ", key) != nullptr;
}

void stop()
{
    model.point_typing.on = false;
    print_line("Typing stopped: the point stays.");
}

void start()
{
    model.point_typing = {true, ""};
    print_line("Type a point to follow as x, y, z: Enter follows it, Backspace deletes.");
}

// Read as the state text reads its point, spaces aside, with the same
// words for what it cannot read.
typing_result enter()
{
    // "1, 2, 3" is handed on as "point=1,2,3".
    std::string numbers;
    for (const char c : model.point_typing.text)
        if (c != ' ') numbers += c;
    // A scratch copy for read_state to fill: only its point is used afterwards, so the rest of the
    // director's state is left as it was.
    director_state s = current_state();
    std::string error;
    if (!read_state("point=" + numbers, s, error)) {
        const std::string heading = "State text: ";
        // The heading is dropped because the user typed a point, not a state text. On failure
        // typing stays on and the text is kept.
        if (error.rfind(heading, 0) == 0) error.erase(0, heading.size());
        print_line("%s Mend it, or Backspace.", error.c_str());
        return typing_result::taken;
    }
    model.point_typing.on = false;
    model.point = {true, s.point};
    print_line("Following (%g, %g, %g).", s.point.x, s.point.y, s.point.z);
    return typing_result::set;
}

} // namespace

typing_result type_point_key(unsigned char key)
{
    // A reference, so the edits below change the model's own text.
    typed_point& typed = model.point_typing;
    if (!typed.on) {
        if (key != TYPE_POINT_KEY) return typing_result::not_taken;
        start();
        return typing_result::taken;
    }
    if (key == TYPED_ESCAPE) return typing_result::not_taken;
    if (key == TYPED_ENTER) return enter();
    if (key == TYPED_BACKSPACE || key == TYPED_DELETE) {
        // Backspace on nothing ends the typing, which also keeps pop_back off an empty string.
        if (typed.text.empty()) {
            stop();
            return typing_result::taken;
        }
        typed.text.pop_back();
    } else if (point_character(key)) {
        typed.text += static_cast<char>(key);
    } else {
        print_line("Typing a point: digits, '.', '-', 'e' and commas; Enter follows it, Backspace deletes.");
        return typing_result::taken;
    }
    print_line("point = %s_", typed.text.c_str());
    return typing_result::taken;
}

bool cancel_typed_point()
{
    if (!model.point_typing.on) return false;
    stop();
    return true;
}
