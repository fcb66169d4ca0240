/*
 * Edits the text in model.answer_typing one key at a time and hands it to answer_question on
 * Enter. The result tells the caller whether the key was used, and whether an answer was checked.
 */
#include "director/input/typed_answer.h"

#include <cctype>

#include "core/console.h"
#include "director/exercises/exercise_mode.h"
#include "director/exercises/question_frame.h"
#include "director/model/model.h"
#include "director/pipeline/question.h"

namespace {

bool answer_character(unsigned char key)
{
    return std::isalnum(key) || key == '.' || key == '-' || key == '+' || key == ',' || key == ' ';
}

std::string form()
{
    // Needs model.exercises.current to be an index into the list.
    return answer_form(model.exercises.list[model.exercises.current].ask);
}

} // namespace

typing_result type_answer_key(unsigned char key)
{
    typed_point& typed = model.answer_typing;
    if (!typed.on) {
        if (key != TYPE_VALUE_KEY || !question_on()) return typing_result::not_taken;
        typed = {true, ""};
        print_line("Type the answer, %s: Enter checks it, Backspace deletes.", form().c_str());
        return typing_result::taken;
    }
    // Left untaken so that Escape's own row can call cancel_typing.
    if (key == TYPED_ESCAPE) return typing_result::not_taken;
    if (key == TYPED_ENTER) {
        // An answer that is not right leaves typing on, so it can be mended and entered again;
        // both outcomes return set, since both were checked.
        if (answer_question(typed.text).right) typed.on = false;
        return typing_result::set;
    }
    if (key == TYPED_BACKSPACE || key == TYPED_DELETE) {
        // Checked first because pop_back on an empty string is undefined.
        if (typed.text.empty()) {
            cancel_typed_answer();
            return typing_result::taken;
        }
        typed.text.pop_back();
    } else if (answer_character(key)) {
        typed.text += static_cast<char>(key);
    } else {
        print_line("Typing the answer, %s; Enter checks it, Backspace deletes.", form().c_str());
        return typing_result::taken;
    }
    print_line("answer = %s_", typed.text.c_str());
    return typing_result::taken;
}

bool cancel_typed_answer()
{
    if (!model.answer_typing.on) return false;
    model.answer_typing.on = false;
    print_line("Typing stopped: nothing is checked.");
    return true;
}
