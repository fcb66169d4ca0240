/*
 * Reads a routine's text into statements whose arguments are already in stack order, or gives the
 * first error with its line and column. read takes one statement after another; each argument goes
 * down through sum, product, unary and primary, which call each other by precedence and add their
 * op once the operands are in. When the whole text has been read, check_stacks goes over the
 * calls, and only a routine that passes both is handed out.
 */
#include "director/routine/routine_text.h"

#include "director/numbers/decimal.h"
#include "director/numbers/formatted.h"
#include "director/numbers/vec.h"
#include "director/routine/routine_stacks.h"

namespace {

std::string list_of_calls()
{
    std::string out;
    for (const call_rule& r : ROUTINE_CALLS) out += std::string(out.empty() ? "" : ", ") + r.name;
    return out;
}

std::string list_of_names()
{
    std::string out;
    for (const char* v : ROUTINE_VALUES) out += std::string(out.empty() ? "" : ", ") + v;
    for (const routine_function& f : ROUTINE_FUNCTIONS) out += std::string(", ") + f.name + "()";
    return out;
}

bool is_letter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool is_digit(char c)
{
    return c >= '0' && c <= '9';
}

// A character as a message shows it: itself where it is plain ASCII, else
// its bytes.
std::string shown_character(const std::string& text, std::size_t at)
{
    const unsigned char c = static_cast<unsigned char>(text[at]);
    if (c >= 0x21 && c < 0x7f) return std::string("'") + text[at] + "'";
    return formatted("the byte 0x%02x", c);
}

// One place in the text, kept in at_, line_ and column_, is moved by advance alone, so the three
// stay in step. A method that returns false has set error_, and its callers pass the false
// straight up; nesting_ is not restored then, as the reading is over. The text is held by
// reference and must outlive the reader.
class reader {
public:
    explicit reader(const std::string& text) : text_(text) {}

    bool read(routine& out, routine_error& error);

private:
    const std::string& text_;
    std::size_t at_ = 0;
    int line_ = 1, column_ = 1;
    int nesting_ = 0;
    routine_error error_;

    // A zero byte in the text looks the same as the end, so at_end() is asked where the two must
    // be told apart.
    char peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    bool at_end() const { return at_ >= text_.size(); }

    // One byte on; a byte that goes on a character of UTF-8 is no column.
    void advance()
    {
        // Does not test for the end itself: the caller must know that a byte is there.
        const unsigned char c = static_cast<unsigned char>(text_[at_++]);
        if (c == '\n') {
            ++line_;
            column_ = 1;
        } else if ((c & 0xc0) != 0x80) {
            ++column_;
        }
    }

    bool fail(int line, int column, const std::string& message)
    {
        error_ = {line, column, message};
        return false;
    }
    bool fail_here(const std::string& message) { return fail(line_, column_, message); }

    bool skip_space();
    bool expect(char c, const char* after);
    std::string word();
    bool statement(routine& out);
    bool arguments(routine_statement& s, const call_rule& r);
    bool argument(expression& e);
    bool sum(expression& e);
    bool product(expression& e);
    bool unary(expression& e);
    bool primary(expression& e);
    bool number(expression& e);
    bool named(expression& e);
    bool deeper();
};

// Spaces, ends of lines and comments; false for a comment never closed.
bool reader::skip_space()
{
    while (!at_end()) {
        const char c = peek();
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v') {
            advance();
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '/') {
            while (!at_end() && peek() != '\n') advance();
        } else if (c == '/' && at_ + 1 < text_.size() && text_[at_ + 1] == '*') {
            // Kept from before the comment, so that the error points at its opening and not at the
            // end of the text.
            const int line = line_, column = column_;
            advance();
            advance();
            while (!at_end() && !(peek() == '*' && at_ + 1 < text_.size() && text_[at_ + 1] == '/')) advance();
            if (at_end()) return fail(line, column, "this comment is never closed: */ is missing");
            advance();
            advance();
        } else {
            // A lone / also ends up here, left for product to read as a division.
            break;
        }
    }
    return true;
}

// Passes over space, then takes the one character c; after only words the message, as in "';'
// expected after draw_car()".
bool reader::expect(char c, const char* after)
{
    if (!skip_space()) return false;
    if (peek() == c) {
        advance();
        return true;
    }
    if (at_end()) return fail_here(formatted("'%c' expected %s, and the text ends", c, after));
    return fail_here(formatted("'%c' expected %s, not %s", c, after, shown_character(text_, at_).c_str()));
}

std::string reader::word()
{
    const std::size_t start = at_;
    while (!at_end() && (is_letter(peek()) || is_digit(peek()))) advance();
    return text_.substr(start, at_ - start);
}

bool reader::deeper()
{
    // Each level is a recursion, so the limit bounds the call stack on a text of endless brackets:
    // the 50th level passes, the 51st fails. 1 + 2 + 3 is read in a loop and adds none. After a
    // success the caller must lower nesting_ again, or levels closed long ago would still count.
    if (++nesting_ <= ROUTINE_MOST_NESTING) return true;
    return fail_here(formatted("brackets, signs and functions are nested more than %d deep here",
                               ROUTINE_MOST_NESTING));
}

bool reader::number(expression& e)
{
    const int line = line_, column = column_;
    double v = 0.0;
    const char* start = text_.c_str() + at_;
    const char* end = read_decimal(start, v);
    if (!end) return fail_here("a number expected");
    const std::string written(start, end);
    while (text_.c_str() + at_ < end) advance();
    // The f of C's 1.5f is passed over and leaves the value as it is; a letter or digit after it
    // is an error, as in 2x.
    if (peek() == 'f' || peek() == 'F') advance();
    if (is_letter(peek()) || is_digit(peek()))
        return fail_here("the number " + written + " runs into " + shown_character(text_, at_));
    if (!std::isfinite(as_float(v)))
        return fail(line, column, "the number " + written + " is not finite in single precision (about 3.4e38 at most)");
    e.ops.push_back({op_kind::number, v, 0});
    return true;
}

// A function's arguments go into the same e before its own op, in written order: atan2(1, 2)
// becomes 1, 2, function 3. evaluate can then take them straight off its stack.
bool reader::named(expression& e)
{
    const int line = line_, column = column_;
    const std::string name = word();
    for (int i = 0; i < ROUTINE_VALUE_COUNT; ++i)
        if (name == ROUTINE_VALUES[i]) {
            e.ops.push_back({op_kind::value, 0.0, i});
            return true;
        }
    for (int i = 0; i < ROUTINE_FUNCTION_COUNT; ++i) {
        if (name != ROUTINE_FUNCTIONS[i].name) continue;
        const std::string call = formatted("%s()", name.c_str());
        if (!expect('(', ("after " + name).c_str()) || !deeper()) return false;
        int count = 0;
        if (!skip_space()) return false;
        // Empty brackets go on to the count below, which answers that sin() takes 1 argument, not
        // 0. After a comma an argument must follow, so sin(1,) fails at the bracket.
        if (peek() != ')') {
            while (true) {
                if (!sum(e)) return false;
                ++count;
                if (!skip_space()) return false;
                if (peek() != ',') break;
                advance();
            }
        }
        if (!expect(')', ("to close " + call).c_str())) return false;
        --nesting_;
        if (count != ROUTINE_FUNCTIONS[i].arguments)
            return fail(line, column, formatted("%s takes %d argument%s, not %d", call.c_str(),
                                                ROUTINE_FUNCTIONS[i].arguments,
                                                ROUTINE_FUNCTIONS[i].arguments == 1 ? "" : "s", count));
        e.ops.push_back({op_kind::function, 0.0, i});
        return true;
    }
    if (name == "GL_MODELVIEW" || name == "GL_PROJECTION")
        return fail(line, column, name + " is a matrix mode, which only glMatrixMode takes");
    return fail(line, column, "unknown name " + name + "; the names are " + list_of_names());
}

bool reader::primary(expression& e)
{
    if (!skip_space()) return false;
    const char c = peek();
    // A point needs a digit after it to start a number: .5 is one, a lone point is not.
    if (is_digit(c) || (c == '.' && at_ + 1 < text_.size() && is_digit(text_[at_ + 1]))) return number(e);
    if (is_letter(c)) return named(e);
    if (c == '(') {
        advance();
        if (!deeper() || !sum(e) || !expect(')', "to close the bracket")) return false;
        --nesting_;
        return true;
    }
    if (at_end()) return fail_here("a number, a name or a bracket expected, and the text ends");
    return fail_here("a number, a name or a bracket expected, not " + shown_character(text_, at_));
}

// A sign binds tighter than * and /: -2 * 3 becomes 2, negate, 3, multiply. It calls itself for
// what follows, so signs may be stacked, each one a level of nesting; a plus adds no op.
bool reader::unary(expression& e)
{
    if (!skip_space()) return false;
    if (peek() != '-' && peek() != '+') return primary(e);
    const bool minus = peek() == '-';
    advance();
    if (!deeper() || !unary(e)) return false;
    --nesting_;
    if (minus) e.ops.push_back({op_kind::negate, 0.0, 0});
    return true;
}

// The op is added as soon as its right operand is read, which groups from the left: 8 / 4 / 2
// becomes 8, 4, divide, 2, divide and gives 1, not 4.
bool reader::product(expression& e)
{
    if (!unary(e)) return false;
    while (true) {
        if (!skip_space()) return false;
        const char c = peek();
        if (c != '*' && c != '/') return true;
        advance();
        if (!unary(e)) return false;
        e.ops.push_back({c == '*' ? op_kind::multiply : op_kind::divide, 0.0, 0});
    }
}

// Whole products are read before an op is added, which gives * and / their precedence: 2 + 3 * 4
// becomes 2, 3, 4, multiply, add. Any other character ends the sum and is left for the caller to
// accept or refuse.
bool reader::sum(expression& e)
{
    if (!product(e)) return false;
    while (true) {
        if (!skip_space()) return false;
        const char c = peek();
        if (c != '+' && c != '-') return true;
        advance();
        if (!product(e)) return false;
        e.ops.push_back({c == '+' ? op_kind::add : op_kind::subtract, 0.0, 0});
    }
}

bool reader::argument(expression& e)
{
    if (!skip_space()) return false;
    // Taken after the space, so that an error found later by work_out points at the argument's
    // first character.
    e.line = line_;
    e.column = column_;
    return sum(e);
}

bool reader::arguments(routine_statement& s, const call_rule& r)
{
    const std::string call = std::string(r.name) + "()";
    if (!skip_space()) return false;
    if (s.call == routine_call::matrix_mode) {
        // The mode is a word and not an expression: it goes into s.projection, and s.arguments
        // stays empty although the call's rule counts one.
        const int line = line_, column = column_;
        const std::string mode = is_letter(peek()) ? word() : "";
        if (mode != "GL_MODELVIEW" && mode != "GL_PROJECTION")
            return fail(line, column, "glMatrixMode takes GL_MODELVIEW or GL_PROJECTION");
        s.projection = mode == "GL_PROJECTION";
        return expect(')', ("to close " + call).c_str());
    }
    if (peek() != ')') {
        while (true) {
            s.arguments.emplace_back();
            if (!argument(s.arguments.back())) return false;
            if (!skip_space()) return false;
            if (peek() != ',') break;
            advance();
        }
    }
    if (!expect(')', ("to close " + call).c_str())) return false;
    const int count = static_cast<int>(s.arguments.size());
    if (count == r.count) return true;
    if (r.count == 0) return fail(s.line, s.column, formatted("%s takes no arguments, not %d", call.c_str(), count));
    return fail(s.line, s.column,
                formatted("%s takes %d argument%s (%s), not %d", call.c_str(), r.count, r.count == 1 ? "" : "s",
                          r.parameters, count));
}

bool reader::statement(routine& out)
{
    // draw_car only fills the place until the name is looked up. read has already passed the
    // space, so the place is that of the name.
    routine_statement s{routine_call::draw_car, false, {}, line_, column_};
    // A stray semicolon is an empty statement, as in C, and adds nothing to the routine.
    if (peek() == ';') {
        advance();
        return true;
    }
    if (!is_letter(peek())) return fail_here("a call expected, not " + shown_character(text_, at_));
    const std::string name = word();
    const call_rule* found = nullptr;
    for (const call_rule& r : ROUTINE_CALLS)
        if (name == r.name) found = &r;
    if (!found) {
        if (name == "for" || name == "while" || name == "do" || name == "if" || name == "goto")
            return fail(s.line, s.column, name + ": a routine here is calls alone, one after another, and every one ends");
        return fail(s.line, s.column, "unknown call " + name + "; the calls are " + list_of_calls());
    }
    s.call = found->call;
    if (!expect('(', ("after " + name).c_str()) || !arguments(s, *found) ||
        !expect(';', ("after " + name + "()").c_str()))
        return false;
    out.statements.push_back(std::move(s));
    return true;
}

bool reader::read(routine& out, routine_error& error)
{
    // Emptied here and again on the failures below, so the caller is never left with part of a
    // routine.
    out = routine{};
    bool read_well = true;
    if (text_.size() > ROUTINE_MOST_BYTES) {
        error = {1, 1, formatted("the text is %zu bytes long; a routine is read up to %zu", text_.size(),
                                 ROUTINE_MOST_BYTES)};
        return false;
    }
    while (read_well) {
        // Space goes first, so that blanks or a comment at the end finish the loop instead of
        // starting a statement. An empty text gets through as well, and check_stacks then refuses
        // it for drawing nothing.
        read_well = skip_space();
        if (!read_well || at_end()) break;
        read_well = statement(out);
    }
    if (!read_well) {
        error = error_;
        out = routine{};
        return false;
    }
    if (!check_stacks(out, text_, error)) {
        out = routine{};
        return false;
    }
    return true;
}

} // namespace

bool read_routine(const std::string& text, routine& out, routine_error& error)
{
    // Cleared first, so that after a success error_line gives an empty string whatever error held
    // before.
    error = routine_error{};
    return reader(text).read(out, error);
}
