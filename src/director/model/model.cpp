#include "director/model/model.h"

director_model model;
