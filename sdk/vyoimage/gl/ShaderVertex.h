#pragma once

// One vertex of the geometry a ShaderWorker draws: clip-space position (z is
// always 0) and texture coordinate. Programs read it as "a_position" (three
// floats at offset 0) and "a_texcoord" (two floats at offset 12).
struct ShaderVertex
{
    float x;
    float y;
    float z;
    float s;
    float t;
};

static_assert(sizeof(ShaderVertex) == 20, "ShaderVertex is uploaded as five packed floats");
