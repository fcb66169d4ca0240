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

bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error)
{
    reader r{json, 0, ""};
    std::vector<exercise> read;
    const auto failed = [&](const std::string& where) {
        error = where + ": " + r.error + ".";
        return false;
    };
    if (!r.take('[')) {
        r.fail("the file must be a list of entries, in [ ]");
        return failed("Exercises");
    }
    if (!r.take(']')) {
        do {
            const std::string entry = entry_name(read.size() + 1);
            exercise e{"", "", "", DEFAULT_TOLERANCE, start_state()};
            bool has_title = false, has_task = false, has_target = false;
            if (!r.take('{')) {
                r.fail("an entry must be an object, in { }");
                return failed(entry);
            }
            if (!r.take('}')) {
                do {
                    std::string key;
                    if (!r.string(key) || !r.take(':')) {
                        r.fail("a field must be \"name\": value");
                        return failed(entry);
                    }
                    const std::string field = entry + ", \"" + key + "\"";
                    if (key == "title" || key == "task" || key == "target") {
                        std::string value;
                        if (!r.string(value)) return failed(field);
                        if (value.empty()) {
                            r.fail("it is empty");
                            return failed(field);
                        }
                        (key == "title" ? e.title : key == "task" ? e.task : e.target) = value;
                        (key == "title" ? has_title : key == "task" ? has_task : has_target) = true;
                    } else if (key == "tolerance") {
                        if (!r.number(e.tolerance)) return failed(field);
                        if (!(e.tolerance > 0.0 && e.tolerance <= 1.0)) {
                            r.fail("it takes a score above 0 and at most 1");
                            return failed(field);
                        }
                    } else {
                        r.fail("there is no such field; an entry has title, task, target and tolerance");
                        return failed(field);
                    }
                } while (r.take(','));
                if (!r.take('}')) {
                    r.fail("a field or the end of the entry, }, was expected");
                    return failed(entry);
                }
            }
            for (const auto& [name, present] : {std::pair<const char*, bool>{"title", has_title},
                                                {"task", has_task},
                                                {"target", has_target}}) {
                if (present) continue;
                r.fail("it is missing");
                return failed(entry + ", \"" + name + "\"");
            }
            std::string why;
            if (!read_state(e.target, e.state, why)) {
                r.fail(why.substr(0, why.size() - 1));
                return failed(entry + ", \"target\"");
            }
            if (!e.state.yours) {
                r.fail("it must give the camera to find (camera=...)");
                return failed(entry + ", \"target\"");
            }
            read.push_back(e);
        } while (r.take(','));
        if (!r.take(']')) {
            r.fail("another entry or the end of the list, ], was expected");
            return failed(entry_name(read.size() + 1));
        }
    }
    r.space();
    if (r.at != json.size()) {
        r.fail("there is more after the list");
        return failed("Exercises");
    }
    if (read.empty()) {
        r.fail("the list is empty");
        return failed("Exercises");
    }
    out = read;
    return true;
}

std::vector<exercise> shipped_exercises()
{
    std::vector<exercise> read;
    std::string error;
    if (!read_exercises(SHIPPED_EXERCISES, read, error)) {
        std::fprintf(stderr, "viewpoint_director: the shipped exercises: %s\n", error.c_str());
        std::abort();
    }
    return read;
}
