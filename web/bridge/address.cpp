#include "bridge/address.h"

#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "director/exercises/exercise_mode.h"

namespace {

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The address after # as the browser gives it, its %XX escapes decoded (a
// %00 becomes a NUL, which the reader refuses); false with one line when an
// escape is malformed.
bool from_address(const char* text, std::string& out, std::string& error)
{
    for (const char* c = text; *c; ++c) {
        if (*c != '%') {
            out += *c;
            continue;
        }
        const int high = hex_digit(c[1]), low = high < 0 ? -1 : hex_digit(c[2]);
        if (low < 0) {
            error = "State text: the address has a % not followed by two hexadecimal digits.";
            return false;
        }
        out += static_cast<char>(high * 16 + low);
        c += 2;
    }
    return true;
}

} // namespace

bool follow_address(const char* text, std::string& error)
{
    director_state state = start_state();
    std::string decoded;
    if (!from_address(text, decoded, error) || !read_state(decoded, state, error)) return false;
    apply_state_and_exercise(state);
    return true;
}
