// A question's answer, typed with the keys that type a value: while a
// question is worked on, '=' starts it; digits, '.', '-', '+', letters,
// commas and spaces build it; Backspace takes back the last character (on
// none, it stops typing); Enter checks it, says right or what is off, and
// records it in the exercise's progress. While typing, every other key but
// Escape is taken too; Escape's own row stops it (cancel_typing).
#pragma once

#include "director/input/typed_number.h"

typing_result type_answer_key(unsigned char key);
