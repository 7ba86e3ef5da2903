#include "game/characters/RacerPose.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace medley {

namespace {
using Bone = RacerPose::Bone;
using Pose = RacerPose::Pose;

constexpr float kTau = 6.2831853f;
// How quickly the figure catches up with a new pose: short enough to keep a run cycle's swing,
// long enough that a switch of state does not snap.
constexpr float kBlendSeconds = 0.05f;

constexpr size_t At(Bone b) { return static_cast<size_t>(b); }

glm::quat Rotation(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

float Smooth(float k) {
    k = std::clamp(k, 0.0f, 1.0f);
    return k * k * (3.0f - 2.0f * k);
}

Pose Mix(const Pose& a, const Pose& b, float k) {
    Pose out;
    out.hips = glm::mix(a.hips, b.hips, k);
    for (size_t i = 0; i < out.angles.size(); ++i) out.angles[i] = glm::mix(a.angles[i], b.angles[i], k);
    return out;
}

// A one-shot move told as poses at points of its time, eased between.
struct Key {
    float at;
    Pose pose;
};
Pose Track(std::initializer_list<Key> keys, float t) {
    const Key* prev = keys.begin();
    for (const Key& k : keys) {
        if (t <= k.at) {
            if (&k == prev) return k.pose;
            return Mix(prev->pose, k.pose, Smooth((t - prev->at) / (k.at - prev->at)));
        }
        prev = &k;
    }
    return prev->pose;
}

// Small builders so the poses below read as a list of what each limb does.
struct P {
    Pose pose;
    P& hips(glm::vec3 offset, glm::vec3 angles = {}) {
        pose.hips = offset;
        pose.angles[At(Bone::Hips)] = angles;
        return *this;
    }
    P& spine(glm::vec3 a) { return set(Bone::Spine, a); }
    P& head(glm::vec3 a) { return set(Bone::Head, a); }
    P& arms(glm::vec3 left, glm::vec3 right) { return set(Bone::ArmLeft, left).set(Bone::ArmRight, right); }
    P& legs(glm::vec3 left, glm::vec3 right) { return set(Bone::LegLeft, left).set(Bone::LegRight, right); }
    P& set(Bone b, glm::vec3 a) {
        pose.angles[At(b)] = a;
        return *this;
    }
    operator Pose() const { return pose; }
};

Pose Idle(float t) {
    const float s = std::sin(kTau * t);
    return P().hips({0, 0.005f * s, 0}).spine({2.0f * s, 0, 0}).arms({0, 0, -6}, {0, 0, 6});
}

Pose Run(float t) {
    const float s = std::sin(kTau * t);
    const float swing = 40.0f * s;
    return P()
        .hips({0, 0.035f * std::fabs(std::cos(kTau * t)), 0})
        .spine({12, 0, 0})
        .legs({-swing, 0, 0}, {swing, 0, 0})
        .arms({swing * 0.9f, 0, -8}, {-swing * 0.9f, 0, 8});
}

// Front crawl, lying forward half under the surface: the arms wheel over the back, the legs
// flutter below.
Pose Swim(float t) {
    const float kick = 15.0f * std::sin(2.0f * kTau * t);
    return P()
        .hips({0, -0.36f, 0}, {85, 0, 0})
        .head({-30, 0, 0})
        .arms({360.0f * t, 0, -10}, {360.0f * t + 180.0f, 0, 10})
        .legs({-25.0f + kick, 0, 0}, {-25.0f - kick, 0, 0});
}

// Side-on on the board, feet apart along it, arms out for balance.
Pose Skate(float t) {
    const float s = std::sin(kTau * t);
    return P()
        .hips({0, 0.06f, 0}, {0, 0, 3.0f * s})
        .spine({10, 25, 0})
        .head({0, -20, 0})
        .legs({-16, 0, -5}, {16, 0, 5})
        .arms({0, 0, -60.0f - 8.0f * s}, {0, 0, 60.0f + 8.0f * s});
}

Pose Crouch() { return P().hips({0, -0.06f, 0}).spine({30, 0, 0}).arms({45, 0, -10}, {45, 0, 10}); }

// The long jump: drive off one leg, sail with both reaching forward, land sitting into the sand.
Pose LongJump(float t) {
    const Pose drive = P().spine({5, 0, 0}).legs({-60, 0, 0}, {35, 0, 0}).arms({-130, 0, -10}, {-130, 0, 10});
    const Pose sail = P().spine({-10, 0, 0}).legs({-70, 0, 0}, {-70, 0, 0}).arms({-160, 0, -15}, {-160, 0, 15});
    const Pose land = P().hips({0, -0.05f, 0}).spine({35, 0, 0}).legs({-85, 0, 0}, {-85, 0, 0}).arms(
        {-70, 0, -10}, {-70, 0, 10});
    return Track({{0.0f, Crouch()}, {0.15f, drive}, {0.45f, sail}, {0.8f, land}, {1.0f, Run(0.0f)}}, t);
}

// Over the barrier: lead leg straight out in front, trail leg swung out to the side, chest down.
Pose Hurdle(float t) {
    const Pose reach = P().spine({15, 0, 0}).legs({-40, 0, 0}, {20, 0, 0}).arms({-70, 0, -5}, {-70, 0, 5});
    const Pose clear =
        P().spine({35, 0, 0}).head({-20, 0, 0}).legs({-85, 0, 0}, {20, 0, 70}).arms({20, 0, -20}, {-80, 0, 5});
    return Track({{0.0f, Crouch()}, {0.12f, reach}, {0.3f, clear}, {0.7f, clear}, {0.9f, Run(0.0f)}}, t);
}

// A somersault over the box, arms overhead, and a landing with the arms up.
Pose Vault(float t) {
    const Pose reach = P().spine({10, 0, 0}).arms({-170, 0, -5}, {-170, 0, 5});
    const Pose half = P().hips({0, 0, 0}, {180, 0, 0}).arms({-170, 0, -5}, {-170, 0, 5});
    const Pose over = P().hips({0, 0, 0}, {360, 0, 0}).arms({-170, 0, -5}, {-170, 0, 5});
    const Pose landed = P().hips({0, 0, 0}, {360, 0, 0}).arms({0, 0, -150}, {0, 0, 150});
    return Track({{0.0f, Crouch()}, {0.12f, reach}, {0.45f, half}, {0.75f, over}, {0.85f, landed}, {1.0f, landed}},
                 t);
}

// A stagger, then flat on the ground with the arms thrown forward; the fall is held.
Pose Stumble(float t) {
    const Pose stagger = P().spine({30, 0, 0}).legs({-20, 0, 0}, {40, 0, 0}).arms({-90, 0, -30}, {-90, 0, 30});
    const Pose down =
        P().hips({0, -0.26f, 0}, {84, 0, 0}).head({-25, 0, 0}).arms({-170, 0, -25}, {-170, 0, 25}).legs({0, 0, -5},
                                                                                                         {0, 0, 5});
    return Track({{0.0f, Run(0.25f)}, {0.3f, stagger}, {0.75f, down}}, t);
}

Pose Lose(float t) {
    const float s = std::sin(kTau * t);
    return P().hips({0, 0, 0}, {0, 0, 2.0f * s}).spine({12, 0, 0}).head({40, 0, 0}).arms({6, 0, 4}, {6, 0, -4});
}

// The walk after the line with one hand up to slap the crowd's.
Pose HighFive(float t) {
    const float s = std::sin(kTau * t);
    const float swing = 25.0f * s;
    return P()
        .hips({0, 0.02f * std::fabs(std::cos(kTau * t)), 0})
        .legs({-swing, 0, 0}, {swing, 0, 0})
        .arms({swing, 0, -8}, {-160, 0, 15.0f + 15.0f * s});
}

Pose Win(float t) {
    const float s = std::sin(kTau * t);
    return P()
        .hips({0, 0.07f * std::fabs(s), 0})
        .head({-12, 0, 0})
        .arms({0, 0, -150.0f + 15.0f * s}, {0, 0, 150.0f - 15.0f * s});
}

// The signed shortest turn from a to b, in degrees: std::remainder(b - a, 360), with the usual
// cases worked out without the call (each subtraction is exact there, so the result is the same).
float Turn(float a, float b) {
    const float d = b - a;
    if (d >= -180.0f && d <= 180.0f) return d;
    if (d > 180.0f && d < 540.0f) return d - 360.0f;
    if (d < -180.0f && d > -540.0f) return d + 360.0f;
    return std::remainder(d, 360.0f);
}
}  // namespace

RacerPose::Pose RacerPose::PoseOf(const std::string& state, float t) {
    if (state == "Run") return Run(t);
    if (state == "Swim") return Swim(t);
    if (state == "Skate") return Skate(t);
    if (state == "PreJump") return Mix(Run(0.0f), Crouch(), Smooth(t * 2.0f));
    if (state == "JumpAir") return LongJump(t);
    if (state == "JumpObstacle") return Hurdle(t);
    if (state == "Vault") return Vault(t);
    if (state == "Stumble") return Stumble(t);
    if (state == "Lose") return Lose(t);
    if (state == "HighFive") return HighFive(t);
    if (state == "Win") return Win(t);
    return Idle(t);
}

void RacerPose::SetBone(Bone bone, GameObject& pivot) {
    bones_[At(bone)] = pivot;
    restPositions_[At(bone)] = pivot.transform().localPosition();
}

RacerPose::Rigid RacerPose::InFigure(const Transform& t) const {
    Rigid r;
    for (const Transform* at = &t; at && at != &transform(); at = at->parent()) {
        r.position = at->localRotation() * r.position + at->localPosition();
        r.rotation = at->localRotation() * r.rotation;
    }
    return r;
}

void RacerPose::Follow(GameObject& piece, Bone bone) {
    const GameObject* pivot = bones_[At(bone)].get();
    if (!pivot) return;
    const Rigid b = InFigure(pivot->transform());
    const Rigid p = InFigure(piece.transform());
    const glm::quat back = glm::inverse(b.rotation);
    followers_.push_back({piece, bone, {back * (p.position - b.position), back * p.rotation}});
}

void RacerPose::LateUpdate() {
    const std::string empty;
    const Pose target =
        PoseOf(animator ? animator->currentState() : empty, animator ? animator->normalizedTime() : 0.0f);
    if (!posed_) {
        current_ = target;
        posed_ = true;
    } else {
        // Frame-rate independent easing on scaled time, so a paused game holds the pose.
        const float k = 1.0f - std::exp(-Time::deltaTime() / kBlendSeconds);
        current_.hips = glm::mix(current_.hips, target.hips, k);
        for (size_t i = 0; i < current_.angles.size(); ++i)
            for (int c = 0; c < 3; ++c) current_.angles[i][c] += Turn(current_.angles[i][c], target.angles[i][c]) * k;
    }
    // The pose keeps blending either way, so a figure drawn later stands as it would have.
    if (scene().drawn()) Apply(current_);
}

void RacerPose::Apply(const Pose& pose) {
    for (size_t i = 0; i < bones_.size(); ++i) {
        GameObject* bone = bones_[i].get();
        if (!bone) continue;
        Transform& t = bone->transform();
        t.SetLocalRotation(Rotation(pose.angles[i]));
        t.SetLocalPosition(restPositions_[i] + (i == At(Bone::Hips) ? pose.hips : glm::vec3(0.0f)));
    }
    // Where each bone and each holder sits, worked out once for every piece hanging from it; a piece
    // with children of its own may carry one of them, so moving it forgets them all.
    std::array<std::optional<Rigid>, kBoneCount> boneAt{};
    const Transform* holder = nullptr;
    Rigid holderAt;
    for (const Follower& f : followers_) {
        GameObject* piece = f.piece.get();
        const GameObject* bone = bones_[At(f.bone)].get();
        if (!piece || !bone || !piece->activeInHierarchy()) continue;
        std::optional<Rigid>& at = boneAt[At(f.bone)];
        if (!at) at = InFigure(bone->transform());
        const Rigid& b = *at;
        Transform& t = piece->transform();
        if (!holder || holder != t.parent()) {
            holder = t.parent();
            holderAt = holder ? InFigure(*holder) : Rigid{};
        }
        const Rigid& parent = holderAt;
        const glm::quat up = glm::inverse(parent.rotation);
        t.SetLocalPosition(up * (b.rotation * f.offset.position + b.position - parent.position));
        t.SetLocalRotation(up * b.rotation * f.offset.rotation);
        if (t.childCount() > 0) {
            boneAt.fill(std::nullopt);
            holder = nullptr;
        }
    }
}

}  // namespace medley
