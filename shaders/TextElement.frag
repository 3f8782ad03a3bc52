#version 430 core
in vec4 vColor;

layout(location = 0) out vec4 FragColor;

void main()
{
    FragColor = vec4(vColor.rgb, 0.25 * vColor.a);
}
