#pragma once

#include "drawing/qt_translations.h"
