#pragma once

// A region of a source file compiled for an instruction set beyond the baseline, between
// TWEENKIT_TARGET_BEGIN("avx2,fma") and TWEENKIT_TARGET_END: GCC takes the target from its
// pragma, clang from its attribute pragma. GCC 12's own AVX-512 intrinsics trip its
// uninitialised-value warnings, which the region silences.
#define TWEENKIT_PRAGMA(...) _Pragma(#__VA_ARGS__)
#if defined(__clang__)
#define TWEENKIT_TARGET_BEGIN(isa)                                                                 \
    TWEENKIT_PRAGMA(clang attribute push(__attribute__((target(isa))), apply_to = function))
#define TWEENKIT_TARGET_END TWEENKIT_PRAGMA(clang attribute pop)
#else
#define TWEENKIT_TARGET_BEGIN(isa)                                                                 \
    TWEENKIT_PRAGMA(GCC push_options)                                                              \
    TWEENKIT_PRAGMA(GCC target(isa))                                                               \
    TWEENKIT_PRAGMA(GCC diagnostic push)                                                           \
    TWEENKIT_PRAGMA(GCC diagnostic ignored "-Wuninitialized")                                      \
    TWEENKIT_PRAGMA(GCC diagnostic ignored "-Wmaybe-uninitialized")
#define TWEENKIT_TARGET_END                                                                        \
    TWEENKIT_PRAGMA(GCC diagnostic pop)                                                            \
    TWEENKIT_PRAGMA(GCC pop_options)
#endif
