#version 430 core
// A game window's image: the window quad (corners +-1) scaled to the window's
// half-extent and moved to its centre, in the screen projection whose y runs
// -H/W..H/W.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

uniform vec2 Size;
uniform vec2 Pos;
uniform mat4 Proj;

out vec2 vUv;

void main()
{
    vUv = aUv;
    gl_Position = Proj * vec4(aPosition.xy * Size + Pos, 0.0, 1.0);
}
