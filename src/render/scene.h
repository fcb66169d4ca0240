// The scene: colours, the drawing routines for the world and the car, and
// the camera routine that places the eye and draws both for the current view.
#pragma once

extern float grass[3];
extern float road[3];
extern float house_wall[3];
extern float house_roof[3];
extern float car_body[3];
extern float car_axle[3];
extern float car_wheel[3];

// Grass disc, road ring and the eight houses, in world coordinates.
void draw_scenery();
// One house centred on (x, y) on the ground, scaled by s: its walls stand
// from x - s to x + s and y - s to y + s, from the ground up to z = s, and
// its roof's ridge runs along y at z = 1.5 s.
void draw_house(float x, float y, float s);
// Where the scenery's houses stand.
struct house_place {
    float x, y, s;
};
constexpr int HOUSE_COUNT = 8;
extern const house_place HOUSES[HOUSE_COUNT];
// The car at the origin of the current frame, facing +x, z up.
void draw_car();

// The same, their quadrics cut into as few rings as keep the outline: fewer
// triangles, the same picture in flat colours.
void draw_scenery_outline();
void draw_car_outline();

// The two drawing orders of the views. A world-anchored view draws the
// scenery where the camera left the world frame and then puts the car at its
// pose; a car-anchored view draws the car at the origin and then brings the
// world into the car's frame, lifted by scenery_dz.
void draw_world_anchored();
void draw_car_anchored(float scenery_dz);

// gluLookAt with +z up. When the line of sight is vertical, (0, 0, 1) cannot
// serve as the up vector; -x is used then, the orientation of the distant view.
void look_at_z_up(double eye_x, double eye_y, double eye_z,
                  double centre_x, double centre_y, double centre_z);

// Places the camera for `view` and draws the frame; the full program and the
// reduced one each link their own.
void set_viewpoint();
