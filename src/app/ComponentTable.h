// The game's component table: every "componentName" a scene file may use, its
// class and the pass that creates it, in one place and one order.
#pragma once

class ComponentRegistry;

// Adds the game's rows to `registry`, in table order. The engine calls it once
// when it is made.
void AddGameComponents(ComponentRegistry& registry);
