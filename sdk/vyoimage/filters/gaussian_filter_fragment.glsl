// One direction of a Gaussian blur, sigma 4, over 17 taps spaced by
// pixel_size; drawn across and then down it equals the 17 x 17 kernel. All
// four channels are blurred.
varying vec2 textureCoordinate;
uniform sampler2D inputTexture;
uniform vec2 pixel_size;
uniform float premulAlpha;

void main()
{
    const float sigma = 4.0;
    vec4 sum = vec4(0.0);
    float total = 0.0;
    for (int i = -8; i <= 8; ++i) {
        float w = exp(-float(i * i) / (2.0 * sigma * sigma));
        sum += texture2D(inputTexture, textureCoordinate + float(i) * pixel_size) * w;
        total += w;
    }
    vec4 c = sum / total;
    gl_FragColor = premulAlpha == 1.0 ? vec4(c.rgb * c.a, c.a) : c;
}
