// The input picture as it is: the merger's layers arrive premultiplied, and a
// program that only samples keeps Mesa's software rasteriser on its fast
// path for textured copies.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;

void main()
{
    gl_FragColor = texture2D(inputImageTexture, textureCoordinate);
}
