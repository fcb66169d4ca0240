#include "director/exercises/exercises.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "director/numbers/formatted.h"
#include "director/numbers/json_reader.h"
#include "director/camera/single_precision.h"
#include "director/routine/routine_text.h"
#include "director/state/state_fields.h"

namespace {

std::string entry_name(std::size_t n)
{
    return "Exercises: entry " + std::to_string(n);
}

bool blank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The fields a target may give, as its refusal names them: each group of
// which only one may be given by its name.
std::string target_fields()
{
    std::vector<std::string> names;
    for (const state_field& f : state_fields()) {
        const std::string name = f.one_of ? f.one_of : f.name;
        if (f.target != target_use::none && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

// The target's state text read over a blank state with the start's camera,
// whose projection a target need not give (nor the camera, for a routine to
// write: read_entry holds a shot to it); false with the reason.
bool read_target(json_reader& r, exercise& e)
{
    for (std::size_t from = 0; from <= e.target.size();) {
        const std::size_t end = std::min(e.target.find('&', from), e.target.size());
        const std::string name = e.target.substr(from, std::min(e.target.find('=', from), end) - from);
        if (!name.empty() && !target_field(name))
            return r.fail(quoted_text(name) + " is not for a target, which takes " + target_fields());
        from = end + 1;
    }
    e.state = director_state{};
    e.state.camera = start_camera();
    std::string why;
    if (!read_state(e.target, e.state, why)) return r.fail(why.substr(0, why.size() - 1));
    std::string problem = problem_of(e.state.camera).message;
    if (problem.empty()) return true;
    const std::string heading = "Cannot make a camera: ";
    if (problem.compare(0, heading.size(), heading) == 0) problem.erase(0, heading.size());
    return r.fail("it cannot make a picture: " + problem.substr(0, problem.size() - 1));
}

// A routine to write, whose target then gives the scene alone: a text that
// runs.
bool read_routine_field(json_reader& r, exercise& e)
{
    if (!r.string(e.routine)) return false;
    routine read;
    routine_error error;
    return read_routine(e.routine, read, error) || r.fail("it cannot run: " + error_line(error));
}

// The first control character of a text shown to the learner (C0's,
// U+007F, or C1's, U+0080 to U+009F: in UTF-8 0xC2 then 0x80 to 0x9F), as
// U+XXXX; empty when it holds none.
std::string control_character(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f) return formatted("U+%04X", c);
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return formatted("U+%04X", next);
    }
    return "";
}

const char* const STRING_FIELDS[] = {"title", "task", "target", "hint"};

std::string& string_field(exercise& e, int k)
{
    return k == 0 ? e.title : k == 1 ? e.task : k == 2 ? e.target : e.hint;
}

// One field of an entry onto it; false with the reason in the reader.
bool read_entry_field(json_reader& r, const std::string& key, exercise& e)
{
    for (int k = 0; k < 4; ++k) {
        if (key != STRING_FIELDS[k]) continue;
        std::string& value = string_field(e, k);
        if (!r.string(value)) return false;
        if (blank(value)) return r.fail(value.empty() ? "it is empty" : "it is blank");
        if (k == 2) return read_target(r, e);
        const std::string control = control_character(value);
        return control.empty() || r.fail("it holds a control character, " + control + ", which the program does not show");
    }
    if (key == "routine") return read_routine_field(r, e);
    if (key == "tolerance") {
        if (!r.number(e.tolerance)) return false;
        return (e.tolerance > 0.0 && e.tolerance < 1.0) || r.fail("it takes a score above 0 and below 1");
    }
    return r.fail("there is no such field; an entry has title, task, target, tolerance and hint");
}

// One entry, { "name": value, ... }; false with `where` naming what is at
// fault.
bool read_entry(json_reader& r, const std::string& entry, exercise& e, std::string& where)
{
    where = entry;
    std::set<std::string> given;
    if (!r.take('{')) return r.fail("an entry must be an object, in { }");
    if (!r.take('}')) {
        do {
            where = entry;
            std::string key;
            if (!r.string(key) || !r.take(':')) return r.fail("a field must be \"name\": value");
            where = entry + ", " + quoted_text(key);
            if (!given.insert(key).second) return r.fail("it is given twice");
            if (!read_entry_field(r, key, e)) return false;
        } while (r.take(','));
        where = entry;
        if (!r.take('}')) return r.fail("a field or the end of the entry, }, was expected");
    }
    for (int k = 0; k < 3; ++k) {
        where = entry + ", \"" + STRING_FIELDS[k] + "\"";
        if (!given.count(STRING_FIELDS[k])) return r.fail("it is missing");
    }
    // A routine to write needs no camera; a shot does.
    return e.state.yours || !e.routine.empty() || r.fail("it must give the camera to find (camera=...)");
}

// The entries of the list; false with `where` naming what is at fault.
bool read_entries(json_reader& r, std::vector<exercise>& read, std::string& where)
{
    if (!r.take('[')) return r.fail("the file must be a list of entries, in [ ]");
    if (r.take(']')) return r.fail("the list is empty");
    do {
        exercise e{"", "", "", "", DEFAULT_TOLERANCE, director_state{}, ""};
        if (!read_entry(r, entry_name(read.size() + 1), e, where)) return false;
        for (std::size_t k = 0; k < read.size(); ++k)
            if (read[k].title == e.title) {
                where = entry_name(read.size() + 1) + ", \"title\"";
                return r.fail("entry " + std::to_string(k + 1) + " has the same title");
            }
        read.push_back(e);
    } while (r.take(','));
    where = entry_name(read.size() + 1);
    if (!r.take(']')) return r.fail("another entry or the end of the list, ], was expected");
    where = "Exercises";
    return r.at_end() || r.fail("there is more after the list");
}

} // namespace

bool target_field(const std::string& name)
{
    const state_field* f = state_field_named(name);
    return f && f->target != target_use::none;
}

bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error)
{
    if (json.size() > MAX_EXERCISES_BYTES) {
        error = "Exercises: the file is " + std::to_string(json.size()) + " bytes, more than the 1 MB (" +
                std::to_string(MAX_EXERCISES_BYTES) + " bytes) a file may have.";
        return false;
    }
    const std::size_t fault = utf8_fault(json);
    if (fault < json.size()) {
        error = "Exercises: the file is not UTF-8 text: byte " + std::to_string(fault + 1) + " is not.";
        return false;
    }
    json_reader r(json);
    std::vector<exercise> read;
    std::string where = "Exercises";
    if (!read_entries(r, read, where)) {
        error = where + ": " + r.error + ".";
        return false;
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
