// The renderer's GL entry points on the web: WebGL 2 as OpenGL ES 3.0 through emscripten's headers.
// The renderer keeps to what OpenGL 3.3 core and ES 3.0 share, so the same code builds on both.
#pragma once
#include <GLES3/gl3.h>
#include <GLES2/gl2ext.h>
