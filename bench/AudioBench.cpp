/*
 * Times the audio mixer alone. A headless scene starts the sources once, and the measured loop
 * then calls the mixer directly without stepping the scene, so no frame work enters the figure.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synth.h"
#include "engine/core/HeadlessRunner.h"

namespace {

using namespace medley;

// One second of 48 kHz stereo from 16 looping sources, in device-sized chunks of 512 frames.
// All mono; half of them are resampled (pitch 1.3).
void BM_MixOneSecondOf16Sources(benchmark::State& state) {
    const auto clip = Synth::ToClip("tone", Synth::Tone(Synth::Wave::Sine, 220.0f, 2.0f, 0.05f));
    HeadlessRunner runner([&](Scene& s) {
        for (int i = 0; i < 16; ++i) {
            AudioSource& source = s.CreateObject("source").AddComponent<AudioSource>();
            source.clip = clip;
            source.loop = true;
            source.pitch = i % 2 == 0 ? 1.0f : 1.3f;
            source.Play();
        }
    });
    AudioMixer& mixer = runner.scene().System<AudioSystem>().mixer();
    constexpr int kChunk = 512, kRate = 48000;
    std::vector<float> buffer(2 * kChunk);
    for (auto _ : state) {
        // 48000 / 512 is 93.75, so 94 chunks are rendered and the last one runs 128 frames past
        // the second. Each chunk overwrites the same buffer.
        for (int done = 0; done < kRate; done += kChunk) mixer.Render(buffer.data(), kChunk, kRate);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetItemsProcessed(state.iterations() * kRate);
}
BENCHMARK(BM_MixOneSecondOf16Sources)->Unit(benchmark::kMillisecond);

}  // namespace
