#pragma once

// Only plain char strings are used, so no Unicode converter is needed.
// The reader is built from the header itself: linking the packaged library
// would load ICU (two large shared libraries) at every start for nothing.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>
