#version 430 core
// The nine-slice window frame. The mesh is a 4 x 4 grid at -2, -1, 1, 2: the
// inner ring (+-1) goes onto the content edge, the outer ring (+-2) out by the
// band's border fraction of (half the content extent + BorderSize), measured
// in normalised screen units, the same rectangle the window hit test uses.
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUv;

uniform vec2 Position;   // window centre, y already in projection units
uniform vec2 WindowSize; // content half-extent, y already in projection units
uniform mat4 Proj;       // orthographic, y from -H/W to H/W
uniform float TopSize;
uniform float BottomSize;
uniform float LeftSize;
uniform float RightSize;
uniform float BorderSize;

out vec2 vUv;

void main()
{
    // Projection units per normalised unit on y (H/W); x is the same in both.
    float f = 1.0 / Proj[1][1];
    vec2 halfExtent = vec2(WindowSize.x, WindowSize.y / f);
    vec2 side = sign(aPosition.xy);
    vec2 p = side * WindowSize;
    if (abs(aPosition.x) > 1.5)
        p.x += side.x * (side.x < 0.0 ? LeftSize : RightSize) * (halfExtent.x / 2.0 + BorderSize);
    if (abs(aPosition.y) > 1.5)
        p.y += side.y * (side.y < 0.0 ? BottomSize : TopSize) * (halfExtent.y / 2.0 + BorderSize) * f;
    vUv = aUv;
    gl_Position = Proj * vec4(p + Position, 0.0, 1.0);
}
