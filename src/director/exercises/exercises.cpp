/*
 * Turns the JSON text of an exercises file into a list of exercises, all of it or nothing. The
 * text's size and encoding are checked first, then one reader walks it from list to entry to
 * field. The reader carries the reason of a failure while `where` carries the place, and
 * read_exercises joins the two into one line. Fields may come in any order, so the rules that
 * depend on the kind of entry wait until its closing brace: which fields belong, what the
 * tolerance means, and how the target or camera text reads. The list shipped with the program goes
 * through the same checks.
 */
#include "director/exercises/exercises.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "director/numbers/formatted.h"
#include "director/numbers/json_reader.h"
#include "director/exercises/question_frame.h"
#include "director/exercises/shot_score.h"
#include "director/camera/single_precision.h"
#include "director/routine/routine_text.h"
#include "director/state/state_fields.h"

namespace {

std::string entry_name(std::size_t n)
{
    return "Exercises: entry " + std::to_string(n);
}

// An empty text counts as blank too, since the search finds nothing in it.
bool blank(const std::string& s)
{
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

// The fields a target may give, as its refusal names them: each group of
// which only one may be given by its name.
std::string target_fields()
{
    // Fields sharing a one_of name are alternatives, so the group's name goes in once, however
    // many of its fields a target may use.
    std::vector<std::string> names;
    for (const state_field& f : state_fields()) {
        const std::string name = f.one_of ? f.one_of : f.name;
        if (f.target != target_use::none && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    }
    std::string out;
    // Three names a, b and c come out as "a, b and c"; a single name stands alone.
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? " and " : ", ") + names[i];
    return out;
}

// The target's state text read over a blank state with the start's camera,
// whose projection a target need not give (nor the camera, for a routine to
// write); false with the reason. A question's camera is read the same way,
// `what` naming it.
bool read_target(json_reader& r, exercise& e, const char* what)
{
    // Names are checked before the text is read, so a field that is known but not allowed here
    // gets its own refusal. In "a=1&b=2" the first pass takes "a" and moves to 4, the second takes
    // "b" and moves to 8, past the size of 7, which ends the loop. A piece without '=' is a name
    // as a whole, and empty pieces are passed over.
    for (std::size_t from = 0; from <= e.target.size();) {
        const std::size_t end = std::min(e.target.find('&', from), e.target.size());
        const std::string name = e.target.substr(from, std::min(e.target.find('=', from), end) - from);
        if (!name.empty() && !target_field(name))
            return r.fail(quoted_text(name) + " is not for " + what + ", which takes " + target_fields());
        from = end + 1;
    }
    e.state = director_state{};
    e.state.camera = start_camera();
    std::string why;
    // The message loses its last character because read_exercises puts a full stop at the end of
    // the whole line.
    if (!read_state(e.target, e.state, why)) return r.fail(why.substr(0, why.size() - 1));
    if (!e.state.yours && e.routine.empty())
        return r.fail(std::string("it must give the camera ") + (e.ask == question_ask::none ? "to find" : "to ask of") +
                      " (camera=...)");
    std::string problem = problem_of(e.state.camera).message;
    if (problem.empty()) return true;
    // The heading is cut off so that the reason reads on after "it cannot make a picture"; a
    // message without it is kept whole.
    const std::string heading = "Cannot make a camera: ";
    if (problem.compare(0, heading.size(), heading) == 0) problem.erase(0, heading.size());
    return r.fail("it cannot make a picture: " + problem.substr(0, problem.size() - 1));
}

// A routine to write, whose target then gives the scene alone: a text that
// runs.
bool read_routine_field(json_reader& r, exercise& e)
{
    if (!r.string(e.routine)) return false;
    // The routine read here is only a trial and is dropped; the entry keeps the text, which has to
    // be read again wherever the routine is used.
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
        // At the last byte `next` is 0, so a 0xC2 there matches nothing. After 0xC2 the second
        // byte equals the code point, so the bytes 0xC2 0x85 are reported as U+0085.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        if (c < 0x20 || c == 0x7f) return formatted("U+%04X", c);
        if (c == 0xC2 && next >= 0x80 && next <= 0x9F) return formatted("U+%04X", next);
    }
    return "";
}

// The order is tied to string_field and to the index tests in read_entry_field. A question's
// "camera" (4) is stored in the same member as a "target" (2); check_entry refuses whichever does
// not suit the kind, so one never stands in for the other.
const char* const STRING_FIELDS[] = {"title", "task", "target", "hint", "camera"};

std::string& string_field(exercise& e, int k)
{
    return k == 0 ? e.title : k == 1 ? e.task : k == 2 || k == 4 ? e.target : e.hint;
}

// The order must follow question_ask: read_ask turns index k into the value k + 1, so "eye"
// becomes 1 and "drawn" 8. A new name also needs the loop's count and the refusal's text changed.
const char* const ASKS[] = {"eye", "clip", "ndc", "window", "w", "position", "plane", "drawn"};

// A JSON list of `n` numbers, [a, b, ...].
bool read_numbers(json_reader& r, int n, double* out, const std::string& takes)
{
    // The first failure stops the reading, and a list too long fails at the closing bracket. `out`
    // may be partly filled by then, so callers pass a local array and use it only on success.
    bool read = r.take('[');
    for (int i = 0; i < n && read; ++i) read = (i == 0 || r.take(',')) && r.number(out[i]);
    if (read && r.take(']')) return true;
    r.error.clear(); // what is wrong is the list, not its number
    return r.fail("it takes " + takes);
}

bool read_ask(json_reader& r, exercise& e)
{
    std::string name;
    if (!r.string(name)) return false;
    for (int k = 0; k < 8; ++k)
        if (name == ASKS[k]) {
            e.ask = static_cast<question_ask>(k + 1);
            return true;
        }
    return r.fail("it takes one of eye, clip, ndc, window, w, position, plane and drawn, not \"" + name + "\"");
}

// One field of an entry onto it; false with the reason in the reader. The
// target and a question's camera are read once the entry's kind is known.
bool read_entry_field(json_reader& r, const std::string& key, exercise& e)
{
    for (int k = 0; k < 5; ++k) {
        if (key != STRING_FIELDS[k]) continue;
        std::string& value = string_field(e, k);
        if (!r.string(value)) return false;
        if (blank(value)) return r.fail(value.empty() ? "it is empty" : "it is blank");
        // These two are state texts, which read_target examines later; the control character check
        // is for the texts shown to the learner.
        if (k == 2 || k == 4) return true;
        const std::string control = control_character(value);
        return control.empty() || r.fail("it holds a control character, " + control + ", which the program does not show");
    }
    if (key == "routine") return read_routine_field(r, e);
    // Its range is checked in check_entry, because the number is a score for a shot but a distance
    // for a question.
    if (key == "tolerance") return r.number(e.tolerance);
    if (key == "aspect") {
        if (!r.number(e.aspect)) return false;
        return (e.aspect >= MIN_ASPECT && e.aspect <= MAX_ASPECT) ||
               r.fail("it takes a picture's width over its height, from 0.25 to 4");
    }
    if (key == "point") {
        double p[3];
        if (!read_numbers(r, 3, p, "3 numbers, [x, y, z], a point in the world")) return false;
        e.point = {p[0], p[1], p[2]};
        return true;
    }
    if (key == "viewport") {
        double v[2];
        const std::string takes = "2 whole numbers of pixels from 1 to 4096, [width, height]";
        if (!read_numbers(r, 2, v, takes)) return false;
        for (int i = 0; i < 2; ++i) {
            // The range is tested before the cast to int, which is undefined for a double too
            // large for it. A height of at least 1 also keeps check_entry's division for the
            // aspect from dividing by zero.
            if (v[i] != std::floor(v[i]) || v[i] < 1 || v[i] > MAX_VIEWPORT) return r.fail("it takes " + takes);
            e.viewport[i] = static_cast<int>(v[i]);
        }
        return true;
    }
    if (key == "ask") return read_ask(r, e);
    return r.fail("there is no such field; an entry has title, task, target, aspect, tolerance and hint, a question "
                  "title, task, camera, point, ask, viewport, tolerance and hint");
}

// Whether the question's answer can be computed: every stage finite, and a
// divide by clip w where the answer needs one.
bool answer_computable(json_reader& r, const exercise& e)
{
    // The matrices are stored column by column, so m[12 + row] is the translation, added whole
    // because the point's own w is 1. The camera and the aspect must be settled before this runs.
    const matrix m = matrix_product(projection_matrix(e.state.camera, e.aspect), look_at_matrix(e.state.camera));
    double clip[4];
    for (int row = 0; row < 4; ++row)
        clip[row] = m[row] * e.point.x + m[4 + row] * e.point.y + m[8 + row] * e.point.z + m[12 + row];
    for (double c : clip)
        if (!std::isfinite(c)) return r.fail("its answer cannot be computed: the point's clip coordinates are not finite");
    // The other questions are answered without the divide, so a clip w of 0 does not refuse them.
    const bool divided = e.ask == question_ask::ndc || e.ask == question_ask::window || e.ask == question_ask::position;
    if (divided && clip[3] == 0.0)
        return r.fail("its answer cannot be computed: the point lies in the eye's plane, where clip w is 0 and "
                      "there is no divide by it");
    // A w that is tiny but not 0 passes the test above, yet the quotient can still overflow to
    // infinity.
    for (int i = 0; i < 3 && divided; ++i)
        if (!std::isfinite(clip[i] / clip[3]))
            return r.fail("its answer cannot be computed: the divide by clip w is not finite");
    return true;
}

// What an entry of its kind must give and may not, its tolerance, and its
// target or camera; false with `where` naming what is at fault.
bool check_entry(json_reader& r, const std::string& entry, const std::set<std::string>& given, exercise& e,
                 std::string& where)
{
    const bool question = e.ask != question_ask::none;
    // An empty string fills a place with nothing to refuse. It never matches, as read_entry_field
    // has already turned down an empty key.
    const char* const refused[] = {question ? "target" : "camera", question ? "aspect" : "point",
                                   question ? "" : "viewport"};
    for (const char* field : refused) {
        where = entry + ", \"" + field + "\"";
        if (given.count(field))
            return r.fail(question ? "a question takes no target nor aspect: it asks of its camera, at its viewport's "
                                     "aspect"
                                   : "only a question, an entry with \"ask\", takes it");
    }
    // A routine exercise needs its "target" as well, for the scene. Here the empty strings are
    // skipped by the test of *field.
    const char* const needed[] = {"title", "task", question ? "camera" : "target", question ? "point" : "",
                                  question ? "ask" : ""};
    for (const char* field : needed) {
        where = entry + ", \"" + field + "\"";
        if (*field && !given.count(field)) return r.fail("it is missing");
    }
    where = entry + ", \"tolerance\"";
    // A question of numbers must state its tolerance, other questions may not, and a shot may
    // leave it out and keep DEFAULT_TOLERANCE.
    const bool numbers = answer_numbers(e.ask) > 0;
    if (question && !numbers && given.count("tolerance"))
        return r.fail("a question of planes or of yes and no takes no tolerance");
    if (numbers && !given.count("tolerance"))
        return r.fail("it is missing: a question of numbers says how far each may be off");
    // Both ends are excluded. Written as a negated range, the test would refuse a NaN too.
    if (given.count("tolerance") && !(e.tolerance > 0.0 && e.tolerance < 1.0))
        return r.fail(question ? "it takes how far each number may be off, above 0 and below 1"
                               : "it takes a score above 0 and below 1");
    // The cast keeps the fraction: 400 by 300 gives 1.333, where whole numbers would give 1. It
    // has to come before answer_computable, which builds the projection from this aspect.
    if (question) e.aspect = static_cast<double>(e.viewport[0]) / e.viewport[1];
    where = entry + ", \"" + (question ? "camera" : "target") + "\"";
    if (!read_target(r, e, question ? "a question's camera" : "a target")) return false;
    where = entry + ", \"point\"";
    // This comes after read_target, which fills in the camera used for the computation.
    return !question || answer_computable(r, e);
}

// One entry, { "name": value, ... }; false with `where` naming what is at
// fault.
bool read_entry(json_reader& r, const std::string& entry, exercise& e, std::string& where)
{
    where = entry;
    std::set<std::string> given;
    if (!r.take('{')) return r.fail("an entry must be an object, in { }");
    // An empty object goes straight to check_entry, which reports its title as missing. A comma
    // before the closing brace is refused, because the loop then expects another name.
    if (!r.take('}')) {
        do {
            where = entry;
            std::string key;
            if (!r.string(key) || !r.take(':')) return r.fail("a field must be \"name\": value");
            where = entry + ", " + quoted_text(key);
            // Recorded before its value is read, so a repeated field is refused rather than
            // replacing the first. check_entry uses the same set to tell a field given from one
            // left at its default.
            if (!given.insert(key).second) return r.fail("it is given twice");
            if (!read_entry_field(r, key, e)) return false;
        } while (r.take(','));
        where = entry;
        if (!r.take('}')) return r.fail("a field or the end of the entry, }, was expected");
    }
    return check_entry(r, entry, given, e, where);
}

// The entries of the list; false with `where` naming what is at fault.
bool read_entries(json_reader& r, std::vector<exercise>& read, std::string& where)
{
    if (!r.take('[')) return r.fail("the file must be a list of entries, in [ ]");
    if (r.take(']')) return r.fail("the list is empty");
    do {
        // The values go by position, so they must follow the order of the members in exercise.
        // Each entry starts afresh and takes nothing from the one before.
        exercise e{"", "", "", "", DEFAULT_TOLERANCE, director_state{}, ""};
        if (!read_entry(r, entry_name(read.size() + 1), e, where)) return false;
        // Titles are compared exactly, against the entries already accepted. If the third repeats
        // the first, `where` names entry 3 and the reason names entry 1.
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
    // A name the state text does not know gives null here, and so counts as not allowed.
    return f && f->target != target_use::none;
}

bool read_exercises(const std::string& json, std::vector<exercise>& out, std::string& error)
{
    // A file of exactly MAX_EXERCISES_BYTES is still accepted.
    if (json.size() > MAX_EXERCISES_BYTES) {
        error = "Exercises: the file is " + std::to_string(json.size()) + " bytes, more than the 1 MB (" +
                std::to_string(MAX_EXERCISES_BYTES) + " bytes) a file may have.";
        return false;
    }
    // An offset below the size marks the first bad byte, reported counting from 1.
    // control_character relies on this having passed, since it reads byte pairs as UTF-8.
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
    // Assigned only once the whole list has passed, so after a failure the caller's list is as it
    // was.
    out = read;
    return true;
}

std::vector<exercise> shipped_exercises()
{
    std::vector<exercise> read;
    std::string error;
    // A fault in the built-in text ends the program with the reason on stderr, so callers never
    // get an empty or partial list.
    if (!read_exercises(SHIPPED_EXERCISES, read, error)) {
        std::fprintf(stderr, "viewpoint_director: the shipped exercises: %s\n", error.c_str());
        std::abort();
    }
    return read;
}
