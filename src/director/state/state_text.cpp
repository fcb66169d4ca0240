#include "director/state/state_text.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <vector>

#include "core/state.h"
#include "director/numbers/decimal.h"
#include "director/numbers/formatted.h"
#include "director/model/model.h"
#include "director/numbers/vec.h"
#include "director/camera/single_precision.h"
#include "director/model/camera_edits.h"
#include "director/model/routine_edits.h"

namespace {

const char* const FIELDS = "view, camera, perspective, frustum, ortho, routine, fog, bumps, angle, bump, paused, "
                           "height, zoom, pointer, overview, ndc, eye, matrices, exercise, car, point, step, swapped";

// The numbers of a field's value, separated by commas; false unless there
// are `count` to `most` of them, each a finite number written in full.
bool numbers(const std::string& value, std::size_t count, std::size_t most, std::vector<double>& out)
{
    out.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t end = value.find(',', start);
        const std::string item = value.substr(start, end == std::string::npos ? std::string::npos : end - start);
        double v = 0.0;
        const char* rest = read_decimal(item.c_str(), v);
        if (!rest || *rest != '\0' || !std::isfinite(v)) return false;
        out.push_back(v);
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return out.size() >= count && out.size() <= most;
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
    std::string out;
    for (const char c : text) {
        const unsigned char b = static_cast<unsigned char>(c);
        const bool kept = (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z') || (b >= '0' && b <= '9') ||
                          (b != 0 && std::strchr(KEPT, b));
        out += kept ? std::string(1, c) : formatted("%%%02X", b);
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

struct field_rule {
    const char* name;
    std::size_t count, most;
    const char* takes; // what the value must be, for the message
};

const field_rule RULES[] = {
    {"view", 1, 1, "a whole number from 0 to 8"},
    {"camera", 9, 9, "9 numbers: eye, centre and up, x, y and z each"},
    {"perspective", 3, 3, "3 numbers: fovy, near and far"},
    {"frustum", 6, 6, "6 numbers: left, right, bottom, top, near and far"},
    {"ortho", 6, 6, "6 numbers: left, right, bottom, top, near and far"},
    {"routine", 0, 0, "full or reduced"},
    {"fog", 1, 1, "a fog density of 0 or more"},
    {"bumps", 1, 1, "an amplitude of 0 or more"},
    {"angle", 1, 1, "an angle from 0 to 2 pi, in radians"},
    {"bump", 1, 1, "the car's height above the road, a number"},
    {"paused", 0, 0, "no value"},
    {"height", 1, 1, "a number that single precision can place the views' eyes by (about 9e17 at most)"},
    {"zoom", 1, 1, "a field of view between 0 and 180 degrees, not so small that single precision cannot scale by it"},
    {"pointer", 2, 2, "2 numbers from -1 to 1: x and y"},
    {"overview", 2, 3,
     "2 or 3 numbers: an azimuth from -180 to 180 and an elevation from 10 to 89 degrees, and a zoom from 0.5 to 8"},
    {"ndc", 0, 0, "no value"},
    {"eye", 0, 0, "no value"},
    {"matrices", 0, 0, "no value"},
    {"exercise", 1, 1, "the number of an exercise, from 1"},
    {"car", 1, 1, "the view, a whole number from 0 to 8, whose camera routine places the car"},
    {"point", 3, 3, "3 numbers: x, y and z"},
    {"swapped", 0, 0, "no value"},
    {"step", 1, 1, "a whole number of calls from 1 to 1000"},
    {"routine_text", 0, 0, "a routine's text, each % of it followed by two hexadecimal digits"},
};

const field_rule* rule_of(const std::string& name)
{
    for (const field_rule& rule : RULES)
        if (name == rule.name) return &rule;
    return nullptr;
}

bool within(double v, double low, double high)
{
    return v >= low && v <= high;
}

// A whole number from low to high, checked before it is converted.
bool read_whole(double v, double low, double high, int& out)
{
    if (v != std::floor(v) || !within(v, low, high)) return false;
    out = static_cast<int>(v);
    return true;
}

// Your camera's gluLookAt and projection: any finite numbers; what cannot
// make a picture is said where the camera is set.
void read_camera_field(const std::string& name, const std::vector<double>& v, director_state& s)
{
    camera_setup& c = s.camera;
    if (name == "camera") {
        for (int i = 0; i < 3; ++i) {
            c.eye[i] = v[i];
            c.centre[i] = v[3 + i];
            c.up[i] = v[6 + i];
        }
        s.yours = true;
    } else if (name == "perspective") {
        c.kind = projection_kind::perspective;
        c.fovy = v[0];
        c.near_plane = v[1];
        c.far_plane = v[2];
    } else {
        c.kind = name == "frustum" ? projection_kind::frustum : projection_kind::ortho;
        c.left = v[0];
        c.right = v[1];
        c.bottom = v[2];
        c.top = v[3];
        c.near_plane = v[4];
        c.far_plane = v[5];
    }
}

// The program's single-precision numbers, judged as they will be held.
bool read_scene_field(const std::string& name, const std::vector<double>& v, director_state& s)
{
    const float f = as_float(v[0]);
    if (name == "fog") {
        s.fog = true;
        s.fog_density = f;
        return f >= 0 && std::isfinite(f);
    }
    if (name == "bumps") {
        s.bumps = f;
        return v[0] >= 0 && std::isfinite(f * 2147483648.0f);
    }
    if (name == "angle" || name == "bump") {
        s.angle_given = true;
        (name == "angle" ? s.angle : s.bump) = f;
        return name == "angle" ? f >= 0.0f && f <= TWO_PI : std::isfinite(f);
    }
    if (name == "height" || name == "zoom") {
        (name == "height" ? s.height : s.zoom) = f;
        if (name == "height" ? !std::isfinite(f) : !(f > 0.0f && f < 180.0f)) return false;
        // Judged as GL will take the distant view, whose eye stands 20
        // times as high, at the views' field of view.
        camera_setup distant = start_camera();
        distant.eye[2] = 20.0 * static_cast<double>(s.height);
        distant.fovy = s.zoom;
        return single_precision_problem(distant, view_aspect()).message.empty();
    }
    if (name == "pointer") {
        s.pointer_x = f;
        s.pointer_y = as_float(v[1]);
        return within(v[0], -1, 1) && within(v[1], -1, 1);
    }
    s.azimuth = f;
    s.elevation = as_float(v[1]);
    s.overview_zoom = v.size() > 2 ? as_float(v[2]) : overview_setting{}.zoom;
    return s.azimuth >= -180.0f && s.azimuth <= 180.0f && s.elevation >= MIN_ELEVATION &&
           s.elevation <= MAX_ELEVATION && s.overview_zoom >= MIN_OVERVIEW_ZOOM && s.overview_zoom <= MAX_OVERVIEW_ZOOM;
}

// One field onto the state; false when its value is not what it takes.
bool read_field(const field_rule& rule, const std::string& value, bool has_value, director_state& s)
{
    const std::string name = rule.name;
    if (name == "paused" || name == "ndc" || name == "eye" || name == "matrices" || name == "swapped") {
        (name == "paused"  ? s.paused
         : name == "ndc"   ? s.ndc
         : name == "eye"   ? s.eye
         : name == "swapped" ? s.swapped
                           : s.matrices) = true;
        return !has_value;
    }
    if (name == "routine_text") {
        s.routine_on = true;
        return has_value && percent_decoded(value, s.routine_text);
    }
    if (name == "routine") {
        s.reduced = value == "reduced";
        return value == "full" || value == "reduced";
    }
    std::vector<double> v;
    if (!has_value || !numbers(value, rule.count, rule.most, v)) return false;
    if (name == "view") return read_whole(v[0], 0, 8, s.view);
    if (name == "car") return read_whole(v[0], 0, 8, s.car_view);
    if (name == "step") return read_whole(v[0], 1, 1000, s.step);
    if (name == "exercise") return read_whole(v[0], 1, static_cast<double>(model.exercises.list.size()), s.exercise);
    if (name == "point") {
        s.point_on = true;
        s.point = from_array(v.data());
        return true;
    }
    if (name == "camera" || name == "perspective" || name == "frustum" || name == "ortho") {
        read_camera_field(name, v, s);
        return true;
    }
    return read_scene_field(name, v, s);
}

std::string list(const double* v, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i) out += (i ? "," : "") + shortest_decimal(v[i]);
    return out;
}

std::string number(float v)
{
    return shortest_decimal(v);
}

// The state of the programs' globals and the model's parts.
director_state state_of(const your_camera_state& yours, const overview_setting& o, bool reduced, bool paused,
                        bool matrices, int exercise, const followed_point& point, int step,
                        bool swapped)
{
    director_state s{};
    s.view = view;
    s.yours = yours.on;
    s.camera = yours.camera;
    s.car_view = yours.car_view;
    s.reduced = reduced;
    s.fog = fog_enabled;
    s.fog_density = fog_density;
    s.bumps = bumpiness;
    s.angle = car_direction;
    s.bump = car_z_pos;
    s.paused = paused;
    s.height = height;
    s.zoom = zoom;
    s.pointer_x = mouse_x;
    s.pointer_y = mouse_y;
    s.azimuth = o.azimuth;
    s.elevation = o.elevation;
    s.overview_zoom = o.zoom;
    s.ndc = o.space == overview_space::ndc;
    s.eye = o.space == overview_space::eye;
    s.matrices = matrices;
    s.exercise = exercise;
    s.step = step;
    s.swapped = swapped;
    s.point_on = point.on;
    s.point = point.at;
    return s;
}

// The start: the programs' globals as they are before anything changes them
// (they are set before any code runs, and this is first asked for while the
// shipped exercises are read, before the program starts), the model's
// start, and the car where it starts, which no angle gives.
struct start_values {
    director_state state;
    float car_x, car_y;
};

const start_values& starting()
{
    static const start_values values{state_of(your_camera_state{}, overview_setting{}, false, false, false, 0, followed_point{}, 0, false),
                                     car_x_pos, car_y_pos};
    return values;
}

bool car_at_start()
{
    return car_direction == starting().state.angle && car_x_pos == starting().car_x && car_y_pos == starting().car_y &&
           car_z_pos == starting().state.bump;
}

// The car at an angle and with a bump, placed as a tick of the program
// places it.
void place_car(float angle, float bump)
{
    car_direction = angle;
    car_x_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::sin(static_cast<double>(angle)));
    car_y_pos = static_cast<float>(static_cast<double>(TRACK_MIDDLE) * std::cos(static_cast<double>(angle)));
    car_z_pos = bump;
}

} // namespace

director_state current_state()
{
    const director_model& m = model;
    director_state s = state_of(m.yours, m.overview, m.reduced_routine, m.paused, m.show_matrices,
                                m.exercises.on ? m.exercises.current + 1 : 0, m.point, m.step, m.swapped_order);
    s.routine_on = m.routine.on;
    s.routine_text = m.routine.text;
    return s;
}

director_state start_state()
{
    return starting().state;
}

namespace {

// A piece of the text as a refusal quotes it: on one line, whatever it
// holds, and cut to a readable length.
std::string quoted(const std::string& text)
{
    const std::size_t most = 60;
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size() && i < most; ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x20 && c != 0x7f && c != '\\' && c != '"') {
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

} // namespace

bool read_state(const std::string& text, director_state& state, std::string& error)
{
    if (text.find('\0') != std::string::npos) {
        error = "State text: it holds a NUL character (\\x00), which no field takes.";
        return false;
    }
    director_state s = state;
    std::set<std::string> given;
    bool projection_given = false;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = text.find('&', start);
        const std::string field = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        start = end == std::string::npos ? text.size() + 1 : end + 1;
        if (field.empty()) continue;
        const std::size_t equals = field.find('=');
        const std::string name = field.substr(0, equals);
        const std::string value = equals == std::string::npos ? "" : field.substr(equals + 1);
        const field_rule* rule = rule_of(name);
        if (!rule) {
            error = "State text: unknown field " + quoted(name) + "; the fields are " + FIELDS + ".";
            return false;
        }
        if (!given.insert(name).second) {
            error = "State text: \"" + name + "\" is given twice.";
            return false;
        }
        const bool projection = name == "perspective" || name == "frustum" || name == "ortho";
        if (projection && projection_given) {
            error = "State text: only one of perspective, frustum and ortho can be given.";
            return false;
        }
        projection_given = projection_given || projection;
        if ((name == "ndc" && given.count("eye")) || (name == "eye" && given.count("ndc"))) {
            error = "State text: only one of ndc and eye can be given.";
            return false;
        }
        if (!read_field(*rule, value, equals != std::string::npos, s)) {
            error = "State text: \"" + name + "\" takes " + rule->takes + ", not " +
                    (equals == std::string::npos ? std::string("nothing") : quoted(value)) + ".";
            return false;
        }
    }
    state = s;
    return true;
}

void apply_state(const director_state& s)
{
    view = s.view;
    model.reduced_routine = s.reduced;
    set_your_camera(s.camera);
    model.yours.on = s.yours;
    model.yours.car_view = s.car_view;
    fog_enabled = s.fog;
    fog_density = s.fog_density;
    glFogf(GL_FOG_DENSITY, fog_density);
    if (fog_enabled) glEnable(GL_FOG);
    else glDisable(GL_FOG);
    bumpiness = s.bumps;
    height = s.height;
    zoom = s.zoom;
    set_projection();
    mouse_x = s.pointer_x;
    mouse_y = s.pointer_y;
    model.overview.azimuth = s.azimuth;
    model.overview.elevation = s.elevation;
    model.overview.zoom = s.overview_zoom;
    model.overview.space = s.ndc ? overview_space::ndc : s.eye ? overview_space::eye : overview_space::world;
    model.show_matrices = s.matrices;
    model.point = {s.point_on, s.point};
    model.step = s.step;
    model.swapped_order = s.swapped;
    if (s.angle_given) place_car(s.angle, s.bump);
    model.paused = s.paused;
    // The routine as it is keeps where it came from.
    const bool same = s.routine_text == model.routine.text && !model.routine.source.empty();
    if (s.routine_on) set_routine_text(s.routine_text, same ? model.routine.source : "the state's routine");
    else model.routine.on = false;
}

std::string write_state()
{
    std::string out;
    const auto field = [&](const std::string& text) { out += (out.empty() ? "" : "&") + text; };
    const director_state& start = starting().state;
    if (model.yours.on) {
        const camera_setup& c = model.yours.drawn;
        const double look[9] = {c.eye[0], c.eye[1], c.eye[2], c.centre[0], c.centre[1], c.centre[2], c.up[0], c.up[1], c.up[2]};
        field("camera=" + list(look, 9));
        if (c.kind == projection_kind::perspective) {
            const double p[3] = {c.fovy, c.near_plane, c.far_plane};
            field("perspective=" + list(p, 3));
        } else {
            const double w[6] = {c.left, c.right, c.bottom, c.top, c.near_plane, c.far_plane};
            field(std::string(c.kind == projection_kind::frustum ? "frustum=" : "ortho=") + list(w, 6));
        }
    } else {
        field("view=" + std::to_string(view));
    }
    if (model.routine.on) field("routine_text=" + percent_encoded(model.routine.text));
    if (model.reduced_routine) field("routine=reduced");
    if (fog_enabled) field("fog=" + number(fog_density));
    if (bumpiness != start.bumps) field("bumps=" + number(bumpiness));
    if (!car_at_start()) field("angle=" + number(car_direction));
    if (!car_at_start() && car_z_pos != 0.0f) field("bump=" + number(car_z_pos));
    if (model.paused) field("paused");
    if (height != start.height) field("height=" + number(height));
    if (zoom != start.zoom) field("zoom=" + number(zoom));
    if (mouse_x != start.pointer_x || mouse_y != start.pointer_y)
        field("pointer=" + number(mouse_x) + "," + number(mouse_y));
    const overview_setting& o = model.overview;
    if (o.azimuth != start.azimuth || o.elevation != start.elevation || o.zoom != start.overview_zoom)
        field("overview=" + number(o.azimuth) + "," + number(o.elevation) +
              (o.zoom != start.overview_zoom ? "," + number(o.zoom) : ""));
    if (o.space == overview_space::ndc) field("ndc");
    if (o.space == overview_space::eye) field("eye");
    if (model.show_matrices) field("matrices");
    if (model.exercises.on) field("exercise=" + std::to_string(model.exercises.current + 1));
    if (model.yours.on && model.yours.car_view != start.car_view) field("car=" + std::to_string(model.yours.car_view));
    if (model.step > 0) field("step=" + std::to_string(model.step));
    if (model.swapped_order) field("swapped");
    if (model.point.on) {
        const double p[3] = {model.point.at.x, model.point.at.y, model.point.at.z};
        field("point=" + list(p, 3));
    }
    return out;
}
