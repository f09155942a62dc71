// Green screen, pass 4: the mask softened over the diagonal neighbours and
// the source colour despilled towards grey; the mask in alpha.
varying vec2 tex_coord;
uniform sampler2D srcImage;
uniform sampler2D image2;
uniform float premulAlpha;

void main()
{
    vec4 k = texture2D(srcImage, tex_coord);
    float mask = k.a;
    mask += texture2D(srcImage, tex_coord + vec2(1.0 / 640.0, 1.0 / 360.0)).a;
    mask += texture2D(srcImage, tex_coord + vec2(-1.0 / 640.0, 1.0 / 360.0)).a;
    mask += texture2D(srcImage, tex_coord + vec2(1.0 / 640.0, -1.0 / 360.0)).a;
    mask += texture2D(srcImage, tex_coord + vec2(-1.0 / 640.0, -1.0 / 360.0)).a;
    mask /= 5.0;
    float spillFactor = k.b;
    vec3 f = texture2D(image2, tex_coord).rgb;
    float desat = dot(f, vec3(0.2126, 0.7152, 0.0722));
    float fRB = (f.r + f.b) * 0.45;
    float s = fRB * mask / max(desat, 0.0001);
    if (mask < 0.999) {
        s *= fRB;
        mask = pow(mask, 3.0 - 2.0 * fRB);
    }
    spillFactor *= min(s, 1.0);
    vec3 colour = vec3(desat, 0.93 * desat, desat) * (1.0 - spillFactor) + f * spillFactor;
    gl_FragColor = vec4(colour, mask);
}
