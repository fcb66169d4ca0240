#include <GL/gl.h>

#include <cmath>
#include <cstdlib>

#include "core/console.h"
#include "core/state.h"

void set_fog_density(float density)
{
    fog_density = density;
    print_line("Fog density: %g", fog_density);
    glFogf(GL_FOG_DENSITY, fog_density);
}

static void toggle_bumps()
{
    if (bumpiness != 0.0f) {
        print_line("Smooth road again!");
        bumpiness = 0.0f;
    } else {
        print_line("Bumpy road!  Use ',' and '>' to change bumpiness.");
        bumpiness = 0.1f;
    }
}

static void toggle_fog()
{
    if (fog_enabled) {
        glDisable(GL_FOG);
        print_line("It's a clear day!");
        fog_enabled = false;
    } else {
        glEnable(GL_FOG);
        print_line("It's foggy: use +/- to change fog density.");
        set_fog_density(0.01f);
        fog_enabled = true;
    }
}

// Doubling has no limit, but it stops where the result would no longer be a
// finite number: halving could never bring an infinite value back.
static void double_fog_density()
{
    const float doubled = fog_density * 2.0f;
    set_fog_density(std::isfinite(doubled) ? doubled : fog_density);
}

// A bump is a random number below 2^31 times the amplitude, so the amplitude
// stops doubling where that product would overflow.
static void double_bumpiness()
{
    const float doubled = bumpiness * 2.0f;
    if (std::isfinite(doubled * 2147483648.0f)) {
        bumpiness = doubled;
    }
}

void keyboard(unsigned char key, int, int)
{
    switch (key) {
    case 27: // ESC
        std::exit(0);
    case '+':
        double_fog_density();
        break;
    case '-':
        set_fog_density(fog_density * 0.5f);
        break;
    case '<':
    case ',': // the bump message names ','; it shares a key with '<'
        bumpiness = bumpiness / 2.0f;
        break;
    case '>':
        double_bumpiness();
        break;
    case 'b':
        toggle_bumps();
        break;
    case 'f':
        toggle_fog();
        break;
    default:
        break;
    }
}
