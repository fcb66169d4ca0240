// viewpoint_snapshot: renders one frame of a chosen view to a PNG file, with
// the programs' own start-up, camera and drawing code. Its options are in
// USAGE below; with no display to use it starts a private X server of its own
// (private_display.h).
// --view, --routine, --angle, --fog, --bumps, --pointer, --height and --zoom
// are read as the state text reads its fields of those names, with its
// checks: a value it refuses ends the tool with the refusal's one line.
#include <GL/freeglut.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/console.h"
#include "core/state.h"
#include "director/frame/frame.h"
#include "director/model/model.h"
#include "director/desktop/picture.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "private_display.h"
#include "render/scene.h"
#include "director/app/start_up.h"
#include "director/app/window.h"
#include "director/exercises/exercise_mode.h"

namespace {

struct options {
    std::string out;
    std::string program = "viewpoint_drive";
    // The settings that are fields of the director's state text, read by
    // its reader and its checks: the view, the routine, the car's angle, the
    // fog, the bumps, the pointer, the views' height and zoom.
    director_state settings = start_state();
    std::string size;                 // WxH; none: the program's own
    int width = 0, height = 0;
    std::string state;                // the director's state text, read after the rest
    std::string overview = "world";   // or eye, ndc: the director's overview in the eye's frame, after projection
};

const char USAGE[] =
    "usage: viewpoint_snapshot --out FILE [options]\n"
    "Draws one frame of viewpoint_drive, viewpoint_drive_basic or viewpoint_director\n"
    "into a PNG file, with the programs' own drawing code. Where DISPLAY is unset or\n"
    "cannot be opened, it draws on a private Xvfb that it starts and ends itself.\n"
    "  --out FILE                the PNG file to write\n"
    "  --program NAME            viewpoint_drive (the default), viewpoint_drive_basic\n"
    "                            or viewpoint_director\n"
    "  --routine full|reduced    the director's camera routine (full)\n"
    "  --view N                  the view, 0 to 8 (0)\n"
    "  --angle RADIANS           the car's place on the track, 0 to 2 pi (0)\n"
    "  --size WxH                the window (the program's: 400x300, the director's 800x480)\n"
    "  --fog DENSITY             fog on, at this density\n"
    "  --bumps AMPLITUDE         the bumpy road, at this amplitude\n"
    "  --pointer X,Y             the pointer, each -1 to 1, for views 7 and 8 (0,0)\n"
    "  --height H                the camera height (5)\n"
    "  --zoom DEGREES            the field of view (50)\n"
    "  --state TEXT              a state text of the director, read after the rest\n"
    "  --overview world|eye|ndc  the director's overview: the world, the eye's frame\n"
    "                            or after projection (world)\n"
    "  --help                    print this and exit\n"
    "  --version                 print the version and exit\n";

// A command line the tool cannot take: what is wrong, on one line, then
// where to read the options.
[[noreturn]] void usage(const std::string& why)
{
    std::cerr << "viewpoint_snapshot: " << why << "\n"
              << "Try 'viewpoint_snapshot --help'.\n";
    std::exit(2);
}

// A state text that cannot be read: its one line, and nothing else.
[[noreturn]] void refuse(const std::string& why)
{
    std::cerr << "viewpoint_snapshot: " << why << "\n";
    std::exit(2);
}

template <typename... T>
void parse(const char* text, const char* format, T*... values)
{
    char rest = 0;
    if (std::sscanf(text, format, values..., &rest) != static_cast<int>(sizeof...(T)))
        usage("not a value for its option: " + std::string(text));
}

// The state text's field an option sets, or nullptr.
const char* setting_field(const std::string& option)
{
    static const char* const SETTINGS[][2] = {{"--view", "view"},   {"--routine", "routine"}, {"--angle", "angle"},
                                              {"--fog", "fog"},     {"--bumps", "bumps"},     {"--pointer", "pointer"},
                                              {"--height", "height"}, {"--zoom", "zoom"}};
    for (const auto& s : SETTINGS)
        if (option == s[0]) return s[1];
    return nullptr;
}

// An option's value read as its field of the state text; one it refuses
// ends the tool with the refusal's line.
void read_setting(const std::string& option, const char* field, const char* value, director_state& settings)
{
    std::string error;
    if (read_state_field(std::string(field) + "=" + value, settings, error)) return;
    const std::string heading = "State text: ";
    refuse(option + ": " + (error.rfind(heading, 0) == 0 ? error.substr(heading.size()) : error));
}

options read_options(int argc, char** argv)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--help" || name == "-h") {
            std::cout << USAGE;
            std::exit(0);
        }
        if (name == "--version") {
            std::cout << "viewpoint_snapshot " << VIEWPOINT_VERSION << "\n";
            std::exit(0);
        }
        if (name.compare(0, 2, "--") != 0) usage("unexpected argument: " + name);
        // Every option takes a value, the next argument.
        const auto value = [&] {
            if (i + 1 >= argc) usage(name + " needs a value");
            return argv[++i];
        };
        if (name == "--out") o.out = value();
        else if (name == "--program") o.program = value();
        else if (const char* field = setting_field(name)) read_setting(name, field, value(), o.settings);
        else if (name == "--size") o.size = value();
        else if (name == "--state") o.state = value();
        else if (name == "--overview") o.overview = value();
        else usage("unknown option: " + name);
    }
    if (o.out.empty()) usage("--out is required");
    if (o.program != "viewpoint_drive" && o.program != "viewpoint_drive_basic" && o.program != "viewpoint_director")
        usage("--program takes viewpoint_drive, viewpoint_drive_basic or viewpoint_director");
    if (o.settings.reduced && o.program == "viewpoint_drive") usage("viewpoint_drive has the full routine");
    if (!o.state.empty() && o.program != "viewpoint_director") usage("--state is the director's");
    if (o.overview != "world" && o.overview != "eye" && o.overview != "ndc") usage("--overview takes world, eye or ndc");
    const bool director = o.program == "viewpoint_director";
    o.width = director ? model.window.width : win_width;
    o.height = director ? model.window.height : win_height;
    if (!o.size.empty()) parse(o.size.c_str(), "%dx%d%c", &o.width, &o.height);
    if (o.width < 1 || o.height < 1 || o.width > 4096 || o.height > 4096) usage("--size out of range");
    return o;
}

bool write_file(const std::string& path, int w, int h, const std::vector<unsigned char>& rgb)
{
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        std::cerr << "viewpoint_snapshot: " << path << ": " << std::strerror(errno) << "\n";
        return false;
    }
    std::string error;
    bool written = write_png(file, w, h, rgb, error);
    if (std::fclose(file) != 0 && written) {
        written = false;
        error = std::strerror(errno);
    }
    if (!written) std::cerr << "viewpoint_snapshot: " << path << ": " << error << "\n";
    return written;
}

} // namespace

int main(int argc, char** argv)
{
    int glut_argc = 1;
    const options o = read_options(argc, argv);
    std::string why;
    if (!private_display_if_needed(why)) {
        std::cerr << "viewpoint_snapshot: " << why << "\n";
        return 1;
    }

    const bool director = o.program == "viewpoint_director";
    // No help text from a tool.
    if (director) {
        model.window.width = o.width;
        model.window.height = o.height;
        start_quietly(director_start_up, &glut_argc, argv);
    } else {
        win_width = o.width;
        win_height = o.height;
        start_quietly(start_up, &glut_argc, argv);
    }
    const director_state& s = o.settings;
    model.reduced_routine = o.program == "viewpoint_drive_basic" || s.reduced;

    zoom = s.zoom;
    height = s.height;
    mouse_x = s.pointer_x;
    mouse_y = s.pointer_y;
    bumpiness = s.bumps;
    if (director) {
        director_reshape(o.width, o.height);
    } else {
        reshape(o.width, o.height);
    }
    if (s.fog && s.fog_density > 0.0f) {
        fog_enabled = true;
        fog_density = s.fog_density;
        glEnable(GL_FOG);
        glFogf(GL_FOG_DENSITY, s.fog_density);
    }
    // One tick from just behind the chosen angle puts the car there, with a
    // bump drawn as the running program draws it.
    car_direction = s.angle >= 0.0005f ? s.angle - 0.0005f : s.angle - 0.0005f + TWO_PI;
    drive();
    view = s.view;
    model.overview.space = o.overview == "ndc" ? overview_space::ndc
                           : o.overview == "eye" ? overview_space::eye
                                                 : overview_space::world;
    if (!o.state.empty()) {
        director_state state = current_state();
        std::string error;
        if (!read_state(o.state, state, error)) refuse(error);
        apply_state_and_exercise(state);
    }

    // The frame as the program's display callback draws it, read back
    // before the swap.
    std::vector<unsigned char> rgb(static_cast<std::size_t>(o.width) * o.height * 3);
    if (director) {
        rgb = frame_pixels();
    } else {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        set_viewpoint();
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, o.width, o.height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    }
    return write_file(o.out, o.width, o.height, rgb) ? 0 : 1;
}
