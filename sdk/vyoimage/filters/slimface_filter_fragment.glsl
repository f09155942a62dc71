// Slim face: the picture near each cheek and jaw point is drawn from further
// out, so the contour moves towards the nose (53) or the mouth (90). Points
// are in pixels relative to the face area's corner; each warp reaches one
// eye distance (96 to 97). premulAlpha 1.0 premultiplies the output.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform float keyPoints[196];
uniform float textureWidth;
uniform float textureHeight;
uniform float slimStrength;
uniform vec4 slim_face_area;
uniform float premulAlpha;

vec2 point(int i)
{
    return vec2(keyPoints[2 * i], keyPoints[2 * i + 1]);
}

vec2 warp(vec2 p, int from, int towards, float f, float radius)
{
    vec2 o = point(from);
    vec2 shift = (point(towards) - o) * f;
    return p - shift * clamp(1.0 - distance(p, o) / radius, 0.0, 1.0);
}

void main()
{
    vec2 size = vec2(textureWidth, textureHeight);
    vec2 corner = slim_face_area.xy;
    vec2 p = textureCoordinate * size - corner;
    float radius = distance(point(96), point(97));
    float f = slimStrength * 0.012;
    if (radius > 0.0 && f != 0.0) {
        p = warp(p, 5, 53, f, radius);
        p = warp(p, 27, 53, f, radius);
        p = warp(p, 6, 53, f, radius);
        p = warp(p, 26, 53, f, radius);
        p = warp(p, 7, 53, f, radius);
        p = warp(p, 25, 53, f, radius);
        p = warp(p, 8, 53, 2.0 * f, radius);
        p = warp(p, 24, 53, 2.0 * f, radius);
        p = warp(p, 9, 90, 2.0 * f, radius);
        p = warp(p, 23, 90, 2.0 * f, radius);
        p = warp(p, 10, 90, 2.0 * f, radius);
        p = warp(p, 22, 90, 2.0 * f, radius);
        p = warp(p, 11, 90, 2.0 * f, radius);
        p = warp(p, 21, 90, 2.0 * f, radius);
        p = warp(p, 12, 90, 2.0 * f, radius);
        p = warp(p, 20, 90, 2.0 * f, radius);
        p = warp(p, 13, 90, 2.0 * f, radius);
        p = warp(p, 19, 90, 2.0 * f, radius);
        p = warp(p, 14, 90, 2.0 * f, radius);
        p = warp(p, 18, 90, 2.0 * f, radius);
        p = warp(p, 15, 90, 2.0 * f, radius);
        p = warp(p, 17, 90, 2.0 * f, radius);
    }
    vec4 c = texture2D(inputImageTexture, (p + corner) / size);
    if (premulAlpha == 1.0)
        c.rgb *= c.a;
    gl_FragColor = c;
}
