// Whitening over the whole picture: lighter where it is already light, then
// redder and more saturated, then pinker. The face values are taken and do
// not change the output. premulAlpha 1.0 premultiplies the output.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform float redden;
uniform float whitening;
uniform float pinking;
uniform float premulAlpha;

float luma(vec3 v)
{
    return dot(v, vec3(0.299, 0.587, 0.114));
}

vec3 lighter(vec3 v)
{
    return vec3(1.0) - (vec3(1.0) - v) * (vec3(1.0) - v);
}

void main()
{
    vec4 c = texture2D(inputImageTexture, textureCoordinate);
    vec3 rgb = c.rgb;
    if (whitening != 0.0)
        rgb = clamp(mix(rgb, lighter(rgb), whitening * luma(rgb)), 0.0, 1.0);
    if (redden != 0.0) {
        vec3 red = mix(rgb, lighter(rgb), 0.2 * redden);
        vec3 m = mix(vec3(luma(red)), red, 1.0 + redden);
        vec3 n = mix(vec3(m.r, m.g, m.g), m, 0.5);
        float y = luma(n);
        rgb = clamp(mix(m, mix(n, sqrt(n), y), redden * y), 0.0, 1.0);
    }
    if (pinking != 0.0) {
        vec3 pink = vec3(0.41, 0.568, 0.7640001) * sqrt(rgb) + vec3(0.59, 0.432, 0.2359999) * rgb;
        rgb = clamp(mix(rgb, pink, pinking * luma(rgb)), 0.0, 1.0);
    }
    if (premulAlpha == 1.0)
        rgb *= c.a;
    gl_FragColor = vec4(rgb, c.a);
}
