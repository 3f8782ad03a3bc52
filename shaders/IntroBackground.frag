#version 430 core
// Dims the desktop already in the target: black laid over it, blended, so
// that only "darkness" of its light remains; the corners a little less.
uniform float darkness;

in vec2 vUv;
out vec4 fragColour;

void main()
{
    vec2 fromCentre = vUv - 0.5;
    float vignette = clamp(dot(fromCentre, fromCentre) * 0.8, 0.0, 1.0);
    float kept = darkness * (1.0 - vignette);
    fragColour = vec4(0.0, 0.0, 0.0, 1.0 - kept);
}
