/*
 * Works out the answer to an exercise's question by tracing its point, and judges what was typed
 * against it. The typed text is split into words, and the kind of question decides whether they
 * are read as numbers, plane names or yes and no. The checks only build a verdict and its
 * sentence; answer_question alone prints and changes the model's progress. The answer is traced
 * afresh on each call, so nothing has to be prepared first.
 */
#include "director/pipeline/question.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "core/console.h"
#include "director/exercises/progress.h"
#include "director/exercises/question_frame.h"
#include "director/model/model.h"
#include "director/numbers/decimal.h"
#include "director/numbers/formatted.h"

namespace {

const char* const COORDINATES[4] = {"x", "y", "z", "w"};

// The numbers of the answer, in the order it is typed.
std::vector<double> answer_numbers_of(const exercise& e, const point_stages& p)
{
    // The order here must match COORDINATES, which names the numbers by index in the verdict.
    // Plane and drawn questions have no numbers: answer_text and check_answer turn them aside
    // before coming here.
    switch (e.ask) {
    case question_ask::eye:
        return {p.eye[0], p.eye[1], p.eye[2]};
    case question_ask::clip:
        return {p.clip[0], p.clip[1], p.clip[2], p.clip[3]};
    case question_ask::ndc:
        return {p.ndc[0], p.ndc[1], p.ndc[2]};
    case question_ask::window:
        return {p.window[0], p.window[1], p.window[2]};
    case question_ask::w:
        return {p.clip[3]};
    case question_ask::position:
        return {p.window[0], p.window[1]};
    default:
        return {};
    }
}

// The name of number k of the answer: w for clip w alone.
const char* coordinate(const exercise& e, std::size_t k)
{
    return e.ask == question_ask::w ? "w" : COORDINATES[k];
}

// Brackets go round two numbers or more: {1, 2.5} gives "(1, 2.5)", {3} gives "3".
std::string listed(const std::vector<double>& v)
{
    std::string text;
    for (std::size_t k = 0; k < v.size(); ++k) text += formatted("%s%.6g", k ? ", " : "", v[k]);
    return v.size() > 1 ? "(" + text + ")" : text;
}

// Each plane adds its own leading space, and a comma from the second on: "cut by the left plane (x
// < -w), the near plane (z < -w)".
std::string planes_text(const point_stages& p)
{
    std::string text;
    int n = 0;
    for (int k = 0; k < 6; ++k)
        if (p.cut[k]) text += formatted("%s the %s plane (%s)", n++ ? "," : "", CLIP_PLANE_NAMES[k], CLIP_PLANE_TESTS[k]);
    return n ? "cut by" + text : "cut by no plane: -w <= x, y, z <= w";
}

// The words typed, lower case, split at commas and spaces.
std::vector<std::string> words_of(const std::string& typed)
{
    // The last word is the one being built. A separator opens a new one only if the last has
    // letters, so "Near,  far" gives "near" and "far", and text of separators alone gives an empty
    // list.
    std::vector<std::string> words(1);
    for (const char c : typed) {
        // The cast to unsigned char is needed because tolower is undefined for negative values,
        // which a plain char above 127 may be.
        if (c != ',' && c != ' ') words.back() += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        else if (!words.back().empty()) words.emplace_back();
    }
    if (words.back().empty()) words.pop_back();
    return words;
}

// Refuses unreadable words first, then a wrong count, and only then compares number by number.
answer_check check_numbers(const exercise& e, const point_stages& p, const std::vector<std::string>& words)
{
    const std::vector<double> answer = answer_numbers_of(e, p);
    std::vector<double> typed;
    for (const std::string& w : words) {
        double v = 0.0;
        const char* end = read_decimal(w.c_str(), v);
        // The whole word must be read as a number, so "4x" is refused rather than taken as 4.
        if (!end || *end != '\0')
            return {false, "\"" + w + "\" is not a number: type numbers such as 40, -2.5 or 3e-2, apart by commas."};
        typed.push_back(v);
    }
    // This must come before the comparison, which indexes typed by the answer's length.
    if (typed.size() != answer.size())
        return {false, formatted("The answer, %s, takes %zu number%s, %s: %zu %s typed.", asked_name(e.ask).c_str(), answer.size(),
                                 answer.size() > 1 ? "s" : "", answer_form(e.ask).c_str(), typed.size(),
                                 typed.size() == 1 ? "was" : "were")};
    std::string off, right;
    int wrong = 0, near = 0;
    // A difference equal to the tolerance still counts as right. With answer (1, 2, 3), tolerance
    // 0.05 and 1, 2.1, 3 typed, off becomes "y by 0.1" and right becomes "x, z".
    for (std::size_t k = 0; k < answer.size(); ++k) {
        const double apart = std::fabs(typed[k] - answer[k]);
        if (apart <= e.tolerance) right += formatted("%s%s", near++ ? ", " : "", coordinate(e, k));
        else off += formatted("%s%s by %.4g", wrong++ ? ", " : "", coordinate(e, k), apart);
    }
    if (wrong == 0)
        return {true, formatted("Right: %s, %s, each within %g.", asked_name(e.ask).c_str(), listed(answer).c_str(),
                                e.tolerance)};
    if (near) right = "; " + right + (near > 1 ? " are" : " is") + " right";
    return {false, formatted("Not yet: %s %s off (each may be off by %g)%s.", off.c_str(), wrong > 1 ? "are" : "is",
                             e.tolerance, right.c_str())};
}

// The planes named must be exactly those that cut the point; their order is free, and a name typed
// twice counts once.
answer_check check_planes(const point_stages& p, const std::vector<std::string>& words)
{
    bool named[6] = {};
    bool none = false;
    for (const std::string& w : words) {
        int k = 0;
        while (k < 6 && w != CLIP_PLANE_NAMES[k]) ++k;
        // k == 6 means that no plane has this name, which leaves "none" as the one other word
        // accepted.
        if (k == 6 && w != "none")
            return {false, "\"" + w + "\" is not a plane: type left, right, bottom, top, near or far, or none."};
        if (k == 6) none = true;
        else named[k] = true;
    }
    int not_cutting = 0, missed = 0, named_count = 0;
    std::string wrong;
    for (int k = 0; k < 6; ++k) {
        named_count += named[k];
        if (named[k] && !p.cut[k]) wrong += formatted("%s the %s plane", not_cutting++ ? " nor" : "", CLIP_PLANE_NAMES[k]);
        missed += p.cut[k] && !named[k];
    }
    // Nothing typed, or "none" beside a plane, is no answer to judge. After this, "none" alone has
    // no plane named, so it is right just when no flag in cut is set.
    if (words.empty() || (none && named_count > 0))
        return {false, "Type the planes that cut it, or none."};
    if (not_cutting == 0 && missed == 0) return {true, "Right: " + planes_text(p) + "."};
    std::string said = "Not yet:";
    if (not_cutting) said += wrong + (not_cutting > 1 ? " cut" : " cuts") + " it";
    // Missed planes are given as a count, not by name, so the reply does not give the answer away.
    if (missed) said += formatted("%s %d plane%s you did not name cut%s it", not_cutting ? ";" : "", missed,
                                  missed > 1 ? "s" : "", missed > 1 ? "" : "s");
    return {false, said + "."};
}

// Takes exactly one word, and holds a point to be drawn when no plane cuts it; a point on a plane,
// such as x = w, is drawn.
answer_check check_drawn(const point_stages& p, const std::vector<std::string>& words)
{
    if (words.size() != 1 || (words[0] != "yes" && words[0] != "no"))
        return {false, "Type yes or no: is it drawn?"};
    const bool drawn = !outside(p);
    if ((words[0] == "yes") != drawn)
        return {false, "Not yet: a point is drawn when -w <= x, y, z <= w in its clip coordinates."};
    return {true, drawn ? "Right: it is drawn: -w <= x, y, z <= w." : "Right: it is not drawn: " + planes_text(p) + "."};
}

} // namespace

point_stages question_stages(const exercise& e)
{
    // The viewport starts at 0, 0, so window answers are counted from the exercise's own corner,
    // wherever its picture stands.
    return trace_point(question_frame(e), e.point, {0, 0, e.viewport[0], e.viewport[1]});
}

std::string answer_text(const exercise& e)
{
    const point_stages p = question_stages(e);
    if (e.ask == question_ask::plane) return planes_text(p);
    if (e.ask == question_ask::drawn) return outside(p) ? "not drawn: " + planes_text(p) : "drawn";
    return asked_name(e.ask) + " " + listed(answer_numbers_of(e, p));
}

answer_check check_answer(const exercise& e, const std::string& typed)
{
    const point_stages p = question_stages(e);
    const std::vector<std::string> words = words_of(typed);
    if (e.ask == question_ask::plane) return check_planes(p, words);
    if (e.ask == question_ask::drawn) return check_drawn(p, words);
    return check_numbers(e, p, words);
}

answer_check answer_question(const std::string& typed)
{
    // current indexes list, progress and records alike, so it must be valid in all three.
    const exercise& e = model.exercises.list[model.exercises.current];
    const answer_check check = check_answer(e, typed);
    exercise_progress& progress = model.exercises.progress[model.exercises.current];
    // Every answer counts as a try, even one that could not be read.
    ++progress.tries;
    progress.answer = typed;
    print_line("%s", check.said.c_str());
    // Only the first right answer gets in here, so a later one does not overwrite first_solved.
    // Once the answer has been shown, a right one is still said to be right but solves nothing.
    if (check.right && !progress.shown && !progress.solved) {
        print_line("Solved: exercise %d, %s.", model.exercises.current + 1, e.title.c_str());
        progress.solved = true;
        model.exercises.records[model.exercises.current].first_solved = time_now();
        ++model.exercises.keeping.version;
    }
    return check;
}
