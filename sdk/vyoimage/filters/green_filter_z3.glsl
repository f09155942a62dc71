// Green screen, pass 5: the foreground over the background with a little of
// the background's light wrapped round the edge. A transparent background
// leaves the room transparent around the person.
varying vec2 tex_coord;
uniform sampler2D srcImage;
uniform sampler2D image2;
uniform float premulAlpha;

const float cov_y = 0.75;
const float wrap_cof = 0.08;

void main()
{
    vec4 fg = texture2D(srcImage, tex_coord);
    vec4 bg = texture2D(image2, tex_coord);
    float a = fg.a;
    float m = smoothstep(0.35, 0.95, a);
    float cov = 1.0 - max(0.0, a - cov_y) / (1.0 - cov_y);
    fg = clamp(fg + bg * cov * wrap_cof, 0.0, 1.0);
    if (bg.a > 0.001)
        gl_FragColor = bg * (1.0 - m) + fg * m;
    else
        gl_FragColor = vec4(fg.rgb, m);
}
