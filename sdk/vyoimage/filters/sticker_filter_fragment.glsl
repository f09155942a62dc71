// The sticker picture, or the frame while it is copied, as it is or
// premultiplied by its alpha when premulAlpha is 1.0. inputImageTexture is
// declared for the worker's uniform set and not read.
varying vec2 textureCoordinate;
uniform sampler2D stickerTexture;
uniform sampler2D inputImageTexture;
uniform float premulAlpha;

void main()
{
    vec4 texel = texture2D(stickerTexture, textureCoordinate);
    if (premulAlpha == 1.0)
        texel.rgb *= texel.a;
    gl_FragColor = texel;
}
