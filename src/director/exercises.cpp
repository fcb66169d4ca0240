/*
 * Turns the text of an exercises file into checked entries, in one pass from left to right.
 * read_exercises walks the list, read_entry one object and read_entry_field one value, all moving
 * the same reader forward. A failure passes up as false, with the first reason kept in the reader
 * and its place in `where`; read_exercises joins the two into one message. The shipped exercises
 * take the same path.
 */
#include "director/exercises.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "director/decimal.h"

namespace {

// A reader for exactly what an exercises file holds: a list of objects
// whose values are strings and numbers.
struct reader {
    const std::string& text;
    std::size_t at = 0;
    std::string error;

    void space()
    {
        while (at < text.size() && (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t')) ++at;
    }

    // Consumes `c` only when it comes next, after spaces, and sets no error otherwise, so callers
    // can try one character and then another.
    bool take(char c)
    {
        space();
        if (at < text.size() && text[at] == c) {
            ++at;
            return true;
        }
        return false;
    }

    bool fail(const std::string& why)
    {
        // The first reason stands, as the innermost reader knows most: a key that is no string
        // keeps "a string was expected" though read_entry then fails with a broader reason.
        if (error.empty()) error = why;
        return false;
    }

    // A string, with the escapes JSON has; \u only for the first 128 codes
    // and as UTF-8 beyond.
    bool string(std::string& out)
    {
        if (!take('"')) return fail("a string was expected");
        out.clear();
        while (at < text.size() && text[at] != '"') {
            char c = text[at++];
            // An escape is taken whole, so an escaped quote does not end the string. A backslash
            // as the very last byte falls through and is reported as a string not closed.
            if (c == '\\' && at < text.size()) {
                const char e = text[at++];
                const std::map<char, char> simple{{'"', '"'}, {'\\', '\\'}, {'/', '/'}, {'b', '\b'},
                                                  {'f', '\f'}, {'n', '\n'},  {'r', '\r'}, {'t', '\t'}};
                if (simple.count(e)) {
                    c = simple.at(e);
                } else if (e == 'u' && at + 4 <= text.size()) {
                    const unsigned long code = std::strtoul(text.substr(at, 4).c_str(), nullptr, 16);
                    at += 4;
                    if (code < 0x80) {
                        out += static_cast<char>(code);
                    } else if (code < 0x800) {
                        out += static_cast<char>(0xc0 | (code >> 6));
                        out += static_cast<char>(0x80 | (code & 0x3f));
                    } else {
                        out += static_cast<char>(0xe0 | (code >> 12));
                        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
                        out += static_cast<char>(0x80 | (code & 0x3f));
                    }
                    continue;
                } else {
                    return fail("a string has an unknown escape");
                }
            } else if (static_cast<unsigned char>(c) < 0x20) {
                return fail("a string runs over the end of its line");
            }
            out += c;
        }
        if (!take('"')) return fail("a string is not closed");
        return true;
    }

    bool number(double& out)
    {
        space();
        const char* start = text.c_str() + at;
        // `end` is where the number stops, or null when there is none; 0.95 moves `at` on by 4.
        const char* end = read_decimal(start, out);
        if (!end) return fail("a number was expected");
        at += static_cast<std::size_t>(end - start);
        return std::isfinite(out) || fail("a number is not finite");
    }
};

std::string entry_name(std::size_t n)
{
    return "Exercises: entry " + std::to_string(n);
}

} // namespace

namespace {

// One field of an entry onto it; false with the reason in the reader.
bool read_entry_field(reader& r, const std::string& key, exercise& e, bool present[3])
{
    if (key == "title" || key == "task" || key == "target") {
        std::string value;
        if (!r.string(value)) return false;
        if (value.empty()) return r.fail("it is empty");
        // The places in `present` match `names` in read_entry. A field given twice keeps its last
        // value.
        const int k = key == "title" ? 0 : key == "task" ? 1 : 2;
        (k == 0 ? e.title : k == 1 ? e.task : e.target) = value;
        present[k] = true;
        return true;
    }
    if (key == "tolerance") {
        if (!r.number(e.tolerance)) return false;
        // picture_score goes no higher than 1, so a tolerance above it could not be reached, and 0
        // would pass any picture.
        return (e.tolerance > 0.0 && e.tolerance <= 1.0) || r.fail("it takes a score above 0 and at most 1");
    }
    return r.fail("there is no such field; an entry has title, task, target and tolerance");
}

// One entry, { "name": value, ... }, and its target read as a state text;
// false with `where` naming what is at fault.
bool read_entry(reader& r, const std::string& entry, exercise& e, std::string& where)
{
    where = entry;
    bool present[3] = {false, false, false};
    if (!r.take('{')) return r.fail("an entry must be an object, in { }");
    // An empty object skips the fields and is refused below for its missing title.
    if (!r.take('}')) {
        do {
            where = entry;
            std::string key;
            if (!r.string(key) || !r.take(':')) return r.fail("a field must be \"name\": value");
            where = entry + ", \"" + key + "\"";
            if (!read_entry_field(r, key, e, present)) return false;
        } while (r.take(','));
        where = entry;
        if (!r.take('}')) return r.fail("a field or the end of the entry, }, was expected");
    }
    const char* const names[3] = {"title", "task", "target"};
    for (int k = 0; k < 3; ++k) {
        where = entry + ", \"" + names[k] + "\"";
        if (!present[k]) return r.fail("it is missing");
    }
    std::string why;
    // Read once all fields are in, so their order is free; `where` still names the target. The
    // reason's last character is dropped because read_exercises adds a full stop.
    if (!read_state(e.target, e.state, why)) return r.fail(why.substr(0, why.size() - 1));
    return e.state.yours || r.fail("it must give the camera to find (camera=...)");
}

} // namespace

bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error)
{
    reader r{json, 0, ""};
    std::vector<exercise> read;
    std::string where = "Exercises";
    // Takes `where` and the reason as they stand when called, giving for example: Exercises: entry
    // 2, "tolerance": it takes a score above 0 and at most 1.
    const auto failed = [&]() {
        error = where + ": " + r.error + ".";
        return false;
    };
    if (!r.take('[')) {
        r.fail("the file must be a list of entries, in [ ]");
        return failed();
    }
    if (!r.take(']')) {
        // A comma must be followed by another entry, so one just before the ] is refused.
        do {
            // An entry that gives no tolerance keeps the default set here.
            exercise e{"", "", "", DEFAULT_TOLERANCE, start_state()};
            if (!read_entry(r, entry_name(read.size() + 1), e, where)) return failed();
            read.push_back(e);
        } while (r.take(','));
        where = entry_name(read.size() + 1);
        if (!r.take(']')) {
            r.fail("another entry or the end of the list, ], was expected");
            return failed();
        }
    }
    where = "Exercises";
    r.space();
    if (r.at != json.size()) {
        r.fail("there is more after the list");
        return failed();
    }
    if (read.empty()) {
        r.fail("the list is empty");
        return failed();
    }
    // Assigned only after every check, so a failure leaves the caller's list untouched.
    out = read;
    return true;
}

std::vector<exercise> shipped_exercises()
{
    std::vector<exercise> read;
    std::string error;
    // The built-in list must read without error; one that does not ends the program.
    if (!read_exercises(SHIPPED_EXERCISES, read, error)) {
        std::fprintf(stderr, "viewpoint_director: the shipped exercises: %s\n", error.c_str());
        std::abort();
    }
    return read;
}
