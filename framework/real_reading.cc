#include "framework/real_reading.h"
