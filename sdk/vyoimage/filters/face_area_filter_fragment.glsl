// Inside a face: filterType 1 smooths the skin in a soft window around the
// face area, 2 tints towards the lip colour (drawn only over the lip mesh).
// Other values write nothing. premulAlpha 1.0 premultiplies the output.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform float filterType;
uniform float smoothStrength;
uniform float redLipsStrength;
uniform vec4 smooth_face_area;
uniform float premulAlpha;

// Weighted green of one tap: neighbours whose green differs much count less.
float tap(float g0, vec2 offset, float base, inout float total)
{
    float g = texture2D(inputImageTexture, textureCoordinate + offset).g;
    float w = base * (1.0 - min(abs(g0 - g) * 3.6, 1.0));
    total += w;
    return g * w;
}

// An edge-keeping blur of the green channel on two rings of taps, stepped
// on a fixed 640 x 1136 grid.
float blurredGreen(float g0)
{
    vec2 outer = vec2(2.0 / 640.0, 2.0 / 1136.0);
    vec2 inner = vec2(1.6 / 640.0, 1.6 / 1136.0);
    float total = 0.2;
    float sum = 0.2 * g0;
    sum += tap(g0, vec2(0.0, -10.0) * outer, 0.08, total);
    sum += tap(g0, vec2(5.0, -8.0) * outer, 0.08, total);
    sum += tap(g0, vec2(8.0, -5.0) * outer, 0.08, total);
    sum += tap(g0, vec2(10.0, 0.0) * outer, 0.08, total);
    sum += tap(g0, vec2(8.0, 5.0) * outer, 0.08, total);
    sum += tap(g0, vec2(5.0, 8.0) * outer, 0.08, total);
    sum += tap(g0, vec2(0.0, 10.0) * outer, 0.08, total);
    sum += tap(g0, vec2(-5.0, 8.0) * outer, 0.08, total);
    sum += tap(g0, vec2(-8.0, 5.0) * outer, 0.08, total);
    sum += tap(g0, vec2(-10.0, 0.0) * outer, 0.08, total);
    sum += tap(g0, vec2(-8.0, -5.0) * outer, 0.08, total);
    sum += tap(g0, vec2(-5.0, -8.0) * outer, 0.08, total);
    sum += tap(g0, vec2(0.0, -6.0) * inner, 0.1, total);
    sum += tap(g0, vec2(-4.0, -4.0) * inner, 0.1, total);
    sum += tap(g0, vec2(-6.0, 0.0) * inner, 0.1, total);
    sum += tap(g0, vec2(-4.0, 4.0) * inner, 0.1, total);
    sum += tap(g0, vec2(0.0, 6.0) * inner, 0.1, total);
    sum += tap(g0, vec2(4.0, 4.0) * inner, 0.1, total);
    sum += tap(g0, vec2(6.0, 0.0) * inner, 0.1, total);
    sum += tap(g0, vec2(4.0, -4.0) * inner, 0.1, total);
    return sum / total;
}

// 1 at the face area's centre, fading to 0 a little beyond its edges.
float faceWeight()
{
    vec4 area = smooth_face_area;
    if (area.z <= 0.0 || area.w <= 0.0)
        return 0.0;
    float fx = ((textureCoordinate.x - area.x) / area.z - 0.5) / 0.4;
    float fy = ((textureCoordinate.y - area.y) / area.w - 0.5) / 0.4;
    float k = exp(-(fx * fx + fy * fy) / 2.0);
    return k < exp(-4.0) ? 0.0 : k;
}

vec3 smoothed(vec4 c)
{
    float k = faceWeight();
    if (k == 0.0)
        return c.rgb;
    float g0 = c.g;
    float blurred = blurredGreen(g0);
    float hp = g0 - blurred + 0.5;
    for (int i = 0; i < 5; ++i)
        hp = hp <= 0.5 ? 2.0 * hp * hp : 1.0 - 2.0 * (1.0 - hp) * (1.0 - hp);
    float a = 1.0 + pow(blurred, 0.3) * 0.09;
    vec3 s = clamp(c.rgb * a - vec3(hp) * (a - 1.0), 0.0, 1.0);
    s = mix(c.rgb, s, pow(g0, 0.33));
    s = mix(c.rgb, s, pow(g0, 0.39));
    // A strength above 1 pushes past the smoothed colour; pow is undefined
    // below 0.
    s = clamp(mix(c.rgb, s, smoothStrength), 0.0, 1.0);
    vec3 fg = pow(s, vec3(0.96));
    return c.rgb * (1.0 - k) + fg * k;
}

void main()
{
    vec4 c = texture2D(inputImageTexture, textureCoordinate);
    vec3 rgb;
    if (filterType == 1.0)
        rgb = smoothed(c);
    else if (filterType == 2.0)
        rgb = mix(c.rgb, vec3(0.502, 0.122, 0.102), redLipsStrength);
    else
        discard;
    if (premulAlpha == 1.0)
        rgb *= c.a;
    gl_FragColor = vec4(rgb, c.a);
}
