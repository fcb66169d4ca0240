#include "director/state/state_text.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "core/state.h"
#include "director/model/model.h"
#include "director/numbers/decimal.h"
#include "director/numbers/formatted.h"
#include "director/numbers/vec.h"
#include "director/state/state_fields.h"

namespace {

// "a, b and c".
std::string joined(const std::vector<std::string>& names, const char* last)
{
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i)
        out += (i == 0 ? "" : i + 1 == names.size() ? last : ", ") + names[i];
    return out;
}

// The fields of a group of which only one may be given.
std::string group_names(const char* group)
{
    std::vector<std::string> names;
    for (const state_field& f : state_fields())
        if (f.one_of && std::string(f.one_of) == group) names.push_back(f.name);
    return joined(names, " and ");
}

std::string field_names()
{
    std::vector<std::string> names;
    for (const state_field& f : state_fields()) names.push_back(f.name);
    return joined(names, ", ");
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A text as the state carries it: every byte but letters, digits and a few
// marks as %XX, so that none of them can end the field or the address.
std::string percent_encoded(const std::string& text)
{
    static const char KEPT[] = "-_.~()*,;/";
    static const char HEX[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool kept = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                          (b != 0 && std::strchr(KEPT, b));
        if (kept) {
            out += c;
        } else {
            out += '%';
            out += HEX[b >> 4];
            out += HEX[b & 15];
        }
    }
    return out;
}

bool percent_decoded(const std::string& value, std::string& out)
{
    out.clear();
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] != '%') {
            out += value[i];
            continue;
        }
        const int high = i + 1 < value.size() ? hex_digit(value[i + 1]) : -1;
        const int low = i + 2 < value.size() ? hex_digit(value[i + 2]) : -1;
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return true;
}

// Why a field's value is refused, from the field's name on, or empty when it
// is read onto `s`. The count of numbers is checked before any of them is
// read, from the commas alone; each number then within its bounds as it is
// held, finite there, and below what the program can do with it.
std::string refusal(const state_field& f, const std::string& value, bool has_value, director_state& s)
{
    const std::string takes = "\"" + std::string(f.name) + "\" takes " + f.takes;
    const std::string refused = takes + ", not " + (has_value ? quoted_text(value) : std::string("nothing"));
    field_value v;
    v.held = true;
    if (f.kind == field_kind::flag) {
        if (has_value) return refused;
        f.set(s, v);
        return "";
    }
    if (f.kind == field_kind::word) {
        for (std::size_t k = 0; k < 2; ++k)
            if (has_value && f.words[k] && value == f.words[k]) {
                v.number[0] = static_cast<double>(k);
                v.count = 1;
                f.set(s, v);
                return "";
            }
        return refused;
    }
    if (!has_value) return refused;
    if (f.kind == field_kind::text) {
        if (!percent_decoded(value, v.text)) return refused;
        f.set(s, v);
        return "";
    }
    v.count = 1 + static_cast<std::size_t>(std::count(value.begin(), value.end(), ','));
    if (v.count < f.count || v.count > f.most) return refused;
    for (std::size_t i = 0, from = 0; i < v.count; ++i) {
        const std::size_t end = std::min(value.find(',', from), value.size());
        const std::string item = value.substr(from, end - from);
        from = end + 1;
        double number = 0.0;
        const char* rest = read_decimal(item.c_str(), number);
        if (!rest || *rest != '\0') return refused;
        const bool single = f.kind == field_kind::single;
        const double held = single ? static_cast<double>(as_float(number)) : number;
        const number_bounds& bounds = bounds_of(f, i);
        if (!(held >= bounds.low && held <= bounds.high)) return refused;
        if (!std::isfinite(held))
            return takes + ", but " + quoted_text(item) + " is not a finite number in " + (single ? "single" : "double") +
                   " precision";
        if (f.largest > 0 && std::fabs(held) > f.largest)
            return takes + ", but " + quoted_text(item) + " is too large: " + shortest_decimal(as_float(f.largest)) +
                   " at most";
        if (f.kind == field_kind::whole && held != std::floor(held)) return refused;
        v.number[i] = number;
    }
    f.set(s, v);
    return f.judge && !f.judge(s) ? refused : "";
}

// The field a text names, or nullptr with the refusal in `error`.
const state_field* field_named(const std::string& name, std::string& error)
{
    const state_field* f = state_field_named(name);
    if (!f) error = "State text: unknown field " + quoted_text(name) + "; the fields are " + field_names() + ".";
    return f;
}

// One field of a text, name or name=value, onto `s`; false with the refusal
// in `error`.
bool read_one(const state_field& f, const std::string& field, director_state& s, std::string& error)
{
    const std::size_t equals = field.find('=');
    const bool has_value = equals != std::string::npos;
    const std::string why = refusal(f, has_value ? field.substr(equals + 1) : "", has_value, s);
    if (!why.empty()) error = "State text: " + why + ".";
    return why.empty();
}

// A field's numbers, or its text, as it is written.
std::string numbers_of(const state_field& f, const field_value& v)
{
    if (f.kind == field_kind::word) return f.words[static_cast<int>(v.number[0])];
    if (f.kind == field_kind::text) return percent_encoded(v.text);
    std::string out;
    for (std::size_t i = 0; i < v.count; ++i) {
        const double n = v.number[i];
        out += i ? "," : "";
        out += f.kind == field_kind::whole    ? std::to_string(static_cast<long long>(n))
               : f.kind == field_kind::single ? shortest_decimal(as_float(n))
                                              : shortest_decimal(n);
    }
    return out;
}

} // namespace

std::string quoted_text(const std::string& text)
{
    const std::size_t most = 60;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // C1's controls are U+0080 to U+009F, in UTF-8 0xC2 and a second
        // byte from 0x80 to 0x9F.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const bool c1 = (c == 0xC2 && next >= 0x80 && next <= 0x9F) ||
                        (i > 0 && static_cast<unsigned char>(text[i - 1]) == 0xC2 && c >= 0x80 && c <= 0x9F);
        if (c >= 0x20 && c != 0x7f && c != '\\' && c != '"' && !c1) {
            out += text[i];
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
            out += escaped;
        }
    }
    out += "\"";
    if (text.size() > most) out += formatted(" (cut: %zu characters in all)", text.size());
    return out;
}

namespace {

// A NUL ends nothing: a text holding one is refused, not read up to it.
bool holds_nul(const std::string& text, std::string& error)
{
    if (text.find('\0') == std::string::npos) return false;
    error = "State text: it holds a NUL character (\\x00), which no field takes.";
    return true;
}

} // namespace

bool read_state(const std::string& text, director_state& state, std::string& error)
{
    if (holds_nul(text, error)) return false;
    director_state s = state;
    std::set<std::string> given, groups;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = text.find('&', start);
        const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (field.empty()) continue;
        const std::string name = field.substr(0, field.find('='));
        const state_field* f = field_named(name, error);
        if (!f) return false;
        if (!given.insert(name).second) {
            error = "State text: \"" + name + "\" is given twice.";
            return false;
        }
        if (f->one_of && !groups.insert(f->one_of).second) {
            error = "State text: only one of " + group_names(f->one_of) + " can be given.";
            return false;
        }
        if (!read_one(*f, field, s, error)) return false;
    }
    state = s;
    return true;
}

bool read_state_field(const std::string& field, director_state& state, std::string& error)
{
    if (holds_nul(field, error)) return false;
    const state_field* f = field_named(field.substr(0, field.find('=')), error);
    director_state s = state;
    if (!f || !read_one(*f, field, s, error)) return false;
    state = s;
    return true;
}

void apply_state(const director_state& s)
{
    for (const state_field& f : state_fields())
        if (f.store) f.store(s);
}

std::string write_text(const director_state& s)
{
    std::string out;
    for (const bool last : {false, true})
        for (const state_field& f : state_fields()) {
            const field_value v = f.get(s);
            if (f.written_last != last || !v.held) continue;
            out += (out.empty() ? "" : "&") + std::string(f.name);
            if (f.kind != field_kind::flag) out += "=" + numbers_of(f, v);
        }
    return out;
}

std::string write_state()
{
    // Your camera as drawn, and the car's angle once it is no longer where
    // it starts.
    director_state s = current_state();
    s.camera = model.yours.drawn;
    s.angle_given = !car_at_start();
    return write_text(s);
}
