// The OpenGL entry points (GL 3.3 core or GLES 3.0), loaded through glad.
#pragma once

#include <glad/gl.h>
