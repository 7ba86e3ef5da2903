#pragma once
#include <cmath>
#include <functional>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/core/HeadlessRunner.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace medley {

// One element with an image under a canvas, built active, on its own scene: `setup` puts the
// effect on it and says what to read. Time runs in whole frames of 1/60 s from the build.
using Probe = std::function<float()>;
using Setup = std::function<Probe(Scene&, GameObject&)>;

struct EffectElement {
    explicit EffectElement(const Setup& setup, float timeScale = 1.0f) {
        runner = std::make_unique<HeadlessRunner>([this, setup](Scene& s) {
            RectTransform& canvas = RectTransform::Create(s, "canvas", nullptr);
            canvas.gameObject().AddComponent<Canvas>();
            RectTransform& rect = RectTransform::Create(s, "element", &canvas.transform());
            rect.gameObject().AddComponent<Image>();
            element = &rect.gameObject();
            read = setup(s, rect.gameObject());
        });
        Time::timeScale = timeScale;
    }
    ~EffectElement() { Time::timeScale = 1.0f; }
    // Runs on to `seconds` after the build.
    float At(double seconds) {
        const int to = static_cast<int>(std::lround(seconds / HeadlessRunner::kFrameSeconds));
        runner->Step(to - frames);
        frames = to;
        return read();
    }

    std::unique_ptr<HeadlessRunner> runner;
    GameObject* element = nullptr;
    Probe read;
    int frames = 0;
};

}  // namespace medley
