// What the browser build's toolchain (emscripten with clang 14 and libc++ 13) lacks, made up in one place:
// this header is included ahead of every source of the web build.
#pragma once

// The C library's <limits.h> defines PAGE_SIZE as a macro, which clashes with constants of that name.
#include <limits.h>
#undef PAGE_SIZE

// Coroutines: the final awaiter of a routine resumes its parent by a plain call rather than by returning
// the parent's handle (symmetric transfer), which clang 14 compiles to WebAssembly tail calls that the
// phones' browsers do not all run (Safari before 18.2).
#define ORBIS_NO_SYMMETRIC_TRANSFER 1

#ifdef __cplusplus
#include <charconv>
#include <system_error>

// libc++ 13 has integer to_chars and from_chars only; the floating-point forms the engine uses (shortest
// round-trip text, locale-free reading) are given here.
namespace std
{
to_chars_result to_chars(char* first, char* last, float value);
to_chars_result to_chars(char* first, char* last, double value);
from_chars_result from_chars(const char* first, const char* last, float& value);
from_chars_result from_chars(const char* first, const char* last, double& value);
} // namespace std
#endif
