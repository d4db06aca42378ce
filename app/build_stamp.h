// The build stamp the about box shows: "KOWABI", the build date and the build time.
#pragma once

#include "platform/cstring.h"

extern CString g_strBuildStamp;

// Fixed when the program is built, not read from the clock.
CString FormatBuildStamp();
