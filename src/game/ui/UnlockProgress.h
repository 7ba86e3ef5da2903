#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace medley {

class Image;
class Text;
class UnlockSkillPanel;

// Under the new skill's picture on the unlock panel: how much of it is unlocked, in words and as a
// bar that fills with the picture.
class UnlockProgress : public Component {
public:
    Ref<UnlockSkillPanel> panel;
    Ref<Image> bar;
    Ref<Text> words;

    void OnEnable() override;
};

}  // namespace medley
