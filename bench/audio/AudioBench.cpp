#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/FrameAllocations.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavWriter.h"
#include "engine/core/ComponentType.h"
#include "engine/core/World.h"

namespace {

using benchsupport::FrameAllocations;

// A world with a silent audio system, one short clip and a pool of effect players.
struct Stage {
    tv::World world;
    tv::AudioSystem& audio = world.AddSystem<tv::AudioSystem>();
    std::string folder;
    std::vector<tv::AudioPlayer*> pool;

    explicit Stage(int players) {
        std::string pattern = (std::filesystem::temp_directory_path() / "tv-audio-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        tv::WavWriter::WriteTone(folder + "/swing.wav", 0.25, 440, 22050);
        audio.SetClipFolder(folder);
        for (int i = 0; i < players; ++i) {
            auto* p = world.CreateObject("Pool").AddComponent<tv::AudioPlayer>();
            p->clip = "swing";
            pool.push_back(p);
        }
    }
    ~Stage() { std::filesystem::remove_all(folder); }
};

// The sound manager's request when every player is busy: a walk of is-playing checks.
void BM_FullPoolWalk(benchmark::State& state) {
    Stage s(8);
    for (auto* p : s.pool) {
        p->loop = true;
        p->Play();
    }
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        int busy = 0;
        for (auto* p : s.pool)
            busy += p->isPlaying();
        benchmark::DoNotOptimize(busy);
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_FullPoolWalk);

// Starting a clip that is already loaded (no trace file open).
void BM_PlayLoadedClip(benchmark::State& state) {
    Stage s(1);
    s.pool[0]->Play();
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        s.pool[0]->Play();
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_PlayLoadedClip);

// A frame with 200 players, half of them playing: the audio system adds no work per frame.
void BM_FrameWith200Players(benchmark::State& state) {
    Stage s(200);
    for (size_t i = 0; i < s.pool.size(); i += 2) {
        s.pool[i]->loop = true;
        s.pool[i]->Play();
    }
    FrameAllocations allocs;
    for (auto _ : state) {
        allocs.Begin();
        s.world.Step(1.0 / 60.0);
        allocs.End();
    }
    allocs.Report(state);
}
BENCHMARK(BM_FrameWith200Players)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
