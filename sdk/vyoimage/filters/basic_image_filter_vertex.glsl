// Textured quad of the basic picture program; pixel_size is declared for the
// filter's uniform set and does not change the output.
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
