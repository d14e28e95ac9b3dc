#pragma once

// Only plain char strings are used. Without this the header asks for a
// Unicode converter header that is not installed; the reader itself comes
// from the SimpleIni library.
#define SI_NO_CONVERSION
#include <SimpleIni.h>
