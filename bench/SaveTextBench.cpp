// The part of a save that runs in the frame: assembling the save text of a full field and
// encoding it; and reading one back, which a load does before it touches the game.
#include <benchmark/benchmark.h>

#include <string>

#include "persistence/SaveEncoding.h"
#include "persistence/SaveText.h"

namespace {

// A large field: every shop entry and 300 placed pieces.
tumblewick::SaveGame FullField() {
    tumblewick::SaveGame game;
    game.misc.LastVersion = "1.7";
    game.misc.TotalPts = 1.23456789e15;
    for (int i = 0; i < 37; ++i)
        game.upgrades.push_back({"ID0" + std::to_string(10 + i), i % 7, 1.5e9 * i});
    for (int i = 0; i < 300; ++i) {
        tumblewick::PieceData piece;
        piece.Name = "ID003_TubeSlide7x4(Clone)" + std::to_string(i);
        piece.Position = {i * 0.33f, i * -0.19f, 0};  // inside the field, as the game keeps it
        piece.MainColor = {0.35f, 0.68f, 0.36f, 1};
        game.pieces.push_back(piece);
    }
    return game;
}

void BM_SaveTextAssembledAndEncoded(benchmark::State& state) {
    const tumblewick::SaveGame game = FullField();
    for (auto _ : state) {
        std::string encoded = tumblewick::Encode(tumblewick::WriteSaveText(game));
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(BM_SaveTextAssembledAndEncoded)->Unit(benchmark::kMicrosecond);

void BM_SaveTextDecodedAndReadWhole(benchmark::State& state) {
    const std::string encoded = tumblewick::Encode(tumblewick::WriteSaveText(FullField()));
    for (auto _ : state) {
        auto reading = tumblewick::ReadSaveText(tumblewick::saveStringAnalysis(encoded), 37, 0);
        benchmark::DoNotOptimize(reading);
    }
}
BENCHMARK(BM_SaveTextDecodedAndReadWhole)->Unit(benchmark::kMicrosecond);

}  // namespace
