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
varying vec2 textureCoordinate;
varying vec2 outputPosition;
uniform sampler2D inputImageTexture;
uniform vec2 pixel_size;

// BT.709, limited range: luma 16..235, chroma 16..240 around 128, the rows
// of chroma summing to 0 so that greys keep 128. The stored byte is the
// value rounded to the nearest level.
const vec3 kLuma = vec3(0.1825859, 0.6142306, 0.0620071);
const vec3 kBlueDifference = vec3(-0.1006437, -0.3385720, 0.4392157);
const vec3 kRedDifference = vec3(0.4392157, -0.3989422, -0.0402735);

float luma(vec2 at)
{
    return dot(texture2D(inputImageTexture, at).rgb, kLuma) + 16.0 / 255.0;
}

vec2 chroma(vec2 at)
{
    vec3 rgb = texture2D(inputImageTexture, at).rgb;
    return vec2(dot(rgb, kBlueDifference), dot(rgb, kRedDifference)) + 128.0 / 255.0;
}

void main()
{
    float s = textureCoordinate.x;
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
