#include "render/Easing.h"

#include <cmath>

float EasingSmoothQuart::Evaluate(float t) const
{
    if (t < 0.5f)
        return 8.0f * t * t * t * t;
    // The second half in double precision, rounded once at the end, so the
    // two halves meet exactly at 0.5 and the curve ends exactly at 1.
    const double rest = 2.0 - 2.0 * static_cast<double>(t);
    return static_cast<float>(1.0 - std::pow(rest, 4.0) * 0.5);
}
