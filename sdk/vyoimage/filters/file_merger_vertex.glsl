// One layer of a scene: the quad placed by the model-view-projection matrix,
// the texture coordinate passed on unchanged.
attribute vec4 a_position;
attribute vec2 a_texcoord;
uniform mat4 mvpMatrix;
varying vec2 textureCoordinate;

void main()
{
    gl_Position = mvpMatrix * a_position;
    textureCoordinate = a_texcoord;
}
