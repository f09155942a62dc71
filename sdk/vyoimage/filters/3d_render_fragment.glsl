// Ambient and diffuse light on the diffuse texture, the surface normal taken
// from the normal map through the tangent frame.
struct Material
{
    sampler2D texture_diffuse1;
    sampler2D texture_specular1;
    sampler2D texture_normal0;
    float m_shiness;
};

struct Light
{
    vec3 m_pos;
    vec3 m_ambient;
    vec3 m_diffuse;
    vec3 m_specular;
    float m_c;
    float m_l;
    float m_q;
};

uniform Material myMaterial;
uniform Light myLight;
uniform vec3 _viewPos;
uniform bool premulAlpha;
varying vec2 texCoords;
varying vec3 fragPos;
varying mat3 TBN;

void main()
{
    vec4 texel = texture2D(myMaterial.texture_diffuse1, texCoords);
    // Normalising the mapped normal first would only rescale n.
    vec3 n = TBN * (2.0 * texture2D(myMaterial.texture_normal0, texCoords).rgb - 1.0);
    float lit = 0.0;
    if (dot(n, n) > 0.0)
        lit = max(dot(normalize(n), normalize(myLight.m_pos - fragPos)), 0.0);
    vec3 colour = myLight.m_ambient * texel.rgb + myLight.m_diffuse * lit * texel.rgb;
    if (premulAlpha)
        gl_FragColor = vec4(colour * texel.a, texel.a);
    else
        gl_FragColor = vec4(colour, texel.a);
}
