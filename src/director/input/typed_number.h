// A value typed for your camera's selected argument: '=' starts it; digits,
// '.', '-', '+' and 'e' build it; Backspace takes back the last character
// (on none, it stops typing); Enter sets it, or says in one line that it is
// not a number. While typing, every other key but Escape is taken too, so
// that none does what it otherwise does; Escape's own row stops the typing
// (cancel_typing). In a question '=' types its answer instead
// (typed_answer.h).
#pragma once

enum class typing_result { not_taken, taken, set };

// The keys that start typing a value and a point, and those typing uses.
constexpr unsigned char TYPE_VALUE_KEY = '=', TYPE_POINT_KEY = 'P';
constexpr unsigned char TYPED_ENTER = '\r', TYPED_BACKSPACE = 8, TYPED_DELETE = 127, TYPED_ESCAPE = 27;

typing_result type_number_key(unsigned char key);

// Whether the key is one that typing (a value, a point or an answer) uses,
// now.
bool typing_uses(unsigned char key);

// Stops typing a value, a point or an answer, what was typed dropped, and
// says so, as Backspace on nothing does; false when nothing was being typed.
bool cancel_typing();
bool cancel_typed_number();
bool cancel_typed_point();
bool cancel_typed_answer();
