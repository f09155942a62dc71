// Packs a picture into NV12 bytes. The target is a quarter of the frame wide
// and one and a half frames high; each texel carries four bytes. The upper
// two thirds are the Y plane: texel c of row r holds Y of pixels 4c..4c+3.
// The lower third is the UV plane: texel c of chroma row j holds U, V of the
// 2x2 blocks at pixels 4c and 4c+2 of picture rows 2j and 2j+1.
//
// The texel's coordinate lies between pixels 4c+1 and 4c+2, so luma samples
// sit half and one and a half pixels to each side (pixel centres: no blur),
// and chroma samples sit one pixel to each side (block centres: the linear
// filter gives the mean of the four pixels).
//
// "targetT" 1 packs 4:2:2 instead: a target "texWidth" (half the frame)
// wide and one frame high, texel c holding Y0 U Y1 V of pixels 2c and 2c+1,
// chroma of their mean. "targetT" 2 is NV12 of the picture scaled between
// borders of "texBorder" (a fraction of the width) on each side, which are
// black.
varying vec2 textureCoordinate;
varying vec2 outputPosition;
uniform sampler2D inputImageTexture;
uniform vec2 pixel_size;
uniform float targetT;
uniform float texWidth;
uniform float texBorder;

// BT.709, limited range: luma 16..235, chroma 16..240 around 128, the rows
// of chroma summing to 0 so that greys keep 128. The stored byte is the
// value rounded to the nearest level.
const vec3 kLuma = vec3(0.1825859, 0.6142306, 0.0620071);
const vec3 kBlueDifference = vec3(-0.1006437, -0.3385720, 0.4392157);
const vec3 kRedDifference = vec3(0.4392157, -0.3989422, -0.0402735);

vec3 colourAt(vec2 at)
{
    if (targetT > 1.5) {
        float x = (at.x - texBorder) / (1.0 - 2.0 * texBorder);
        if (x < 0.0 || x > 1.0)
            return vec3(0.0);
        at.x = x;
    }
    return texture2D(inputImageTexture, at).rgb;
}

float luma(vec2 at)
{
    return dot(colourAt(at), kLuma) + 16.0 / 255.0;
}

vec2 chroma(vec2 at)
{
    vec3 rgb = colourAt(at);
    return vec2(dot(rgb, kBlueDifference), dot(rgb, kRedDifference)) + 128.0 / 255.0;
}

void main()
{
    float s = textureCoordinate.x;
    if (targetT > 0.5 && targetT < 1.5) {
        float halfPixel = 0.25 / texWidth;
        float t = outputPosition.y;
        vec2 uv = chroma(vec2(s, t));
        gl_FragColor = vec4(luma(vec2(s - halfPixel, t)), uv.x, luma(vec2(s + halfPixel, t)), uv.y);
        return;
    }
    float p = pixel_size.x;
    if (outputPosition.y < 2.0 / 3.0) {
        float t = outputPosition.y * 1.5;
        gl_FragColor = vec4(luma(vec2(s - 1.5 * p, t)), luma(vec2(s - 0.5 * p, t)),
                            luma(vec2(s + 0.5 * p, t)), luma(vec2(s + 1.5 * p, t)));
    } else {
        float t = (outputPosition.y - 2.0 / 3.0) * 3.0;
        gl_FragColor = vec4(chroma(vec2(s - p, t)), chroma(vec2(s + p, t)));
    }
}
