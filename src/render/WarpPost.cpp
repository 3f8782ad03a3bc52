/*
 * Runs the shock-wave pass. The constructors record every uniform the fragment program reads,
 * taking them from the member defaults. Apply refreshes ReduceFlashing before the base draw.
 * IsEnabled drops the pass when it is disabled, when its program did not link, or, with
 * skipWhenStill, when the recorded "Progress" lies outside the moving range. The setters keep each
 * field and its uniform equal.
 */
#include "render/WarpPost.h"

#include <utility>

#include "render/Shader.h"

WarpPost::WarpPost() : WarpPost("WarpPost.frag") {}

WarpPost::WarpPost(std::string fragmentFile) : PostProcess(std::move(fragmentFile))
{
    inputs = {Framebuffer::Color0}; // "Source" only
    // -1 lies below kWarpRestProgress (-0.4809), so a new pass counts as still until a "Progress"
    // inside the wave is recorded.
    material.SetFloat("Progress", -1.0f);
    material.SetFloat("ComponentShift", componentShift);
    material.SetFloat("FalloffContrast", falloffContrast);
    material.SetFloat("FalloffStrength", falloffStrength);
    material.SetVec2("u_Epicenter", epicenter);
    material.SetInt("ReduceFlashing", 0);
}

void WarpPost::Apply(Framebuffer& source, Framebuffer& destination)
{
    material.SetInt("ReduceFlashing", ReduceFlashing() ? 1 : 0);
    PostProcess::Apply(source, destination);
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

bool WarpPost::IsStill() const
{
    // The recorded uniform decides this, not the progress field.
    const UniformValue* value = material.FindUniform("Progress");
    if (!value)
        return true;
    const float shown = value->As<float>();
    // For example 0.5 is moving, while -1 or 1.2 is still.
    return shown <= kWarpRestProgress || shown >= kWarpEndProgress;
}

bool WarpPost::IsEnabled()
{
    if (!enabled || !material.shader || !material.shader->linked)
        return false;
    return !(skipWhenStill && IsStill());
}
