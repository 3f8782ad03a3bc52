// stb_image compiled into the picture fuzzer, so the decoder the game calls in
// Debian's libstb is instrumented too (same header, same code); the
// executable's definitions take precedence over the shared library's.
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
