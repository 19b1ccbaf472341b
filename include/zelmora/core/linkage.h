// What lets every public header serve C11 and C++ alike: C linkage for the
// routines and variables, and named constants of one exact type in both.
#pragma once

#ifdef __cplusplus
#define ZELMORA_BEGIN_C extern "C" {
#define ZELMORA_END_C }
// C++ keeps the constant's own type, so overloads and deductions see a uint8_t as one.
#define ZELMORA_CONSTANT(type, name, value) constexpr type name = (value)
#else
#define ZELMORA_BEGIN_C
#define ZELMORA_END_C
// C has no typed constant usable in an array size or a case label: an enum constant is.
#define ZELMORA_CONSTANT(type, name, value) enum { name = (value) }
#endif
