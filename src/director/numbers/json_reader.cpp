/*
 * Reads JSON one token at a time through a cursor, `at`, that only moves forward: the caller asks
 * for the punctuation, string or number it expects next. White space before a token is skipped on
 * the way. A read that fails returns false with its reason in `error` and does not rewind, so
 * reading on after a failure starts wherever the cursor stopped. utf8_fault stands apart: it
 * checks a text's encoding, which the string reader does not do.
 */
#include "director/numbers/json_reader.h"

#include <cmath>
#include <cstring>

#include "director/numbers/decimal.h"

namespace {

const char BYTE_ORDER_MARK[] = "\xEF\xBB\xBF";

bool digit(char c)
{
    return c >= '0' && c <= '9';
}

// Lead byte first, then six bits to each following byte: 0x20AC gives E2 82 AC.
void append_utf8(std::string& out, unsigned code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | code >> 6);
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | code >> 12);
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | code >> 18);
        out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of JSON's number at `s`: -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?;
// 0 when none starts there.
std::size_t number_length(const char* s)
{
    std::size_t n = s[0] == '-' ? 1 : 0;
    if (s[n] == '0') {
        ++n;
    } else if (digit(s[n])) {
        while (digit(s[n])) ++n;
    } else {
        return 0;
    }
    if (s[n] == '.') {
        // A point needs a digit after it, so "1." is no number at all rather than 1 with a point
        // left over.
        if (!digit(s[n + 1])) return 0;
        for (++n; digit(s[n]);) ++n;
    }
    if (s[n] == 'e' || s[n] == 'E') {
        std::size_t e = n + 1;
        if (s[e] == '+' || s[e] == '-') ++e;
        if (!digit(s[e])) return 0;
        while (digit(s[e])) ++e;
        n = e;
    }
    // A digit can follow only a leading 0, as in "012", which JSON forbids.
    return digit(s[n]) ? 0 : n;
}

} // namespace

// The text is held by reference, so the caller's string must outlive the reader.
json_reader::json_reader(const std::string& t) : text(t), at(t.compare(0, 3, BYTE_ORDER_MARK) == 0 ? 3 : 0) {}

void json_reader::space()
{
    while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
}

// White space stays skipped even when `c` is not next, which is harmless between tokens.
bool json_reader::take(char c)
{
    space();
    if (at < text.size() && text[at] == c) {
        ++at;
        return true;
    }
    return false;
}

bool json_reader::at_end()
{
    space();
    return at == text.size();
}

bool json_reader::fail(const std::string& why)
{
    if (error.empty()) error = why;
    return false;
}

bool json_reader::hex4(unsigned& code)
{
    code = 0;
    // `at` passes each good digit and stops on the first bad one; the end of the text counts as
    // bad.
    for (int k = 0; k < 4; ++k, ++at) {
        const char c = at < text.size() ? text[at] : '\0';
        const int v = digit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
        if (v < 0) return fail("a string has \\u without four hexadecimal digits");
        code = code * 16 + static_cast<unsigned>(v);
    }
    return true;
}

// After the backslash: one of JSON's escapes onto `out`.
bool json_reader::escape(std::string& out)
{
    // The two tables run in parallel: the character at a place in FROM decodes to the one at the
    // same place in TO.
    static const char FROM[] = "\"\\/bfnrt", TO[] = "\"\\/\b\f\n\r\t";
    const char e = at < text.size() ? text[at++] : '\0';
    // strchr would find the terminating zero of FROM, so a zero byte or the end of the text must
    // not reach it.
    const char* simple = e ? std::strchr(FROM, e) : nullptr;
    if (simple) {
        out += TO[simple - FROM];
        return true;
    }
    if (e != 'u') return fail("a string has an escape JSON does not have");
    unsigned code = 0;
    if (!hex4(code)) return false;
    if (code == 0) return fail("a string holds \\u0000, a character no text here can hold");
    if (code >= 0xDC00 && code <= 0xDFFF) return fail("a string has a low surrogate without a high one before it");
    if (code >= 0xD800 && code <= 0xDBFF) {
        unsigned low = 0;
        if (text.compare(at, 2, "\\u") != 0) return fail("a string has a high surrogate without a low one after it");
        at += 2;
        if (!hex4(low)) return false;
        if (low < 0xDC00 || low > 0xDFFF) return fail("a string has a high surrogate without a low one after it");
        // Each surrogate carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    append_utf8(out, code);
    return true;
}

// `out` is emptied once the opening quote is found, and after a later failure holds what was
// decoded so far.
bool json_reader::string(std::string& out)
{
    if (!take('"')) return fail("it takes a string");
    out.clear();
    while (at < text.size() && text[at] != '"') {
        const char c = text[at++];
        if (c == '\\') {
            // Bytes of 0x80 and up are negative where char is signed; the cast keeps them from
            // passing for control characters.
            if (!escape(out)) return false;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            return fail("a string holds a control character; JSON writes it as an escape");
        } else {
            out += c;
        }
    }
    // The loop ends on a quote or at the end of the text, so take skips no white space here.
    if (!take('"')) return fail("a string is not closed");
    return true;
}

bool json_reader::number(double& out)
{
    space();
    // number_length has no bound of its own and relies on the zero that c_str puts after the text.
    const std::size_t n = at < text.size() ? number_length(text.c_str() + at) : 0;
    if (n == 0) return fail("it takes a number, written as JSON writes one");
    const std::string written = text.substr(at, n);
    // JSON's grammar is the stricter one (read_decimal also takes ".5"), so it picks the length
    // first and both must agree on the end.
    const char* end = read_decimal(written.c_str(), out);
    if (end != written.c_str() + n) return fail("it takes a number, written as JSON writes one");
    at += n;
    return std::isfinite(out) || fail("the number is too large");
}

std::size_t utf8_fault(const std::string& text)
{
    std::size_t k = 0;
    while (k < text.size()) {
        const unsigned char c = static_cast<unsigned char>(text[k]);
        // Following bytes promised by the lead byte; -1 for one that cannot lead: 80 to C1, or F5
        // and up.
        const int more = c < 0x80 ? 0 : c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : -1;
        if (more < 0 || k + static_cast<std::size_t>(more) >= text.size()) return k;
        // The mask keeps the lead byte's own bits: 0x1F, 0x0F or 0x07 for one, two or three
        // following bytes.
        unsigned code = more == 0 ? c : c & (0x3F >> more);
        for (int i = 1; i <= more; ++i) {
            const unsigned char d = static_cast<unsigned char>(text[k + i]);
            if ((d & 0xC0) != 0x80) return k;
            code = code << 6 | (d & 0x3F);
        }
        const unsigned least[] = {0, 0x80, 0x800, 0x10000};
        // Refuses a code written longer than it needs (E0 80 80 gives 0, under 0x800), one past
        // Unicode's end, and surrogates.
        if (code < least[more] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return k;
        k += static_cast<std::size_t>(more) + 1;
    }
    return text.size();
}
