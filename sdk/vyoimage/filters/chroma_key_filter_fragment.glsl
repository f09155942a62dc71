// A one-pass green-screen key of fgImage over bgImage: chroma distance
// averaged over five taps, mask and spill curves, grey despill, then colour,
// gamma, contrast and brightness.
varying vec2 tex_coord;
uniform sampler2D fgImage;
uniform sampler2D bgImage;
uniform vec2 chroma_key;
uniform float similarity;
uniform float smoothness;
uniform float spill;
uniform vec2 pixel_size;
uniform vec4 color;
uniform float gamma;
uniform float contrast;
uniform float brightness;
uniform float premulAlpha;

// Limited-range BT.709 luma and chroma of an RGB colour.
const mat4 yuv_mat = mat4(0.182586, -0.100644, 0.439216, 0.0,
                          0.614231, -0.338572, -0.398942, 0.0,
                          0.062007, 0.439216, -0.040274, 0.0,
                          0.062745, 0.501961, 0.501961, 1.0);

float chromaDistance(vec3 rgb)
{
    vec4 yuv = yuv_mat * vec4(rgb, 1.0);
    return distance(chroma_key, yuv.yz);
}

void main()
{
    vec4 fg = texture2D(fgImage, tex_coord);
    vec4 bg = texture2D(bgImage, tex_coord);
    float d = chromaDistance(fg.rgb);
    d += 2.0 * chromaDistance(texture2D(fgImage, tex_coord + vec2(pixel_size.x, pixel_size.y / 2.0)).rgb);
    d += 2.0 * chromaDistance(texture2D(fgImage, tex_coord - vec2(pixel_size.x, pixel_size.y / 2.0)).rgb);
    d += 2.0 * chromaDistance(texture2D(fgImage, tex_coord + vec2(pixel_size.x / 2.0, -pixel_size.y)).rgb);
    d += 2.0 * chromaDistance(texture2D(fgImage, tex_coord - vec2(pixel_size.x / 2.0, -pixel_size.y)).rgb);
    d /= 9.0;
    float base = d - similarity;
    float mask = pow(clamp(base / smoothness, 0.0, 1.0), 1.5);
    float spillFactor = pow(clamp(base / spill, 0.0, 1.0), 1.5);
    vec4 c = fg * color;
    c.a *= mask;
    float grey = clamp(dot(c.rgb, vec3(0.2126, 0.7152, 0.0722)), 0.0, 1.0);
    c.rgb = vec3(grey) * (1.0 - spillFactor) + c.rgb * spillFactor;
    c.rgb = pow(c.rgb, vec3(gamma)) * contrast + brightness;
    vec4 outColour = bg * (1.0 - c.a) + c * c.a;
    gl_FragColor = premulAlpha == 1.0 ? vec4(outColour.rgb * outColour.a, outColour.a) : outColour;
}
