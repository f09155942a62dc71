#pragma once

#include <qopengl.h>

class QOpenGLFunctions;

// Deletes texture when it names one and makes a new one in its place on the
// bound texture unit: linear filtering, edges clamped, left unbound. With
// the context the texture belongs to current.
void remakeLinearTexture(QOpenGLFunctions &gl, GLuint &texture);
