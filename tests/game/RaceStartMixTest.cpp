#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/ui/RectTransform.h"
#include "GameSceneFixture.h"

namespace medley {
namespace {

// What the sound card is fed around the start of a race, as the window's audio thread takes it:
// the menu's music, the start sound, the crowd and the first steps all at once.
TEST(RaceStartMixTest, TheMixStaysUnderFullScaleThroughTheStartAndIsStillLoud) {
    AudioListener::Reset();
    for (const int level : {2, 12}) {
        SCOPED_TRACE(level);
        GameSceneFixture game(level, 3);
        AudioMixer& mixer = game.runner->scene().System<AudioSystem>().mixer();
        constexpr int kRate = 48000, kFrameSamples = kRate / 60;
        std::vector<float> block(2 * kFrameSamples);
        float peak = 0.0f;
        int atFullScale = 0;
        const auto frame = [&] {
            game.runner->Step();
            mixer.Render(block.data(), kFrameSamples, kRate);
            for (const float v : block) {
                peak = std::max(peak, std::fabs(v));
                if (std::fabs(v) >= 1.0f) ++atFullScale;
            }
        };
        for (int i = 0; i < 30; ++i) frame();
        const UiRect start = RectTransform::Of(*game.runner->scene().Find("start", true)).ScreenRect();
        game.runner->Tap(start.min + start.size * 0.5f);
        for (int i = 0; i < 3 * 60; ++i) frame();
        ASSERT_TRUE(game.level().isPlaying) << "the race has started";
        EXPECT_EQ(atFullScale, 0);
        EXPECT_LE(peak, AudioMixer::kCeiling);
        EXPECT_GT(peak, 0.5f * AudioMixer::kCeiling) << "the start is held under full scale, not made quiet";
    }
    AudioListener::Reset();
}

}  // namespace
}  // namespace medley
