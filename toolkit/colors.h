#pragma once

#include "drawing/colors.h"
