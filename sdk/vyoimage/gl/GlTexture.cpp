/*
 * Swaps a texture name for a fresh one with its sampling set but no storage, which the caller
 * still has to define.
 */
#include "gl/GlTexture.h"

#include <QOpenGLFunctions>

void remakeLinearTexture(QOpenGLFunctions &gl, GLuint &texture)
{
    if (texture != 0)
        gl.glDeleteTextures(1, &texture);
    gl.glGenTextures(1, &texture);
    gl.glBindTexture(GL_TEXTURE_2D, texture);
    // The default minifying filter expects mipmaps; without them the texture would be incomplete.
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl.glBindTexture(GL_TEXTURE_2D, 0);
}
