// The fixed-function state that WebGL lacks, for the drawing of every
// primitive (pipeline.cpp): fog and the six clip planes, set through glFog*,
// glEnable, glDisable and glClipPlane (fixed_entry.cpp), and lines wider
// than a pixel (flush_entry.cpp).
#pragma once

#include <GL/gl.h>

#include <array>

namespace pipeline {

struct fog_settings {
    bool on = false;
    GLenum mode = GL_EXP;
    float density = 1.0f, start = 0.0f, end = 1.0f;
    float colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
};
extern fog_settings fog;

const int CLIP_PLANES = 6;
struct clip_plane {
    bool on = false;
    std::array<float, 4> eye{0.0f, 0.0f, 0.0f, 0.0f}; // in eye coordinates
};
extern clip_plane clip[CLIP_PLANES];

// While on, every fragment is drawn as its window depth, in 24 bits spread
// over red (highest), green and blue, and every clear of the colour clears
// to white, the depth 1 of a cleared depth buffer: for reading depths, which
// WebGL cannot read from its depth buffer.
extern bool depth_as_colour;

// Lines: the width glLineWidth asked for, in the program's pixels; the
// drawing buffer's pixels to one of them (the screen's pixel ratio, as the
// page fits the buffer to the screen); and the viewport's size, which the
// width is measured in.
extern float line_width, pixel_scale;
extern int viewport_w, viewport_h;

// Draws what was gathered: before anything that changes how it would be
// drawn, clears or reads the picture, or ends the frame.
void draw_gathered();

// What WebGL keeps of the programs' state, kept here too, so that a context
// the browser takes away and gives back is set up again as it was
// (context_entry.cpp): the capabilities switched on, the clear colour, the
// depth test's function, the polygon offset, the viewport and the scissor
// box.
struct webgl_state {
    static const int CAPABILITIES = 5;
    GLenum capability[CAPABILITIES] = {GL_DEPTH_TEST, GL_SCISSOR_TEST, GL_BLEND, GL_CULL_FACE, GL_POLYGON_OFFSET_FILL};
    bool on[CAPABILITIES] = {};
    float clear_colour[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    GLenum depth_function = GL_LESS;
    float offset_factor = 0.0f, offset_units = 0.0f;
    int viewport[4] = {0, 0, 0, 0};
    int scissor[4] = {0, 0, 0, 0};
};
extern webgl_state webgl;
void note_capability(GLenum cap, bool on);

// While the context is lost nothing is drawn (WebGL draws nothing then, and
// the shader program cannot be made); once it is given back, the shader
// program is made afresh and the state set again.
void lose_context();
void restore_context();

} // namespace pipeline
