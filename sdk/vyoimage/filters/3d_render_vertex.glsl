// Lit textured mesh: world position and tangent frame for the fragment stage.
attribute vec3 a_position;
attribute vec3 a_normal;
attribute vec2 a_texcoord;
attribute vec3 a_tangent;
uniform mat4 modelMatrix;
uniform mat4 viewMatrix;
uniform mat4 projMatrix;
varying vec2 texCoords;
varying vec3 fragPos;
varying mat3 TBN;

// Transpose of the inverse of m, as the adjugate over the determinant: the
// columns of the cofactor matrix are the cross products of m's columns.
mat3 normalMatrix(mat3 m)
{
    vec3 c0 = cross(m[1], m[2]);
    vec3 c1 = cross(m[2], m[0]);
    vec3 c2 = cross(m[0], m[1]);
    return mat3(c0, c1, c2) / dot(m[0], c0);
}

void main()
{
    vec4 world = modelMatrix * vec4(a_position, 1.0);
    gl_Position = projMatrix * viewMatrix * world;
    texCoords = a_texcoord;
    fragPos = world.xyz;

    // A vertex without normal or tangent (flat picture meshes) gets no tangent
    // frame, which leaves it unlit by the diffuse term.
    TBN = mat3(0.0);
    if (dot(a_normal, a_normal) > 0.0 && dot(a_tangent, a_tangent) > 0.0) {
        mat3 m = normalMatrix(mat3(modelMatrix));
        vec3 n = normalize(m * a_normal);
        vec3 t = normalize(m * a_tangent);
        t = t - dot(t, n) * n;
        if (dot(t, t) > 0.0) {
            t = normalize(t);
            TBN = mat3(t, cross(n, t), n);
        }
    }
}
