// Base of the post effects run on a render target's chain.
#pragma once

class PostProcess {
public:
    virtual ~PostProcess() = default;
    bool enabled = true;
};
