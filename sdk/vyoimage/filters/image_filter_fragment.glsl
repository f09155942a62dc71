// The input picture as it is, or premultiplied by its alpha when premulAlpha
// is 1.0.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform float premulAlpha;

void main()
{
    vec4 texel = texture2D(inputImageTexture, textureCoordinate);
    if (premulAlpha == 1.0)
        texel.rgb *= texel.a;
    gl_FragColor = texel;
}
