#version 430 core
// A textured quad placed in the shared projection: "scale" is the half-size
// of the quad (the unit quad's corners at +-0.5 end up at +-scale), turned by
// "rotation" (radians, counter-clockwise) and moved to "position". At 1080
// lines the intro's pictures then show near their own pixel size. The model
// matrix is ignored: text draws rewrite it.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

layout(std140, binding = 1) uniform TransformBlock {
    mat4 model;
    mat4 view;
    mat4 projection;
    mat4 mvp;
};

uniform vec2 position;
uniform float rotation;
uniform vec2 scale;

out vec2 vUv;

void main()
{
    vec2 p = aPosition.xy * 2.0 * scale;
    float c = cos(rotation);
    float s = sin(rotation);
    p = vec2(c * p.x - s * p.y, s * p.x + c * p.y) + position;
    vUv = aUv;
    gl_Position = projection * view * vec4(p, 0.0, 1.0);
}
