/*
 * Defines the one program-wide instance behind the header's extern declaration.
 */
#include "director/model/frame_values.h"

frame_values derived;
