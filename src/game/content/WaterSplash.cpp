/*
 * Plays a short splash animation by hand when a racer enters the trigger. Entry picks one rig,
 * sets its age to zero and shows it; each frame then advances the running ages and poses the rig's
 * children straight from the age, with no other state kept. The two methods share ages_, which
 * runs parallel to rigs and marks an idle rig with a negative age.
 */
#include "game/content/WaterSplash.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/physics/Collider.h"
#include "game/core/GameTags.h"

namespace medley {

namespace {
constexpr float kRingFrom = 0.4f, kRingTo = 1.9f;
constexpr float kDropSpeed = 1.8f, kDropRise = 3.8f, kGravity = 9.81f;

void Fade(GameObject& g, float alpha) {
    if (auto* r = g.GetComponent<MeshRenderer>()) r->material().color.w = alpha;
}
}  // namespace

void WaterSplash::OnTriggerEnter(Collider& other) {
    if (!other.CompareTag(GameTags::playerTag) && !other.CompareTag(GameTags::enemyTag)) return;
    // Sizes the ages on the first entry, so rigs may be filled in any time before it; until then
    // Update finds no ages and does nothing.
    if (ages_.size() != rigs.size()) ages_.assign(rigs.size(), -1.0f);
    const float x = other.transform().position().x;
    size_t nearest = rigs.size();
    float best = 1e30f;
    for (size_t i = 0; i < rigs.size(); ++i) {
        if (!rigs[i]) continue;
        const float d = std::abs(rigs[i]->transform().position().x - x);
        // Strictly less, so a tie between two rigs keeps the earlier one.
        if (d < best) best = d, nearest = i;
    }
    if (nearest == rigs.size()) return;
    // Also restarts a rig still in mid-splash, since its pose depends on the age alone.
    ages_[nearest] = 0.0f;
    rigs[nearest]->SetActive(true);
}

void WaterSplash::Update() {
    for (size_t i = 0; i < ages_.size() && i < rigs.size(); ++i) {
        if (ages_[i] < 0.0f || !rigs[i]) continue;
        ages_[i] += Time::deltaTime();
        const float t = ages_[i];
        if (t >= duration) {
            ages_[i] = -1.0f;
            rigs[i]->SetActive(false);
            continue;
        }
        const float share = t / duration;
        const auto& parts = rigs[i]->transform().children();
        for (size_t k = 0; k < parts.size(); ++k) {
            GameObject& part = parts[k]->gameObject();
            if (k == 0) {
                // The ring: spreads fast, then slows, as it fades.
                const float r = kRingFrom + (kRingTo - kRingFrom) * (1.0f - (1.0f - share) * (1.0f - share));
                part.transform().SetLocalScale({r, 0.01f, r});
                Fade(part, 0.95f * (1.0f - share * share));
                continue;
            }
            // Spreads the drops evenly round the circle: nine children make one ring and eight
            // drops, 45 degrees apart. The divisor can't be zero, as k is at least 1 here.
            const float a = glm::two_pi<float>() * static_cast<float>(k - 1) / static_cast<float>(parts.size() - 1);
            const float out = kDropSpeed * (0.7f + 0.3f * static_cast<float>(k % 2)) * t;
            // Height under gravity peaks near 0.74 at about 0.39 s; the floor at zero keeps a drop
            // from sinking below the rig once a longer duration passes 0.77 s.
            const float up = std::max(0.0f, kDropRise * t - 0.5f * kGravity * t * t);
            part.transform().SetLocalPosition({std::cos(a) * out, up, std::sin(a) * out});
            Fade(part, 0.95f * (1.0f - share * share));
        }
    }
}

}  // namespace medley
