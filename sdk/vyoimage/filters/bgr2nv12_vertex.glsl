// Whole-target quad for the NV12 packing: the texture coordinate passes on
// unchanged, and the position mapped to 0..1 tells the fragment stage where in
// the output framebuffer it is (y 0 at row 0, 1 at the far edge of the last).
attribute vec4 a_position;
attribute vec2 a_texcoord;
uniform mat4 mvpMatrix;
varying vec2 textureCoordinate;
varying vec2 outputPosition;

void main()
{
    gl_Position = mvpMatrix * a_position;
    textureCoordinate = a_texcoord;
    outputPosition = (a_position.xy + 1.0) * 0.5;
}
