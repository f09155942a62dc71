// The YUV planes' quad: the position through the model-view-projection
// matrix, the texture coordinate passed on.
attribute vec4 a_position;
attribute vec2 a_texcoord;
uniform mat4 mvpMatrix;
varying vec2 textureOut;

void main()
{
    gl_Position = mvpMatrix * a_position;
    textureOut = a_texcoord;
}
