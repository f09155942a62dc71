// A face detector's input. Scale pass (isScale): the picture as it is.
// Normalise pass: the mean colour (123, 104, 117) subtracted, and above bgY
// (the rows beyond the picture) the fill colour (117, 123, 104). Negative
// channels come back as 0.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform bool isScale;
uniform float bgY;

void main()
{
    vec4 colour = texture2D(inputImageTexture, textureCoordinate);
    if (isScale) {
        gl_FragColor = colour;
    } else if (textureCoordinate.y > bgY) {
        gl_FragColor = vec4(117.0 / 255.0, 123.0 / 255.0, 104.0 / 255.0, 1.0);
    } else {
        gl_FragColor = vec4(colour.r - 123.0 / 255.0, colour.g - 104.0 / 255.0, colour.b - 117.0 / 255.0, 1.0);
    }
}
