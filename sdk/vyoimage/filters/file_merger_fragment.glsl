// A layer's picture, premultiplied by its alpha when premulAlpha is 1.0 (a
// straight-alpha source); blending expects premultiplied colour.
varying vec2 textureCoordinate;
uniform sampler2D fgImageTexture;
uniform float premulAlpha;

void main()
{
    vec4 texel = texture2D(fgImageTexture, textureCoordinate);
    if (premulAlpha == 1.0)
        texel.rgb *= texel.a;
    gl_FragColor = texel;
}
