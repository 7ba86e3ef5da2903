#pragma once
#include "engine/core/Component.h"

namespace medley {

// Schedules the daily "come back" reminder on its first frame. The reminder keeps one id, so the
// scene's reload at every race replaces it instead of adding another.
class NotificationMnager : public Component {
public:
    static constexpr int kNotificationId = 1;
    static constexpr const char* kChannelId = "0";

    void Start() override;

    void Create_AndroidChannel();
    void Send_AndroidNotification();
};

}  // namespace medley
