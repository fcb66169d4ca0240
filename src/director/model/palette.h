// The overview's colours and markers, and the legend that explains them.
#pragma once

constexpr float OVERVIEW_BACKGROUND[4] = {0.93f, 0.95f, 1.0f, 1.0f};
constexpr float PANEL_BACKGROUND[3] = {1.0f, 1.0f, 1.0f};
// Round an exercise's pictures, where their box leaves the half.
constexpr float MARGIN_COLOUR[3] = {0.45f, 0.45f, 0.5f};
constexpr float TEXT_COLOUR[3] = {0.05f, 0.05f, 0.15f};
constexpr float SELECTED_COLOUR[3] = {0.0f, 0.25f, 0.85f};
constexpr float FAULT_COLOUR[3] = {0.85f, 0.0f, 0.0f};
constexpr float HALO_COLOUR[3] = {1.0f, 1.0f, 1.0f};
constexpr float LABEL_GROUND[3] = {1.0f, 1.0f, 0.9f};
constexpr float EYE_COLOUR[3] = {0.0f, 0.0f, 0.0f};
constexpr float SIGHT_COLOUR[3] = {0.0f, 0.0f, 0.0f};
constexpr float CENTRE_COLOUR[3] = {0.75f, 0.0f, 0.75f};
constexpr float RIGHT_COLOUR[3] = {0.9f, 0.1f, 0.1f};
constexpr float UP_COLOUR[3] = {0.0f, 0.3f, 1.0f};
constexpr float BACK_COLOUR[3] = {0.0f, 0.65f, 0.75f};
constexpr float VOLUME_COLOUR[3] = {0.9f, 0.45f, 0.0f};
constexpr float CAR_ARROW_COLOUR[3] = {0.3f, 0.2f, 0.7f};
constexpr float SWAPPED_COLOUR[3] = {0.55f, 0.3f, 0.0f};

enum class marker { line, dashed, ring, cross, box, washed };
struct legend_entry {
    marker shape;
    const float* colour;
    const char* label;
};
// The overview's legend for a frame: what the overview shows of it
// (legend.cpp), derived with the frame's other values.
