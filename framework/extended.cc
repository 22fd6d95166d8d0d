#include "framework/extended.h"
