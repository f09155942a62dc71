// The foreground over the background by the score map: 255 shows the
// foreground, 0 the background; scores beyond are held to that range.
varying vec2 textureCoordinate;
uniform sampler2D fgImageTexture;
uniform sampler2D bgImageTexture;
uniform sampler2D scoreMapTexture;

void main()
{
    float score = clamp(texture2D(scoreMapTexture, textureCoordinate).r / 255.0, 0.0, 1.0);
    vec3 foreground = texture2D(fgImageTexture, textureCoordinate).rgb;
    vec3 background = texture2D(bgImageTexture, textureCoordinate).rgb;
    gl_FragColor = vec4(foreground * score + background * (1.0 - score), 1.0);
}
