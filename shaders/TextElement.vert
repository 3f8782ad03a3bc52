#version 430 core
// The boxes of a text's glyphs (layout inspection): the same placement as
// TextDraw.vert without the atlas.
layout(location = 0) in vec3 aPosition;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

struct CharRecord {
    vec2 offset;
    vec2 size;
    vec4 colors[4];
    float unused;
    float extra;
    vec2 tail;
};
layout(std140, binding = 6) uniform TextBlock {
    uint count;
    ivec4 codes[125];
    CharRecord records[500];
};

uniform vec2 FontScale;

out vec4 vColor;

void main()
{
    int i = gl_InstanceID;
    int code = i < 500 ? codes[i / 4][i % 4] : 0;
    if (code <= 32 || code > 300) {
        gl_Position = vec4(2.0, 2.0, 2.0, 1.0);
        return;
    }
    vColor = records[i].colors[gl_VertexID & 3];
    vec2 local = (records[i].offset + aPosition.xy * records[i].size) * FontScale;
    gl_Position = mvp * vec4(local, 0.0, 1.0);
}
