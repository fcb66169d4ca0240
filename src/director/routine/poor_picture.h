// What a routine that runs may still draw poorly, said in words: the eye
// inside a house, or nothing of the scene in the viewing volume.
#pragma once

#include <string>

#include "director/seam/seam.h"

// One line on what is poor in the frame's picture; empty when nothing is.
std::string poor_picture_note(const captured_frame& frame);
