#include "render/WarpPost.h"

WarpPost::WarpPost() : PostProcess("WarpPost.frag")
{
    material.SetFloat("Progress", -1.0f);
    material.SetFloat("ComponentShift", componentShift);
    material.SetFloat("FalloffContrast", falloffContrast);
    material.SetFloat("FalloffStrength", falloffStrength);
    material.SetVec2("u_Epicenter", epicenter);
}

void WarpPost::SetFalloffContrast(float value)
{
    falloffContrast = value;
    material.SetFloat("FalloffContrast", value);
}

void WarpPost::SetFalloffStrength(float value)
{
    falloffStrength = value;
    material.SetFloat("FalloffStrength", value);
}
