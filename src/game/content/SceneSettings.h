#pragma once
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace medley {

// Every tunable value of the game scene, with the game's defaults. assets/settings.json may
// override any of them by key ("Class.field"); each key is checked for type and range.
struct SceneSettings {
    // GameManager
    bool testMode = false;
    int levelNumberTest = 1;
    // MyObjectPool
    bool makeBoolsAuto = true;
    int finishBurstPoolSize = 10;
    int dustPoolSize = 6;
    int walkBurstPoolSize = 2;
    // PlayercharcterHolder: the player's speeds in scene units a second, and the grace period in
    // seconds after entering an area.
    float playerNormalRunningSpeed = 2.0f;
    float playerSkateSpeed = 2.2f;
    float playerStartRunSpeed = 1.6f;
    float playerSlowDownspeed = 1.0f;
    float playerTimeTochange = 0.5f;
    // EnemyCharcter: every opponent's speeds; each adds its own offset to the running speed. Running
    // a little slower than the player leaves even its fastest draw (+0.12) level with the player, so
    // a racer who switches in time is not beaten by the draw alone.
    float enemyNormalRunningSpeed = 1.88f;
    float enemySkateSpeed = 2.2f;
    float enemyStartRunSpeed = 1.6f;
    // AdsManager: the network's key and ad unit ids, never built into the code.
    std::string SdkKey;
    std::string Android_banner;
    std::string Android_Inter;
    std::string Android_rewarded;
    std::string Android_rewardedInter;
    std::string Android_MRec;
    std::string IOS_banner;
    std::string IOS_Inter;
    std::string IOS_rewarded;
    std::string IOS_rewardedInter;
    std::string IOS_MRec;
    // AdNetwork: the simulated network of the desktop and headless front-ends.
    float adFillRate = 1.0f;
    float adLatency = 1.0f;
    // ScreenCaptureUtil, RateUsButton, OpenLinkButton: addresses, http or https with a host.
    std::string storeLink;
    std::string android_link;
    std::string ios_link;
    std::string link;
    // RaceRecorder: the game's page, which plays a shared race at "?replay=CODE".
    std::string replayPage = "https://medley.example.com/";
    // Renderer: the share of the window's size the world is drawn at, for slow GPUs. Where the
    // front-end measures its frames (the browser) it chooses the share itself unless
    // renderScaleAuto is false; the window and `medley shot` always draw at renderScale.
    float renderScale = 1.0f;
    bool renderScaleAuto = true;

    struct Field {
        const char* key;
        std::variant<bool*, int*, float*, std::string*> target;
        double min = 0.0, max = 0.0;  // numbers only
        bool address = false;         // strings only: an address the game may open
    };
    // The fields of this instance, by key.
    std::vector<Field> Fields();

    // Applies the overrides in the file at path (at most 1 MB), which must be there and be a
    // regular file (a pipe or a device would hold the start up waiting). Returns one message
    // naming the file and the key (or the parse error) when something is wrong, and then leaves
    // every value at what it was.
    std::optional<std::string> LoadOverrides(const std::string& path);
    // The same from JSON text; `source` names it in messages.
    std::optional<std::string> ApplyJson(const std::string& text, const std::string& source);
};

}  // namespace medley
