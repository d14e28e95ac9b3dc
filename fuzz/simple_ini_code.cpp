// The ini reader's code, compiled here with the fuzz build's coverage and
// sanitizers so that the fuzzer sees into it and checks its memory use.
// Linked ahead of the prebuilt library, it takes that library's place.
#define SI_IMPLEMENTATION
#include "scores/simple_ini.h"

template class CSimpleIniTempl<char, SI_GenericNoCase<char>, SI_ConvertA<char>>;
