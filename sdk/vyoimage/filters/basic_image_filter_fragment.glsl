// A channel's basic picture: colour, opacity and rounded corners (normal
// mode), or the crop of the clip pass (isClip 1), with anti-aliased edges for
// a tilted quad. Texture row 0 is the picture's first row.
varying vec2 textureCoordinate;
uniform sampler2D inputImageTexture;
uniform float brightness;
uniform float contrast;
uniform float saturation;
uniform float alphaValue;
uniform float isRoundCamera;
uniform float xRadius;
uniform float yRadius;
uniform float xyRatio;
uniform float isClip;
uniform float isClipPerspect;
uniform float inXbias;
uniform float inYbias;
uniform float isRotate;
uniform float xRotation;
uniform float yRotation;
uniform float premulAlpha;

const vec3 luminance = vec3(0.2125, 0.7154, 0.0721);

// Distance from the centre of the rounded corner the point lies in; 0 away
// from the corners. y is scaled so the corner is round in pixels.
float cornerDistance(vec2 t, float xb, float yb)
{
    vec2 centre = vec2(xRadius, yRadius * xyRatio);
    float left = t.x - xb;
    float right = 1.0 - t.x - xb;
    float top = t.y - yb;
    float bottom = 1.0 - t.y - yb;
    if (left < xRadius && top < yRadius)
        return length(vec2(left, top * xyRatio) - centre);
    if (t.x + xb > 1.0 - xRadius && top < yRadius)
        return length(vec2(right, top * xyRatio) - centre);
    if (left < xRadius && t.y + yb > 1.0 - yRadius)
        return length(vec2(left, bottom * xyRatio) - centre);
    if (t.x + xb > 1.0 - xRadius && t.y + yb > 1.0 - yRadius)
        return length(vec2(right, bottom * xyRatio) - centre);
    return 0.0;
}

float cornerAlpha(vec2 t, float xb, float yb)
{
    float d = cornerDistance(t, xb, yb);
    if (d == 0.0)
        return 1.0;
    return 1.0 - smoothstep(xRadius - 0.001, xRadius + 0.001, d);
}

float fade(vec2 edgePoint, float len)
{
    float maxL = distance(edgePoint, vec2(0.5));
    return 1.0 - smoothstep(maxL - 0.002, maxL + 0.002, len);
}

float edgeAlpha(vec2 t)
{
    if (t.x > 0.004 && t.x < 0.996 && t.y > 0.004 && t.y < 0.996)
        return 1.0;
    float len = distance(t, vec2(0.5));
    float alpha = 1.0;
    if (t.y > 0.996)
        alpha = fade(vec2(t.x, 0.998), len);
    else if (t.y < 0.004)
        alpha = fade(vec2(t.x, 0.002), len);
    if (t.x > 0.996)
        alpha = fade(vec2(0.998, t.y), len);
    else if (t.x < 0.004)
        alpha = fade(vec2(0.002, t.y), len);
    return alpha;
}

// Held to the range before premultiplying: a channel above its alpha would
// brighten what the picture is blended over.
vec4 finish(vec3 colour, float alpha)
{
    vec3 held = clamp(colour, 0.0, 1.0);
    if (premulAlpha == 1.0)
        return vec4(held * alpha, alpha);
    return vec4(held, alpha);
}

void main()
{
    vec2 t = textureCoordinate;
    vec4 c = texture2D(inputImageTexture, t);
    if (isClip == 1.0) {
        float alpha = c.a;
        if (inXbias > 0.0 || inYbias > 0.0) {
            bool outside = t.x < inXbias || t.x > 1.0 - inXbias || t.y < inYbias || t.y > 1.0 - inYbias;
            alpha = outside ? 0.0 : min(c.a, cornerAlpha(t, inXbias, inYbias));
        }
        gl_FragColor = finish(c.rgb, alpha);
        return;
    }
    float grey = dot(c.rgb, luminance);
    vec3 saturated = mix(vec3(grey), c.rgb, saturation);
    vec3 colour = (saturated - 0.5) * contrast + 0.5 + brightness;
    float alpha = min(min(c.a, cornerAlpha(t, inXbias, inYbias)), alphaValue);
    if (isRotate != 0.0) {
        float edge = edgeAlpha(t);
        if (isClipPerspect == 1.0)
            alpha = c.a < 0.05 ? c.a : min(edge, alphaValue);
        else
            alpha = min(edge, alpha);
    }
    gl_FragColor = finish(colour, alpha);
}
