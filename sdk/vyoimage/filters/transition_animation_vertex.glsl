// One picture of a transition step: the quad (or a shred triangle) through the
// model-view-projection matrix, the texture coordinate passed on unchanged.
attribute vec4 a_position;
attribute vec2 a_texcoord;
uniform mat4 mvpMatrix;
uniform vec2 pixel_size;
varying vec2 textureCoordinate;

void main()
{
    gl_Position = mvpMatrix * a_position;
    textureCoordinate = a_texcoord;
}
