/*
 * Defines the one model object that the director's files share.
 */
#include "director/model.h"

director_model model;
