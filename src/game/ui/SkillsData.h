#pragma once
#include <vector>

#include "game/ui/SkillData.h"

namespace medley {

// The skill records the unlock panel shows, looked up by state.
struct SkillsData {
    std::vector<SkillData> skills;

    // The first record for the state in list order; null when there is none.
    const SkillData* Find(PlayerState state) const {
        for (const SkillData& skill : skills)
            if (skill.playerState == state) return &skill;
        return nullptr;
    }
};

}  // namespace medley
