#pragma once

// The exact decimal tolerances are public: realcheck/decimal.h.
#include "realcheck/decimal.h"
