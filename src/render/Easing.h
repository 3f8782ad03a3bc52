// Easing curves: map a progress t in [0, 1] onto an eased progress. Moving
// windows and the module transitions use EasingSmoothQuart.
#pragma once

class IEasing {
public:
    virtual float Evaluate(float t) const = 0;
    virtual ~IEasing() = default;
};

// Quartic ease in and out: slow start, fast middle, slow end, symmetric about
// (0.5, 0.5). Evaluate(0) = 0, Evaluate(0.5) = 0.5, Evaluate(1) = 1.
class EasingSmoothQuart : public IEasing {
public:
    float Evaluate(float t) const override;
};
