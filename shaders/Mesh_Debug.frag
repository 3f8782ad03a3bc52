#version 430 core
// Wireframe overlay in a green that stands out over every picture.
layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = vec4(0.0, 1.0, 0.0, 1.0);
}
