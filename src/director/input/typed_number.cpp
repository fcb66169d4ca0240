/*
 * Keeps the typed text and its on flag in model.yours, and changes the selected argument only when
 * Enter reads the whole text as a number. The cancel functions for values, points and answers are
 * joined here, so one call stops whichever is under way.
 */
#include "director/input/typed_number.h"

#include <cstring>

#include "core/console.h"
#include "director/numbers/decimal.h"
#include "director/exercises/exercise_mode.h"
#include "director/model/model.h"
#include "director/camera/your_camera.h"
#include "director/model/camera_edits.h"

namespace {

bool number_character(unsigned char key)
{
    // strchr also finds the terminating null, so key 0 would pass as a number character without
    // the first test.
    return key != '\0' && std::strchr("0123456789.-+eE", key) != nullptr;
}

const char* selected_name()
{
    return argument_name(model.yours.camera, model.yours.selected);
}

void start()
{
    model.yours.typing = true;
    model.yours.typed.clear();
    // Your camera is turned on at once, before any value is set.
    model.yours.on = true;
    print_line("Type a value for %s (now %s): Enter sets it, Backspace deletes.", selected_name(),
               shown_number(argument(model.yours.camera, model.yours.selected)).c_str());
}

typing_result enter()
{
    double value = 0.0;
    const char* text = model.yours.typed.c_str();
    const char* end = read_decimal(text, value);
    // The number must reach the end of the text: in "4-2" a reading that stops at the '-' is
    // refused. Typing stays on with the text kept, for mending.
    if (!end || *end != '\0') {
        print_line("\"%s\" is not a number: type one such as 40, -2.5 or 3e-2, or Backspace.", text);
        return typing_result::taken;
    }
    model.yours.typing = false;
    // set_argument also turns your camera on and the camera routine off.
    set_argument(model.yours.selected, value);
    return typing_result::set;
}

void stop()
{
    model.yours.typing = false;
    print_line("Typing stopped: %s stays %s.", selected_name(),
               shown_number(argument(model.yours.camera, model.yours.selected)).c_str());
}

void take_back()
{
    if (model.yours.typed.empty()) {
        stop();
        return;
    }
    model.yours.typed.pop_back();
    print_line("%s = %s_", selected_name(), model.yours.typed.c_str());
}

} // namespace

typing_result type_number_key(unsigned char key)
{
    if (!model.yours.typing) {
        // '=' starts a value only when no point is being typed and no question is on, where it
        // belongs to the answer.
        if (key != TYPE_VALUE_KEY || model.point_typing.on || question_on()) return typing_result::not_taken;
        start();
        return typing_result::taken;
    }
    if (key == TYPED_ESCAPE) return typing_result::not_taken;
    if (key == TYPED_ENTER) return enter();
    if (key == TYPED_BACKSPACE || key == TYPED_DELETE) {
        take_back();
    } else if (number_character(key)) {
        model.yours.typed += static_cast<char>(key);
        print_line("%s = %s_", selected_name(), model.yours.typed.c_str());
    } else {
        print_line("Typing a value for %s: digits, '.', '-' and 'e'; Enter sets it, Backspace deletes.",
                   selected_name());
    }
    return typing_result::taken;
}

bool typing_uses(unsigned char key)
{
    // Once typing is on, even keys that build nothing count as used; before that, only the two
    // starting keys do.
    if (model.yours.typing || model.point_typing.on || model.answer_typing.on) return key != TYPED_ESCAPE;
    return key == TYPE_VALUE_KEY || key == TYPE_POINT_KEY;
}

bool cancel_typed_number()
{
    if (!model.yours.typing) return false;
    stop();
    return true;
}

bool cancel_typing()
{
    // Stops at the first that was on, so one call cancels at most one kind of typing.
    return cancel_typed_number() || cancel_typed_point() || cancel_typed_answer();
}
