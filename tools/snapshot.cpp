// viewpoint_snapshot: renders one frame of a chosen view to a PNG file, with
// the programs' own start-up, camera and drawing code.
//
//   viewpoint_snapshot --out FILE [--program NAME] [--routine full|reduced]
//                      [--view N] [--angle RADIANS] [--size WxH] [--fog DENSITY]
//                      [--bumps AMPLITUDE] [--pointer X,Y] [--height H]
//                      [--zoom DEGREES] [--state TEXT] [--overview world|eye|ndc]
//
// --program is viewpoint_drive (the default), viewpoint_drive_basic or
// viewpoint_director, whose window holds the view, the overview and the
// panel (800 x 480 unless --size says); --routine chooses the
// director's camera routine (full unless said); --angle places the car on
// the track as a tick of the simulation does; --pointer takes the mapped
// pointer position, each in [-1, 1]; --state takes a state text of the
// director, read after the other options, and --overview eye or ndc shows its
// overview in the eye's frame or after projection.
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
#include "director/app/callbacks.h"
#include "director/app/frame.h"
#include "director/model/model.h"
#include "director/desktop/picture.h"
#include "director/exercises/exercise_mode.h"
#include "director/state/state_text.h"
#include "render/scene.h"

namespace {

struct options {
    std::string out;
    std::string program = "viewpoint_drive";
    std::string routine = "full";
    int view = 0;
    float angle = 0.0f;
    int width = 0, height = 0; // 0: the program's own
    float fog = 0.0f;
    float bumps = 0.0f;
    float pointer_x = 0.0f, pointer_y = 0.0f;
    float camera_height = 5.0f;
    float zoom = 50.0f;
    std::string state;                // the director's state text, read after the rest
    std::string overview = "world";   // or eye, ndc: the director's overview in the eye's frame, after projection
};

[[noreturn]] void usage(const char* why)
{
    std::cerr << "viewpoint_snapshot: " << why << "\n"
              << "usage: viewpoint_snapshot --out FILE [--program NAME] [--routine full|reduced]\n"
              << "       [--view N] [--angle RADIANS] [--size WxH] [--fog DENSITY] [--bumps AMPLITUDE]\n"
              << "       [--pointer X,Y] [--height H] [--zoom DEGREES] [--state TEXT] [--overview world|eye|ndc]\n";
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
    if (std::sscanf(text, format, values..., &rest) != static_cast<int>(sizeof...(T))) usage("bad value");
}

options read_options(int argc, char** argv)
{
    options o;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) usage("missing value");
        const char* value = argv[++i];
        if (name == "--out") o.out = value;
        else if (name == "--program") o.program = value;
        else if (name == "--routine") o.routine = value;
        else if (name == "--view") parse(value, "%d%c", &o.view);
        else if (name == "--angle") parse(value, "%f%c", &o.angle);
        else if (name == "--size") parse(value, "%dx%d%c", &o.width, &o.height);
        else if (name == "--fog") parse(value, "%f%c", &o.fog);
        else if (name == "--bumps") parse(value, "%f%c", &o.bumps);
        else if (name == "--pointer") parse(value, "%f,%f%c", &o.pointer_x, &o.pointer_y);
        else if (name == "--height") parse(value, "%f%c", &o.camera_height);
        else if (name == "--zoom") parse(value, "%f%c", &o.zoom);
        else if (name == "--state") o.state = value;
        else if (name == "--overview") o.overview = value;
        else usage("unknown option");
    }
    if (o.out.empty()) usage("--out is required");
    if (o.program != "viewpoint_drive" && o.program != "viewpoint_drive_basic" && o.program != "viewpoint_director")
        usage("--program takes viewpoint_drive, viewpoint_drive_basic or viewpoint_director");
    if (o.routine != "full" && o.routine != "reduced") usage("--routine takes full or reduced");
    if (o.routine == "reduced" && o.program == "viewpoint_drive") usage("viewpoint_drive has the full routine");
    if (!o.state.empty() && o.program != "viewpoint_director") usage("--state is the director's");
    if (o.overview != "world" && o.overview != "eye" && o.overview != "ndc") usage("--overview takes world, eye or ndc");
    const bool director = o.program == "viewpoint_director";
    if (o.width == 0) o.width = director ? model.window.width : win_width;
    if (o.height == 0) o.height = director ? model.window.height : win_height;
    if (o.view < 0 || o.view > 8) usage("--view takes 0 to 8");
    if (o.width < 1 || o.height < 1 || o.width > 4096 || o.height > 4096) usage("--size out of range");
    if (o.angle < 0.0f || o.angle > TWO_PI) usage("--angle takes 0 to 2 pi");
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
    model.reduced_routine = o.program == "viewpoint_drive_basic" || o.routine == "reduced";

    zoom = o.zoom;
    height = o.camera_height;
    mouse_x = o.pointer_x;
    mouse_y = o.pointer_y;
    bumpiness = o.bumps;
    if (director) {
        director_reshape(o.width, o.height);
    } else {
        reshape(o.width, o.height);
    }
    if (o.fog > 0.0f) {
        fog_enabled = true;
        fog_density = o.fog;
        glEnable(GL_FOG);
        glFogf(GL_FOG_DENSITY, o.fog);
    }
    // One tick from just behind the chosen angle puts the car there, with a
    // bump drawn as the running program draws it.
    car_direction = o.angle >= 0.0005f ? o.angle - 0.0005f : o.angle - 0.0005f + TWO_PI;
    drive();
    view = o.view;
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
