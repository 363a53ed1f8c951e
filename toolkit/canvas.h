#pragma once

// The canvas lives with the other drawing that needs no widget.
#include "drawing/canvas.h"
