/* Debian's libstb is a shared library for the build machine: the browser build compiles the
   two parts the engine uses itself. */
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image.h>
#include <stb_image_write.h>
