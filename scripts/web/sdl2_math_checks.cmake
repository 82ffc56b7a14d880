# Answers to SDL2's configure checks for the C99 math functions, which
# Emscripten's C library has every one of: given up front (cmake -C), they
# spare the configure step 39 test links of a few seconds each.
set(HAVE_LIBM 1 CACHE INTERNAL "")
foreach(fn atan atan2 atanf atan2f ceil ceilf copysign copysignf cos cosf
           exp expf fabs fabsf floor floorf fmod fmodf log logf log10 log10f
           lround lroundf pow powf round roundf scalbn scalbnf sin sinf sqrt
           sqrtf tan tanf acos acosf asin asinf trunc truncf)
  string(TOUPPER ${fn} upper)
  set(HAVE_${upper} 1 CACHE INTERNAL "")
endforeach()
