// Textured quad of the keying passes: the texture coordinate as tex_coord.
attribute vec4 a_position;
attribute vec2 a_texcoord;
uniform mat4 mvpMatrix;
varying vec2 tex_coord;

void main()
{
    gl_Position = mvpMatrix * a_position;
    tex_coord = a_texcoord;
}
