// Green screen, pass 3: the chroma distance averaged over five taps gives
// the key mask (alpha) and the spill factor (blue); red and green stay.
varying vec2 tex_coord;
uniform sampler2D srcImage;
uniform float similarity;
uniform float smoothness;
uniform float spill;
uniform float premulAlpha;

void main()
{
    vec4 c = texture2D(srcImage, tex_coord);
    float d = c.a;
    d += texture2D(srcImage, tex_coord + vec2(1.0 / 640.0, 1.732 / 360.0)).a;
    d += texture2D(srcImage, tex_coord - vec2(1.0 / 640.0, 1.732 / 360.0)).a;
    d += texture2D(srcImage, tex_coord + vec2(1.732 / 640.0, -1.0 / 360.0)).a;
    d += texture2D(srcImage, tex_coord - vec2(1.732 / 640.0, -1.0 / 360.0)).a;
    float base = d * 0.2 - similarity;
    float spillFactor = pow(clamp(base / spill, 0.0, 1.0), 1.5);
    float mask = pow(clamp(base / smoothness, 0.0, 1.0), 1.5);
    gl_FragColor = vec4(c.r, c.g, spillFactor, mask);
}
