/* The picture decoder of the system's stb, built from its header into the picture fuzzer so that
   the fuzzer follows, and the sanitizers check, the decoder's own code. */
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>
