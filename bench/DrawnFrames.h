#pragma once

#include <benchmark/benchmark.h>

#include <functional>

namespace engine {
class FrameRenderer;
class RenderDevice;
}  // namespace engine

namespace benchfield {

class GameField;

/// Puts the field's main camera over (x, y) with this view size.
void Aim(GameField& field, float x, float y, float size);

/// Times each iteration's frame of play drawn after it (the time the benchmark reports) and
/// sets the counters the figures table reads: frame median and p99, most geometry calls and
/// items, strings rasterised per frame, and those rasterised again by a frame drawn with
/// nothing run in between. beforeFrame runs untimed before each frame.
void PlayAndDraw(benchmark::State& state, GameField& field, engine::FrameRenderer& frame,
                 engine::RenderDevice& device, const std::function<void()>& beforeFrame);

}  // namespace benchfield
