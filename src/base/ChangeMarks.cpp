/*
 * Records changed areas and flags into the current context's ChangeMarks; the free functions do
 * nothing without a context. Marks accumulate until the consumer calls TakeInto, which hands them
 * over and clears the source.
 */
#include "base/ChangeMarks.h"

#include <utility>

#include <glm/common.hpp>

#include "base/Context.h"

namespace {

ChangeMarks* Marks() { return HasContext() ? Ctx().changes : nullptr; }

} // namespace

void ChangeMarks::MarkArea(uint64_t layers, glm::vec2 min, glm::vec2 max)
{
    // A zero mask can never overlap a layer in EachWithin, so it is dropped.
    if (layers == 0)
        return;
    // At kMaxAreas the list collapses to one infinite area carrying the union of all layer masks;
    // later marks this frame append after that single entry.
    if (areas.size() >= kMaxAreas) {
        // One area over everything: cheaper to test than hundreds.
        uint64_t all = layers;
        for (const Area& area : areas)
            all |= area.layers;
        areas.clear();
        areas.push_back({all, glm::vec2(-kEverywhere), glm::vec2(kEverywhere)});
        return;
    }
    areas.push_back({layers, min, max});
}

void ChangeMarks::MarkAll()
{
    areas.clear();
    // A default Area covers all layers everywhere.
    areas.push_back(Area{});
    screen = true;
    effects = true;
}

void ChangeMarks::Clear()
{
    areas.clear();
    screen = false;
    effects = false;
}

void ChangeMarks::TakeInto(ChangeMarks& taken)
{
    // Swapped, so neither list allocates once both have grown.
    std::swap(taken.areas, areas);
    taken.screen = screen;
    taken.effects = effects;
    Clear();
}

void MarkAreaChanged(uint64_t layers, glm::vec2 min, glm::vec2 max)
{
    if (ChangeMarks* marks = Marks())
        marks->MarkArea(layers, min, max);
}

void MarkLayersChanged(uint64_t layers)
{
    MarkAreaChanged(layers, glm::vec2(-ChangeMarks::kEverywhere), glm::vec2(ChangeMarks::kEverywhere));
}

void MarkScreenChanged()
{
    if (ChangeMarks* marks = Marks())
        marks->screen = true;
}

void MarkEffectsChanged()
{
    if (ChangeMarks* marks = Marks())
        marks->effects = true;
}

void MarkAllChanged()
{
    if (ChangeMarks* marks = Marks())
        marks->MarkAll();
}
