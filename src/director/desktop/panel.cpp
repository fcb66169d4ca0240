#include <GL/glut.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "director/platform/platform.h"
#include "director/frame/frame.h"
#include "director/model/frame_values.h"
#include "director/model/layout.h"
#include "director/model/model.h"
#include "director/overview/overview_scene.h"
#include "director/model/palette.h"
#include "director/panel/panel_text.h"
#include "director/camera/your_camera.h"
#include "director/capture/capture.h"
#include "director/camera/single_precision.h"
#include "director/numbers/gl_out.h"

namespace {

const int PADDING = 6;
const char* const INDENT = "      ";

struct text_style {
    void* font;
    int line; // pixels from one baseline to the next
};

// Where a line may break: after a space, which goes, or after & or , which
// stay (a state text is one word of fields). The rest of the line begins at
// `next`.
struct line_break {
    std::size_t end, next;
};

std::vector<line_break> breaks_in(const std::string& text)
{
    std::vector<line_break> out;
    for (std::size_t i = 1; i < text.size(); ++i) {
        if (text[i] == ' ' && text[i - 1] != ' ') {
            const std::size_t next = text.find_first_not_of(' ', i);
            if (next != std::string::npos) out.push_back({i, next});
        } else if ((text[i - 1] == '&' || text[i - 1] == ',') && text[i] != ' ') {
            out.push_back({i, i});
        }
    }
    return out;
}

// The widths of the text's first 0, 1, ... characters: a bitmap font's
// line is as wide as its characters' advances together.
std::vector<int> widths_before(const std::string& text, void* font)
{
    std::vector<int> before(text.size() + 1, 0);
    for (std::size_t k = 0; k < text.size(); ++k) before[k + 1] = before[k] + text_width(font, text.substr(k, 1));
    return before;
}

// A line too long for its column goes on in the next, broken where it may
// and indented. A break must leave something on the line past the indent: a
// line that has no such place stays whole, however narrow the column.
std::vector<std::string> wrapped(const std::string& line, int width, void* font)
{
    std::vector<std::string> out;
    std::string rest = line;
    for (std::vector<int> before = widths_before(rest, font); before.back() > width;
         before = widths_before(rest, font)) {
        const std::size_t least = out.empty() ? 4 : std::string(INDENT).size();
        const std::vector<line_break> breaks = breaks_in(rest);
        const line_break* chosen = nullptr;
        for (const line_break& b : breaks)
            if (b.end > least && before[b.end] <= width) chosen = &b;
        if (!chosen) break;
        out.push_back(rest.substr(0, chosen->end));
        rest = INDENT + rest.substr(chosen->next);
    }
    out.push_back(rest);
    return out;
}

// A line of GL_LINES between two pixels of the panel.
void pixel_line(int x0, int y0, int x1, int y1)
{
    send_line({static_cast<double>(x0), static_cast<double>(y0), 0.0},
              {static_cast<double>(x1), static_cast<double>(y1), 0.0});
}

// The legend's sample of a marker, in a box of one line's height.
void sample(marker shape, const float* colour, int x, int y, int size)
{
    const int mid = y + size / 3;
    glColor3fv(colour);
    glLineWidth(2.0f);
    switch (shape) {
    case marker::line:
        begin_drawing(GL_LINES);
        pixel_line(x, mid, x + size, mid);
        end_drawing();
        break;
    case marker::dashed:
        begin_drawing(GL_LINES);
        for (int k = 0; k < size; k += 6)
            pixel_line(x + k, mid, x + std::min(k + 3, size), mid);
        end_drawing();
        break;
    case marker::ring:
        begin_drawing(GL_LINE_LOOP);
        send_vertex(x + size / 2 - 4, mid - 4, 0.0);
        send_vertex(x + size / 2 + 4, mid - 4, 0.0);
        send_vertex(x + size / 2 + 4, mid + 4, 0.0);
        send_vertex(x + size / 2 - 4, mid + 4, 0.0);
        end_drawing();
        break;
    case marker::cross:
        begin_drawing(GL_LINES);
        pixel_line(x + size / 2 - 5, mid, x + size / 2 + 5, mid);
        pixel_line(x + size / 2, mid - 5, x + size / 2, mid + 5);
        end_drawing();
        break;
    case marker::box:
    case marker::washed: {
        float washed[3];
        for (int c = 0; c < 3; ++c) washed[c] = OVERVIEW_BACKGROUND[c] + WASH_KEPT * (colour[c] - OVERVIEW_BACKGROUND[c]);
        glColor3fv(shape == marker::box ? colour : washed);
        begin_drawing(GL_QUADS);
        send_vertex(x, mid - 4, 0.0);
        send_vertex(x + size, mid - 4, 0.0);
        send_vertex(x + size, mid + 5, 0.0);
        send_vertex(x, mid + 5, 0.0);
        end_drawing();
        break;
    }
    }
    glLineWidth(1.0f);
}

// A part laid out in its column from a baseline down: its runs, the number
// boxes of your camera's code, the legend's samples, the rows it takes, and
// whether some line that cannot break reaches past the column.
struct laid_part {
    std::vector<text_run> runs;
    std::vector<number_box> numbers;
    std::vector<legend_sample> samples;
    int rows = 0;
    bool overflows = false;
};

struct column_room {
    int x, width; // the column's left and width, its text PADDING inside either side
    int right;    // how far a line may reach: the column's right, or the window's at the right edge
};

void add_text(laid_part& p, const column_room& c, int& y, const std::string& text, const text_style& s)
{
    for (const std::string& piece : wrapped(text, c.width - 2 * PADDING, s.font)) {
        const int x = c.x + PADDING, w = text_width(s.font, piece);
        p.runs.push_back({x, y, w, piece, run_look::plain});
        p.overflows = p.overflows || x + w > c.right;
        y -= s.line;
        ++p.rows;
    }
}

// A line of code breaks only between arguments: before a number that
// follows a comma.
bool may_break_before(const std::vector<code_piece>& pieces, std::size_t i)
{
    if (i == 0 || pieces[i].argument < 0) return false;
    const std::string& before = pieces[i - 1].text;
    const std::size_t last = before.find_last_not_of(' ');
    return last != std::string::npos && before[last] == ',';
}

// The width of the pieces from `i` up to the next place a break may come.
int unbroken_width(const std::vector<code_piece>& pieces, std::size_t i, void* font)
{
    int w = text_width(font, pieces[i].text);
    for (std::size_t k = i + 1; k < pieces.size() && !may_break_before(pieces, k); ++k) w += text_width(font, pieces[k].text);
    return w;
}

// Your camera's code, piece by piece, each number noted where it is drawn.
void add_code(laid_part& p, const column_room& c, int& y, const std::vector<code_piece>& pieces, const text_style& s)
{
    const int fault = problem_of(model.yours.camera, model.yours.selected).argument;
    const int top = panel_height(); // GLUT counts from the top, where the panel starts
    const int x = c.x + PADDING, width = c.width - 2 * PADDING;
    int at = x;
    ++p.rows;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const code_piece& piece = pieces[i];
        const int w = text_width(s.font, piece.text);
        if (may_break_before(pieces, i) && at + unbroken_width(pieces, i, s.font) > x + width && at > x) {
            at = x + 2 * text_width(s.font, "  ");
            y -= s.line;
            ++p.rows;
        }
        const bool selected = piece.argument >= 0 && piece.argument == model.yours.selected;
        const bool wrong = piece.argument >= 0 && piece.argument == fault;
        p.runs.push_back({at, y, w, piece.text, wrong ? run_look::fault : selected ? run_look::selected : run_look::plain});
        if (piece.argument >= 0) p.numbers.push_back({at, top - (y + s.line - 3), at + w, top - (y - 3), piece.argument});
        at += w;
        p.overflows = p.overflows || at > c.right;
    }
    y -= s.line;
}

bool asked_for(const panel_line& line)
{
    return line.kind == line_kind::asked || line.kind == line_kind::detail;
}

// The calls and your camera's code: every line of the text but what was
// asked for and the matrices.
void lay_out_calls(laid_part& p, const column_room& c, int y, const text_style& s)
{
    const std::vector<std::vector<code_piece>> code = camera_code(model.yours.camera);
    for (const panel_line& line : derived.text) {
        if (asked_for(line) || line.kind == line_kind::matrix) continue;
        if (line.kind == line_kind::code) add_code(p, c, y, code[line.code_line], s);
        else add_text(p, c, y, line.text, s);
    }
}

// What was asked for: the step's lines and the swapped order's, or the
// point's trace; brief, without their details.
void lay_out_asked(laid_part& p, const column_room& c, int y, const text_style& s, bool brief, int group)
{
    for (const panel_line& line : derived.text)
        if (line.code_line == group && line.text != SINGLE_PRECISION_NOTE &&
            (line.kind == line_kind::asked || (!brief && line.kind == line_kind::detail)))
            add_text(p, c, y, line.text, s);
}

// The matrices by rows under their titles, each cell as wide as the widest,
// its number right-aligned.
int matrices_width(const text_style& s)
{
    const captured_frame& f = derived.captured;
    int cell = 0;
    for (int k = 0; k < 16; ++k)
        cell = std::max({cell, text_width(s.font, matrix_cell(f.scenery_modelview[k])),
                         text_width(s.font, matrix_cell(f.projection[k]))});
    return cell + text_width(s.font, "  ");
}

void lay_out_matrices(laid_part& p, const column_room& c, int y, const text_style& s)
{
    const captured_frame& f = derived.captured;
    const int cell = matrices_width(s);
    p.overflows = c.x + PADDING + 4 * cell > c.right;
    const struct {
        const char* title;
        const matrix& m;
    } shown[] = {{"Modelview, world to eye:", f.scenery_modelview}, {"Projection:", f.projection}};
    for (const auto& m : shown) {
        add_text(p, c, y, m.title, s);
        for (int row = 0; row < 4; ++row) {
            for (int col = 0; col < 4; ++col) {
                const std::string number = matrix_cell(m.m[col * 4 + row]);
                const int w = text_width(s.font, number);
                p.runs.push_back({c.x + PADDING + (col + 1) * cell - w, y, w, number, run_look::plain});
            }
            y -= s.line;
            ++p.rows;
        }
    }
}

// The legend: first the labels the overview had no room for, named; then
// its entries, one to a row in a column of the legend's own width, as many
// to a row as a wider one holds.
void lay_out_legend(laid_part& p, const column_room& c, int y, const text_style& s)
{
    std::string unlabelled;
    for (const std::string& text : derived.unlabelled) unlabelled += (unlabelled.empty() ? "" : ", ") + text;
    if (!unlabelled.empty()) add_text(p, c, y, "No room to label " + unlabelled, s);
    const int size = s.line + 4, left = c.x + PADDING, right = c.x + c.width - PADDING;
    const bool one_a_row = c.width <= side_column_width();
    int at = left;
    for (std::size_t k = 0; k < derived.legend.size(); ++k) {
        const std::string label = derived.legend[k].label;
        const int w = size + 4 + text_width(s.font, label);
        if (at > left && (one_a_row || at + w > right)) {
            at = left;
            y -= s.line;
        }
        if (at == left) ++p.rows;
        p.samples.push_back({at, y, size, k});
        p.runs.push_back({at + size + 4, y, w - size - 4, label, run_look::plain});
        p.overflows = p.overflows || at + w > c.right;
        at += w + 2 * PADDING;
    }
}

// What an arrangement tries: the parts it shows, in columns from the left,
// each column's parts from its top; the text's font.
struct parts_shown {
    bool asked, trace, brief, matrices, legend;
};

using layout = std::vector<std::vector<panel_part>>;

// The columns to try, in order, each part by its letter: the Calls, what
// was Asked for (the step), its Trace, the Matrices and the Legend. Each part
// in a column of its own; then some of them one below the other; last what
// was asked for above the calls, as the panel's first lines.
const char* const LAYOUTS[] = {"C|A|T|M|L", "CA|T|M|L", "CA|T|ML", "CAL|T|M",  "CL|AT|M", "C|AT|ML", "C|TA|ML",
                               "C|TA|M|L",  "CA|TM|L", "CL|A|TM", "CL|TA|M",  "AT|C|ML", "ATC|M|L", "ATC|ML",
                               "ATCL|M",    "C|ATM|L", "CL|ATM",  "CL|TAM",   "ATCML"};

layout columns_of(const char* pattern, const parts_shown& shown)
{
    layout out(1);
    for (const char* c = pattern; *c; ++c) {
        if (*c == '|') {
            if (!out.back().empty()) out.emplace_back();
            continue;
        }
        const panel_part part = *c == 'C' ? panel_part::calls : *c == 'A' ? panel_part::asked
                                : *c == 'T' ? panel_part::trace : *c == 'M' ? panel_part::matrices : panel_part::legend;
        const bool on = part == panel_part::calls || (part == panel_part::asked && shown.asked) ||
                        (part == panel_part::trace && shown.trace) || (part == panel_part::matrices && shown.matrices) ||
                        (part == panel_part::legend && shown.legend);
        if (on) out.back().push_back(part);
    }
    if (out.back().empty()) out.pop_back();
    return out;
}

bool holds(const std::vector<panel_part>& column, panel_part part)
{
    return std::find(column.begin(), column.end(), part) != column.end();
}

bool text_column(const std::vector<panel_part>& column)
{
    return holds(column, panel_part::calls) || holds(column, panel_part::asked) || holds(column, panel_part::trace);
}

// The widest line of the calls, as laid out in a column as wide as need be;
// worked out once a frame for each font.
std::vector<std::pair<void*, int>> natural_widths;

int calls_natural_width(const text_style& s)
{
    for (const auto& known : natural_widths)
        if (known.first == s.font) return known.second;
    laid_part p;
    lay_out_calls(p, {0, 1 << 20, 1 << 20}, 0, s);
    int widest = 0;
    for (const text_run& r : p.runs) widest = std::max(widest, r.x + r.width);
    natural_widths.push_back({s.font, widest + PADDING});
    return widest + PADDING;
}

// The columns' widths: a column of the matrices or the legend alone as wide
// as they need (the legend at least side_column_width(), and a quarter more
// under the matrices, to hold more of its entries to a row), the rest shared by
// the columns of text, the calls' as wide as its lines but for `calls_share`
// of it at most, the others alike.
std::vector<int> widths_of(const layout& columns, const text_style& s, double calls_share, int total)
{
    std::vector<int> widths(columns.size(), 0);
    int rest = total, text_columns = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (text_column(columns[k])) {
            ++text_columns;
            continue;
        }
        int w = 0;
        const bool both = holds(columns[k], panel_part::matrices) && holds(columns[k], panel_part::legend);
        if (holds(columns[k], panel_part::matrices)) w = std::max(w, 4 * matrices_width(s) + 2 * PADDING);
        if (holds(columns[k], panel_part::legend)) w = std::max(w, side_column_width() * (both ? 5 : 4) / 4);
        widths[k] = w;
        rest -= w;
    }
    const int calls = text_columns == 1 ? rest : std::min(calls_natural_width(s) + PADDING, static_cast<int>(rest * calls_share));
    for (std::size_t k = 0; k < columns.size(); ++k) {
        if (!text_column(columns[k])) continue;
        const bool of_calls = holds(columns[k], panel_part::calls) && text_columns > 1;
        widths[k] = of_calls ? calls : (rest - (text_columns > 1 ? calls : 0)) / std::max(1, text_columns - 1);
    }
    return widths;
}

struct laid_panel {
    panel_arrangement arrangement;
    std::vector<text_run> runs;
    std::vector<number_box> numbers;
};

// What the frame has to show.
struct parts_had {
    bool asked, trace, matrices, legend;
};

// The line that names what had no room, with the key of each.
std::string gave_way_line(const parts_shown& shown, const parts_had& had)
{
    std::vector<std::string> parts;
    if (had.legend && !shown.legend) parts.push_back("the legend");
    if (had.matrices && !shown.matrices) parts.push_back("the matrices (key m)");
    if (had.asked && !shown.asked) parts.push_back("the step (key G)");
    if (had.trace && !shown.trace) parts.push_back("the point's trace (key X)");
    if (shown.brief && had.asked && shown.asked) parts.push_back("the step's modelview so far");
    if (shown.brief && had.trace && shown.trace) parts.push_back("the trace's heading");
    if (parts.empty()) return "";
    std::string line = "No room for ";
    for (std::size_t k = 0; k < parts.size(); ++k)
        line += (k == 0 ? "" : k + 1 == parts.size() ? " and " : ", ") + parts[k];
    return line + (parts.size() == 1 ? ": a larger window shows it." : ": a larger window shows them.");
}

void add_foot(laid_part& p, const std::vector<std::string>& lines, int width, int y, const text_style& s)
{
    const column_room whole{0, width, width};
    for (const std::string& line : lines) add_text(p, whole, y, line, s);
}

// The rows of text from the panel's top, TOP_MARGIN above the first's
// capitals, down to the last whose descenders stay inside it.
const int TOP_MARGIN = PADDING;

int rows_in_panel(const text_style& s)
{
    const int top = panel_height() - TOP_MARGIN - s.line * 3 / 4;
    return top < s.line / 4 ? 0 : (top - s.line / 4) / s.line + 1;
}

int baseline_of_row(int row, const text_style& s)
{
    return panel_height() - TOP_MARGIN - s.line * 3 / 4 - row * s.line;
}

// The panel as the arrangement lays it out; false where some column runs
// below the foot's lines or some line past its column. What had no room is
// named in the foot, or, `named_aside`, in a column of its own at the right.
bool try_layout(const layout& columns, const parts_shown& shown, const std::string& gave_way, const text_style& s,
                double calls_share, bool named_aside, laid_panel& out)
{
    const int rows = rows_in_panel(s), aside = named_aside ? side_column_width() : 0;
    const int width = model.window.width - aside;
    if (named_aside && gave_way.empty()) return false;
    // Above the message: the note that GL computes in single precision,
    // where the text has numbers to check, and the line of what had no room.
    std::vector<std::string> above;
    const bool noted = shown.asked || shown.trace || shown.matrices;
    if (noted && std::any_of(derived.text.begin(), derived.text.end(),
                             [](const panel_line& l) { return l.text == SINGLE_PRECISION_NOTE; }))
        above.push_back(SINGLE_PRECISION_NOTE);
    if (!gave_way.empty() && !named_aside) above.push_back(gave_way);
    laid_part foot;
    add_foot(foot, model.said.lines, model.window.width, 0, s);
    const int message_rows = foot.rows;
    add_foot(foot, above, model.window.width, 0, s);
    const int room = rows - foot.rows;
    if (room < 1 || foot.overflows) return false;

    out = laid_panel{};
    panel_arrangement& a = out.arrangement;
    a.font = s.font;
    a.line = s.line;
    a.matrices = shown.matrices;
    a.legend = shown.legend;
    const bool any_asked = shown.asked || shown.trace;
    a.asked = !any_asked ? asked_place::none : shown.brief ? asked_place::aside_brief : asked_place::aside;
    a.gave_way = gave_way;
    const std::vector<int> widths = widths_of(columns, s, calls_share, width);
    int x = 0;
    for (std::size_t k = 0; k < columns.size(); ++k) {
        const bool last = k + 1 == columns.size();
        const column_room c{x, last ? width - x : widths[k], last ? width : x + widths[k] - PADDING / 2};
        if (c.width < 4 * PADDING) return false;
        int row = 0;
        for (panel_part part : columns[k]) {
            laid_part p;
            const int y = baseline_of_row(row, s);
            if (part == panel_part::calls) lay_out_calls(p, c, y, s);
            if (part == panel_part::asked) lay_out_asked(p, c, y, s, shown.brief, 0);
            if (part == panel_part::trace) lay_out_asked(p, c, y, s, shown.brief, TRACE_LINE);
            if (part == panel_part::matrices) lay_out_matrices(p, c, y, s);
            if (part == panel_part::legend) lay_out_legend(p, c, y, s);
            const int first = row;
            row += p.rows;
            if (row > room || p.overflows) return false;
            const bool asked_part = part == panel_part::asked || part == panel_part::trace;
            if (asked_part && holds(columns[k], panel_part::calls) && !shown.brief) a.asked = asked_place::with_calls;
            a.spans[static_cast<int>(part)] = {c.x, c.x + c.width, y, baseline_of_row(std::max(first, row - 1), s)};
            out.runs.insert(out.runs.end(), p.runs.begin(), p.runs.end());
            out.numbers.insert(out.numbers.end(), p.numbers.begin(), p.numbers.end());
            a.samples.insert(a.samples.end(), p.samples.begin(), p.samples.end());
        }
        x += c.width;
    }
    if (named_aside) {
        laid_part p;
        int y = baseline_of_row(0, s);
        add_text(p, {width, aside, model.window.width}, y, gave_way, s);
        if (p.rows > room || p.overflows) return false;
        a.named = {width, model.window.width, baseline_of_row(0, s), baseline_of_row(p.rows - 1, s)};
        out.runs.insert(out.runs.end(), p.runs.begin(), p.runs.end());
    }
    // The foot: the note on single precision and what had no room, then the
    // message, at the bottom rows.
    const int foot_top = baseline_of_row(room, s);
    if (foot.rows > 0) a.foot = {0, model.window.width, foot_top, baseline_of_row(room + foot.rows - 1, s)};
    laid_part placed;
    add_foot(placed, std::vector<std::string>(above.begin(), above.end() - (named_aside ? 0 : !gave_way.empty())),
             model.window.width, foot_top, s);
    if (!named_aside && !gave_way.empty()) {
        const int first = placed.rows;
        add_foot(placed, {gave_way}, model.window.width, baseline_of_row(room + first, s), s);
        a.named = {0, model.window.width, baseline_of_row(room + first, s), baseline_of_row(room + placed.rows - 1, s)};
    }
    a.message_top = panel_height() - (baseline_of_row(room + placed.rows, s) + s.line - s.line / 4);
    add_foot(placed, model.said.lines, model.window.width, baseline_of_row(room + placed.rows, s), s);
    for (std::size_t k = placed.runs.size() - message_rows; k < placed.runs.size(); ++k)
        a.message.push_back(placed.runs[k].text);
    out.runs.insert(out.runs.end(), placed.runs.begin(), placed.runs.end());
    return true;
}

struct font_choice {
    void* font;
    int line;
};

// The window's font, then the smaller ones.
std::vector<font_choice> fonts()
{
    std::vector<font_choice> out{{text_font(), line_height()}};
    if (text_font() != GLUT_BITMAP_HELVETICA_12 && text_font() != GLUT_BITMAP_HELVETICA_10)
        out.push_back({GLUT_BITMAP_HELVETICA_12, 14});
    out.push_back({GLUT_BITMAP_HELVETICA_10, 11});
    return out;
}

bool has_kind(line_kind kind)
{
    return std::any_of(derived.text.begin(), derived.text.end(), [&](const panel_line& l) { return l.kind == kind; });
}

bool has_asked(int group)
{
    return std::any_of(derived.text.begin(), derived.text.end(), [&](const panel_line& l) {
        return (l.kind == line_kind::asked || l.kind == line_kind::detail) && l.code_line == group;
    });
}

int text_columns(const layout& columns)
{
    return static_cast<int>(std::count_if(columns.begin(), columns.end(), text_column));
}

// The first arrangement that holds the parts, as few giving way as may be,
// each set of parts tried in the readable fonts, then in the smallest: the
// legend gives way first; then the matrices, which were asked for, and the
// legend with them; then the details of the step and the trace; then the
// trace; then all but the calls.
bool first_fit(const parts_had& h, laid_panel& laid)
{
    const bool details = h.asked || h.trace;
    const parts_shown all{h.asked, h.trace, false, h.matrices, h.legend};
    const parts_shown no_legend{h.asked, h.trace, false, h.matrices, false};
    const parts_shown no_matrices{h.asked, h.trace, false, false, h.legend};
    const parts_shown asked_only{h.asked, h.trace, false, false, false};
    const parts_shown brief{h.asked, h.trace, details, false, false};
    const parts_shown no_trace{h.asked, false, details, false, false};
    const parts_shown calls_only{false, false, false, false, false};
    const std::vector<std::vector<parts_shown>> groups = {
        {all, no_legend}, {no_matrices, asked_only}, {brief}, {no_trace}, {calls_only}};
    for (const std::vector<parts_shown>& group : groups)
        for (bool smallest : {false, true})
            for (const parts_shown& shown : group) {
                const std::string gave_way = gave_way_line(shown, h);
                for (const font_choice& f : fonts()) {
                    if ((f.font == GLUT_BITMAP_HELVETICA_10) != smallest) continue;
                    for (const char* pattern : LAYOUTS) {
                        const layout columns = columns_of(pattern, shown);
                        for (bool named_aside : {false, true})
                            for (double share : {0.6, 0.52, 0.45}) {
                                if (try_layout(columns, shown, gave_way, {f.font, f.line}, share, named_aside, laid))
                                    return true;
                                if (text_columns(columns) < 2) break;
                            }
                    }
                }
            }
    return false;
}

} // namespace

namespace {

// What the panel is laid out from. Trying its arrangements one after
// another takes milliseconds where the text does not fit at once (some 6 in
// an exercise with its difference shown); while none of this changes (the
// car paused, an exercise held still), the layout made last stands.
struct layout_source {
    std::vector<panel_line> text;
    std::vector<std::string> legend, unlabelled, said;
    int width, height;
    float pixel_ratio;
    bool text_panel;
    camera_setup yours;
    int selected;
    matrix scenery, projection;
    bool scenery_drawn;

    bool operator==(const layout_source& o) const
    {
        return text == o.text && legend == o.legend && unlabelled == o.unlabelled && said == o.said &&
               width == o.width && height == o.height && pixel_ratio == o.pixel_ratio &&
               text_panel == o.text_panel && same_camera(yours, o.yours) && selected == o.selected &&
               scenery == o.scenery && projection == o.projection && scenery_drawn == o.scenery_drawn;
    }
};

layout_source source_now()
{
    layout_source s{derived.text, {}, derived.unlabelled, model.said.lines, model.window.width,
                    model.window.height, model.window.pixel_ratio, model.window.text_panel, model.yours.camera,
                    model.yours.selected, derived.captured.scenery_modelview, derived.captured.projection,
                    derived.captured.scenery_drawn};
    for (const legend_entry& e : derived.legend) s.legend.push_back(e.label);
    return s;
}

std::optional<layout_source> laid_from;
laid_panel kept;

} // namespace

void lay_out_panel()
{
    layout_source now = source_now();
    if (!laid_from || !(now == *laid_from)) {
        laid_from = std::move(now);
        natural_widths.clear();
        const parts_had had{has_asked(0), has_asked(TRACE_LINE),
                            has_kind(line_kind::matrix) && derived.captured.scenery_drawn,
                            !derived.legend.empty() || !derived.unlabelled.empty()};
        kept = laid_panel{};
        if (!first_fit(had, kept)) {
            // Nothing fits even so: the calls alone, in the smallest text,
            // for as far as the panel goes.
            const parts_shown none{false, false, false, false, false};
            try_layout({{panel_part::calls}}, none, gave_way_line(none, had), {GLUT_BITMAP_HELVETICA_10, 11}, 1.0,
                       false, kept);
        }
    }
    derived.panel = kept.arrangement;
    derived.runs = kept.runs;
    derived.numbers = kept.numbers;
}

namespace {

const float* look_colour(run_look look)
{
    return look == run_look::fault ? FAULT_COLOUR : look == run_look::selected ? SELECTED_COLOUR : TEXT_COLOUR;
}

} // namespace

// The top of the window: the runs of text and the legend's samples as laid
// out for the frame, and a rule over the message. Nothing else is drawn here;
// a window without a panel draws nothing.
void draw_panel()
{
    const int h = panel_height(), y0 = row_height();
    if (h <= 0) return;
    send_viewport(0, y0, model.window.width, h);
    glEnable(GL_SCISSOR_TEST);
    send_scissor(0, y0, model.window.width, h);
    glClearColor(PANEL_BACKGROUND[0], PANEL_BACKGROUND[1], PANEL_BACKGROUND[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    send_flat(model.window.width, h);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);

    // The overview has placed its labels since the panel was laid out: the
    // legend names those that found no room.
    if (!derived.unlabelled.empty()) lay_out_panel();
    const panel_arrangement& a = derived.panel;
    begin_text(a.font);
    for (const text_run& run : derived.runs) {
        glColor3fv(look_colour(run.look));
        text_at(run.x, run.y, run.text);
    }
    end_text();
    begin_drawing(GL_LINES);
    for (const text_run& run : derived.runs) {
        if (run.look == run_look::plain) continue;
        glColor3fv(look_colour(run.look));
        pixel_line(run.x, run.y - 2, run.x + run.width, run.y - 2);
    }
    if (!a.message.empty()) {
        glColor3fv(TEXT_COLOUR);
        const int y = h - a.message_top + 1;
        pixel_line(PADDING, y, model.window.width - PADDING, y);
    }
    end_drawing();
    for (const legend_sample& s : a.samples) {
        const legend_entry& e = derived.legend[s.entry];
        sample(e.shape, e.colour, s.x, s.y, s.size);
    }
    glDisable(GL_SCISSOR_TEST);
    restore_program_gl_state();
}
