// How the layers talk: a lower layer raises a typed callback that lives in an
// owner of its own (SceneEvents, RenderEvents, PhysicsEvents, WindowEvents,
// GameEvents), and this one function, run when the engine is made, points
// each at the layer above that handles it. Nothing else assigns them.
#pragma once

struct Context;

void WireLayers(Context& context);
