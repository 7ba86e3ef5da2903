#pragma once
#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/anim/AnimationController.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

// Puts a racer's primitive figure into the pose of its animation state: reads the controller's
// current state and how far into it the racer is, and turns the limbs to match. Gear worn on a
// limb rides along with it. Only looks: no rule reads a limb, and a scene that is never drawn
// leaves the limbs where they are.
class RacerPose : public Component {
public:
    enum class Bone { Hips, Spine, Head, ArmLeft, ArmRight, LegLeft, LegRight };
    static constexpr int kBoneCount = 7;

    // Euler angles in degrees (pitch about x, positive leans the top forward / swings a hanging
    // limb back; yaw about y; roll about z, positive to the racer's right) for every bone, and how
    // far the hips move from where they were built.
    struct Pose {
        glm::vec3 hips{0.0f};
        std::array<glm::vec3, kBoneCount> angles{};
    };

    Ref<AnimationController> animator;

    // A limb pivot, taken at its rest pose as built.
    void SetBone(Bone bone, GameObject& pivot);
    // An object that keeps its place on a bone as the bone turns, wherever in the figure it hangs;
    // its offset from the bone is taken now, with the figure at rest.
    void Follow(GameObject& piece, Bone bone);

    // The pose of a state at normalized time t (0..1); unknown states stand still.
    static Pose PoseOf(const std::string& state, float t);
    // The pose last put on the figure.
    const Pose& current() const { return current_; }

    void LateUpdate() override;

private:
    struct Rigid {
        glm::vec3 position{0.0f};
        glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    };
    struct Follower {
        Ref<GameObject> piece;
        Bone bone;
        Rigid offset;  // from the bone's pivot
    };

    // Where a transform sits in the figure's own space, walking up from it.
    Rigid InFigure(const Transform& t) const;
    void Apply(const Pose& pose);

    std::array<Ref<GameObject>, kBoneCount> bones_{};
    std::array<glm::vec3, kBoneCount> restPositions_{};
    std::vector<Follower> followers_;
    Pose current_{};
    bool posed_ = false;
};

}  // namespace medley
