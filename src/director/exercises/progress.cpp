/*
 * Turns the model's exercise progress into JSON and back, and carries it across a change of the
 * exercise list. Writing joins the list's exercises, whose progress and records share their index,
 * to the entries kept in others. Reading parses the whole text into local entries before it
 * touches the model; then every entry goes into others, and take_progress_back moves those whose
 * keys match into the list's places. For a change of list, put_progress_aside must run while the
 * old list is still there, and take_progress_back once the new one is.
 */
#include "director/exercises/progress.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "director/exercises/exercises.h"
#include "director/model/model.h"
#include "director/numbers/formatted.h"
#include "director/numbers/json_reader.h"
#include "director/state/state_text.h"

namespace {

// Written by progress_json and demanded by whole_file, so raising it makes the reader refuse files
// already saved.
const int FORM = 1;
const int DEEPEST = 32; // arrays and objects within each other, in a field passed over

// Bytes from 0x80 up pass unchanged, so UTF-8 stays as it is. The casts matter where char is
// signed: a byte such as 0xC3 would be negative there and be taken for a control character.
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(c));
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string score_text(double score)
{
    // A negative score means none yet. The test is negated so that NaN, which compares false with
    // everything, is written as null too.
    if (!(score >= 0.0)) return "null";
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", score);
    return text;
}

// The number goes in unquoted, so it must be digits already; an empty one leaves the field out, as
// for entries outside the list.
std::string entry_json(const std::string& number, const std::string& title, const std::string& key, bool solved,
                       bool shown, const exercise_record& r)
{
    return "    {" + (number.empty() ? "" : "\"number\": " + number + ", ") + "\"title\": " + quoted(title) +
           ", \"key\": " + quoted(key) + ", \"solved\": " + (solved ? "true" : "false") +
           ", \"answer_shown\": " + (shown ? "true" : "false") + ", \"best_score\": " + score_text(r.best_score) +
           ", \"camera\": " + quoted(r.camera) +
           ", \"first_solved\": " + (r.first_solved.empty() ? "null" : quoted(r.first_solved)) + "}";
}

// JSON's words true, false and null, after white space.
bool word(json_reader& r, const char* w)
{
    if (!r.take(w[0])) return false;
    const std::size_t n = std::strlen(w + 1);
    // The first letter is already taken here. On a mismatch the reader steps back to it, so that
    // the caller can try another word or another kind of value at the same spot.
    if (r.text.compare(r.at, n, w + 1) != 0) {
        --r.at;
        return false;
    }
    r.at += n;
    return true;
}

bool boolean(json_reader& r, bool& out)
{
    if (word(r, "true")) out = true;
    else if (word(r, "false")) out = false;
    else return r.fail("true or false was expected");
    return true;
}

// A value of any kind, passed over.
bool skip_value(json_reader& r, int depth = 0)
{
    // The input sets how deep this recursion goes, so the limit keeps a long run of brackets from
    // exhausting the stack. A number inside 32 brackets has depth 32 and passes; inside 33 it
    // fails.
    if (depth > DEEPEST) return r.fail("values nest too deep");
    std::string text;
    double number;
    if (word(r, "true") || word(r, "false") || word(r, "null")) return true;
    if (r.take('[')) {
        if (r.take(']')) return true;
        do {
            if (!skip_value(r, depth + 1)) return false;
        } while (r.take(','));
        return r.take(']') || r.fail("a list's ] was expected");
    }
    if (r.take('{')) {
        if (r.take('}')) return true;
        do {
            if (!r.string(text) || !r.take(':') || !skip_value(r, depth + 1)) return r.fail("a field was expected");
        } while (r.take(','));
        return r.take('}') || r.fail("an object's } was expected");
    }
    // The quote is taken only to see that a string begins; it is given back because the string
    // reader needs it.
    if (r.take('"')) {
        --r.at;
        return r.string(text);
    }
    return r.number(number);
}

// Clearing first makes null come out as an empty string, which entry_json writes as null again.
bool string_or_null(json_reader& r, std::string& out)
{
    out.clear();
    return word(r, "null") || r.string(out);
}

// The has_ flags tell a field that is absent from one that is there and false.
struct read_entry {
    std::string key, title;
    bool solved = false, shown = false, has_key = false, has_solved = false, has_shown = false;
    exercise_record record;
};

// Names not known here go to skip_value, among them the number that entry_json writes: an entry is
// matched by its key, not by its place in the file.
bool entry_field(json_reader& r, const std::string& name, read_entry& e)
{
    if (name == "key") {
        e.has_key = true;
        return r.string(e.key);
    }
    if (name == "solved") {
        e.has_solved = true;
        return boolean(r, e.solved);
    }
    if (name == "answer_shown") {
        e.has_shown = true;
        return boolean(r, e.shown);
    }
    if (name == "title") return r.string(e.title);
    if (name == "camera") return r.string(e.record.camera);
    if (name == "first_solved") return string_or_null(r, e.record.first_solved);
    if (name == "best_score") {
        // A null leaves the record's score as it was, so a fresh entry keeps its default.
        if (word(r, "null")) return true;
        return r.number(e.record.best_score) &&
               ((e.record.best_score >= 0.0 && e.record.best_score <= 1.0) || r.fail("a best score is from 0 to 1"));
    }
    return skip_value(r);
}

bool entry(json_reader& r, read_entry& e)
{
    if (!r.take('{')) return r.fail("an entry must be an object, in { }");
    // An empty object skips the loop and is then refused below for its missing fields.
    if (!r.take('}')) {
        do {
            std::string name;
            if (!r.string(name) || !r.take(':')) return r.fail("a field must be \"name\": value");
            if (!entry_field(r, name, e)) return false;
        } while (r.take(','));
        if (!r.take('}')) return r.fail("an entry's } was expected");
    }
    if (!e.has_key || !e.has_solved || !e.has_shown) return r.fail("an entry needs its key, solved and answer_shown");
    return true;
}

// The form and the list may come in either order. On failure the entries read so far stay in the
// vector, so the caller must drop them.
bool whole_file(json_reader& r, std::vector<read_entry>& entries)
{
    bool has_form = false, has_list = false;
    if (!r.take('{')) return r.fail("it is not a JSON object");
    if (!r.take('}')) {
        do {
            std::string name;
            if (!r.string(name) || !r.take(':')) return r.fail("a field must be \"name\": value");
            if (name == "form") {
                double form;
                if (!r.number(form)) return false;
                // Compared as a double, so 1.0 passes as well as 1, while 1.5 is refused rather
                // than cut down to 1.
                if (form != FORM) return r.fail("its form is not 1");
                has_form = true;
            } else if (name == "exercises") {
                has_list = true;
                if (!r.take('[')) return r.fail("\"exercises\" must be a list");
                if (!r.take(']')) {
                    do {
                        entries.emplace_back();
                        if (!entry(r, entries.back())) return false;
                    } while (r.take(','));
                    if (!r.take(']')) return r.fail("the list's ] was expected");
                }
            } else if (!skip_value(r)) {
                return false;
            }
        } while (r.take(','));
        if (!r.take('}')) return r.fail("the file's } was expected");
    }
    if (!has_form || !has_list) return r.fail("it has no \"form\": 1 and \"exercises\"");
    return r.at_end() || r.fail("there is more after its }");
}

// Called once the model holds the new progress; a read that fails returns earlier and leaves the
// version alone.
void changed()
{
    ++model.exercises.keeping.version;
}

} // namespace

// Saved entries are found again by this text alone. A change to the order of the parts, to the
// number format or to the hash would cut every saved entry off from its exercise.
std::string exercise_key(const exercise& e)
{
    std::uint64_t hash = 14695981039346656037ull;
    std::vector<std::string> parts{e.title, e.task, e.target};
    // A question's point and what it asks too.
    if (e.ask != question_ask::none)
        parts.push_back(formatted("%.17g,%.17g,%.17g,%d", e.point.x, e.point.y, e.point.z, static_cast<int>(e.ask)));
    // The zero byte after each part keeps the boundaries in the hash: title "ab" with task "c"
    // differs from "a" with "bc". The multiplication is meant to wrap at 64 bits.
    for (const std::string& part : parts)
        for (const char c : part + '\0') hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    // Sixteen digits, padded with leading zeros, and the terminator.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::string camera_text()
{
    const std::string state = write_state();
    std::string out;
    for (std::size_t from = 0; from < state.size();) {
        // The last field has no & after it; the minimum turns "not found" into the end of the
        // text, and from then passes the size and ends the loop.
        const std::size_t end = std::min(state.find('&', from), state.size());
        const std::string field = state.substr(from, end - from), name = field.substr(0, field.find('='));
        if (name == "camera" || name == "perspective" || name == "frustum" || name == "ortho" ||
            name == "routine_text")
            out += (out.empty() ? "" : "&") + field;
        from = end + 1;
    }
    return out;
}

// The civil date of the day so many days from 1970-01-01, in the proleptic
// Gregorian calendar, by eras of 400 years (146097 days) that begin in March.
std::string time_now()
{
    const long long seconds = static_cast<long long>(std::time(nullptr));
    // Rounds down for times before 1970 as well: at -1 second the day is -1 and of_day is 86399,
    // where plain division would give day 0 and a negative time.
    const long long days = (seconds >= 0 ? seconds : seconds - 86399) / 86400, of_day = seconds - days * 86400;
    // Counts from 0000-03-01, which lies 719468 days before 1970-01-01. With the year starting in
    // March, a leap day comes last and shifts no other month. For day 0, era is 4 and day_of_era
    // 135080.
    const long long z = days + 719468, era = (z >= 0 ? z : z - 146096) / 146097;
    const long long day_of_era = z - era * 146097;
    // Takes out the leap days before dividing by 365: (135080 - 92 + 3 - 0) / 365 gives year 369
    // of the era, and day_of_year below becomes 306.
    const long long year_of_era = (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
    const long long day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
    // Months from March run in a pattern of 153 days to five months. Day 306 gives shifted_month
    // 10 and day 1, hence January.
    const long long shifted_month = (5 * day_of_year + 2) / 153, day = day_of_year - (153 * shifted_month + 2) / 5 + 1;
    const long long month = shifted_month < 10 ? shifted_month + 3 : shifted_month - 9;
    // January and February belong to the year that began the March before, so they add one: 369 +
    // 1600 + 1 = 1970.
    const long long year = year_of_era + era * 400 + (month <= 2 ? 1 : 0);
    char text[96];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day, of_day / 3600,
                  of_day / 60 % 60, of_day % 60);
    return text;
}

// Progress and records are indexed without a check, so both must be as long as the list.
std::string progress_json()
{
    const exercise_state& x = model.exercises;
    int solved = 0;
    std::string entries;
    for (std::size_t n = 0; n < x.list.size(); ++n) {
        // Only the list's own exercises count as solved in the total; the others are written
        // without being counted.
        solved += x.progress[n].solved ? 1 : 0;
        entries += (entries.empty() ? "" : ",\n") + entry_json(std::to_string(n + 1), x.list[n].title,
                                                               exercise_key(x.list[n]), x.progress[n].solved,
                                                               x.progress[n].shown, x.records[n]);
    }
    for (const kept_progress& k : x.others)
        entries += (entries.empty() ? "" : ",\n") + entry_json("", k.title, k.key, k.solved, k.answer_shown, k.record);
    return "{\"form\": " + std::to_string(FORM) + ", \"program\": \"viewpoint_director\", \"solved\": " +
           std::to_string(solved) + ",\n  \"exercises\": [\n" + entries + "\n  ]}\n";
}

// The text replaces the progress held before, the others' included; nothing is merged.
bool read_progress(const std::string& json, std::string& error)
{
    if (json.size() > MAX_EXERCISES_BYTES) {
        error = "it is more than 1 MB";
        return false;
    }
    if (utf8_fault(json) < json.size()) {
        error = "it is not UTF-8 text";
        return false;
    }
    json_reader r(json);
    std::vector<read_entry> entries;
    if (!whole_file(r, entries)) {
        error = r.error;
        return false;
    }
    // From here on nothing can refuse the text, so the model is never left with half of it.
    exercise_state& x = model.exercises;
    x.others.clear();
    x.progress.assign(x.list.size(), exercise_progress{});
    x.records.assign(x.list.size(), exercise_record{});
    // Where a key occurs twice, the list's exercise gets the first entry, and the second stays in
    // others unless another exercise has the same key.
    for (const read_entry& e : entries) x.others.push_back({e.key, e.title, e.solved, e.shown, e.record});
    take_progress_back();
    changed();
    return true;
}

void forget_progress()
{
    exercise_state& x = model.exercises;
    x.others.clear();
    x.progress.assign(x.list.size(), exercise_progress{});
    x.records.assign(x.list.size(), exercise_record{});
    changed();
}

// Copies without clearing the list's own progress, so it is to be called once per change: a second
// call would add the same entries again.
void put_progress_aside()
{
    exercise_state& x = model.exercises;
    for (std::size_t n = 0; n < x.list.size() && n < x.progress.size(); ++n) {
        const exercise_progress& p = x.progress[n];
        const exercise_record& r = x.records[n];
        // An exercise never solved, shown or scored has nothing to keep and would only fill the
        // file.
        if (!p.solved && !p.shown && r.best_score < 0.0) continue;
        x.others.push_back({exercise_key(x.list[n]), x.list[n].title, p.solved, p.shown, r});
    }
}

// Starts every exercise of the present list afresh, then fills in those whose key is found in
// others.
void take_progress_back()
{
    exercise_state& x = model.exercises;
    x.progress.assign(x.list.size(), exercise_progress{});
    x.records.assign(x.list.size(), exercise_record{});
    for (std::size_t n = 0; n < x.list.size(); ++n) {
        const std::string key = exercise_key(x.list[n]);
        for (std::size_t k = 0; k < x.others.size(); ++k) {
            if (x.others[k].key != key) continue;
            x.progress[n].solved = x.others[k].solved;
            x.progress[n].shown = x.others[k].answer_shown;
            x.records[n] = x.others[k].record;
            // An entry lives either in the list's arrays or in others, so that progress_json
            // writes it once. The break must follow, since erasing moves the later entries down.
            x.others.erase(x.others.begin() + static_cast<long>(k));
            break;
        }
    }
}
