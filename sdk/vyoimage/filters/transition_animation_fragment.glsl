// One picture of a transition step, outgoing (imgIndex 0) or incoming (1):
// the kind decides the picture's alpha at this point of the step (progress
// 0..1). Tilted pictures fade out across their outermost texels.
varying vec2 textureCoordinate;
uniform sampler2D fgImageTexture;
uniform int transitionType;
uniform float imgAlpha;
uniform int imgIndex;
uniform int useEdgeAlpha;
uniform float xyRatio;
uniform float progress;
uniform int moveDirection;
uniform float premulAlpha;
uniform float xRotation;
uniform float yRotation;

const int FADE_IN_FADE_OUT = 0;
const int RIGHT_IN_LEFT_OUT = 1;
const int APERTURE = 2;
const int WIPE = 3;
const int OPEN_DOOR = 4;
const int SHRED = 5;

const vec2 centre = vec2(0.5, 0.5);

// 1 up to inner, 0 from outer on, smooth between (inner < outer).
float fallOff(float inner, float outer, float x)
{
    return 1.0 - smoothstep(inner, outer, x);
}

// Measured along the radius: m is the distance from the centre to the line
// 0.002 inside the nearest edge.
float edgeAlpha(vec2 uv)
{
    if (useEdgeAlpha == 0)
        return 1.0;
    if (uv.x > 0.004 && uv.x < 0.996 && uv.y > 0.004 && uv.y < 0.996)
        return 1.0;
    float m = 0.0;
    if (uv.y > 0.996)
        m = distance(vec2(uv.x, 0.998), centre);
    if (uv.y < 0.004)
        m = distance(vec2(uv.x, 0.002), centre);
    if (uv.x > 0.996)
        m = distance(vec2(0.998, uv.y), centre);
    if (uv.x < 0.004)
        m = distance(vec2(0.002, uv.y), centre);
    return fallOff(m - 0.002, m + 0.002, distance(uv, centre));
}

vec4 finish(vec3 rgb, float alpha)
{
    if (premulAlpha == 1.0)
        return vec4(rgb * alpha, alpha);
    return vec4(rgb, alpha);
}

vec4 aperture(vec4 c, float e)
{
    float dist = distance(vec2(textureCoordinate.x, textureCoordinate.y * xyRatio), vec2(0.5, 0.5 * xyRatio));
    float g = fallOff(progress, progress + 0.03, dist);
    if (imgIndex == 1)
        return finish(c.rgb, min(g * c.a, e));
    float h = progress <= 0.5 ? 1.0 : 1.0 - g;
    return finish(c.rgb, min(e, h * c.a));
}

vec4 wipe(vec4 c, float e)
{
    float x = moveDirection == 0 ? 1.0 - textureCoordinate.x : textureCoordinate.x;
    float g = fallOff(progress, progress + 0.001, x);
    float shown = imgIndex == 1 ? g : 1.0 - g;
    return finish(c.rgb, min(c.a * shown, e));
}

// Each door panel holds its half of the picture squeezed toward its outer edge.
vec4 openDoor(float e)
{
    vec2 uv = textureCoordinate;
    if (imgIndex == 0) {
        float squeeze = 1.0 - progress + 0.001;
        if (uv.x < 0.5) {
            if (uv.x >= 0.5 * (1.0 - progress))
                return vec4(0.0);
            uv.x = uv.x / squeeze;
        } else {
            if (uv.x <= 1.0 - 0.5 * (1.0 - progress))
                return vec4(0.0);
            uv.x = (uv.x - progress) / squeeze;
        }
    }
    vec4 c = texture2D(fgImageTexture, uv);
    return finish(c.rgb, min(c.a, e));
}

void main()
{
    float e = edgeAlpha(textureCoordinate);
    if (transitionType == OPEN_DOOR) {
        gl_FragColor = openDoor(e);
        return;
    }
    vec4 c = texture2D(fgImageTexture, textureCoordinate);
    if (transitionType == RIGHT_IN_LEFT_OUT)
        gl_FragColor = finish(c.rgb, min(e, c.a));
    else if (transitionType == APERTURE)
        gl_FragColor = aperture(c, e);
    else if (transitionType == WIPE)
        gl_FragColor = wipe(c, e);
    else
        gl_FragColor = finish(c.rgb, min(e, imgAlpha * c.a));
}
