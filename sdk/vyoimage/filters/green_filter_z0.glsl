// Green screen, pass 1 and 2: drawType 1 copies the source; otherwise the
// source colour with its chroma distance from the key in alpha, dark
// non-green pixels near the texture's start counting as further away.
varying vec2 tex_coord;
uniform sampler2D srcImage;
uniform float drawType;
uniform float premulAlpha;

const vec2 chroma_key = vec2(0.17, 0.11);
// Limited-range BT.709 luma and chroma of an RGB colour.
const mat4 yuv_mat = mat4(0.182586, -0.100644, 0.439216, 0.0,
                          0.614231, -0.338572, -0.398942, 0.0,
                          0.062007, 0.439216, -0.040274, 0.0,
                          0.062745, 0.501961, 0.501961, 1.0);

void main()
{
    vec4 c = texture2D(srcImage, tex_coord);
    if (drawType == 1.0) {
        gl_FragColor = c;
        return;
    }
    vec4 yuv = yuv_mat * vec4(c.rgb, 1.0);
    float fy = 1.0 - tex_coord.y;
    float d = distance(chroma_key, yuv.yz) + max(0.0, 0.5 - c.g) * 0.25 * fy * fy;
    gl_FragColor = vec4(c.rgb, d);
}
