#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace medley {

// Every sound of the game, synthesised (the game ships no sound files). Each clip's samples are
// made once per process, when first played, and shared by every scene load after that.
class GameSounds {
public:
    // Played by name through the sound manager.
    static constexpr std::string_view kStart = "start";
    static constexpr std::string_view kCoin = "coin";
    static constexpr std::string_view kButton = "button";
    // Handed to the player's jumps as loose one-shots.
    static constexpr std::string_view kJumpAir = "jumpAir";
    static constexpr std::string_view kJumpObstacle = "jumpObstacle";
    static constexpr std::string_view kJumpGymnastics = "jumpGymnastics";
    // Seamless loops.
    static constexpr std::string_view kRun = "run";
    static constexpr std::string_view kSwim = "swim";
    static constexpr std::string_view kSkate = "skate";
    static constexpr std::string_view kCrowd = "crowd";
    static constexpr std::string_view kMusic = "music";

    using ClipMap = std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>>;

    // Every clip, each one's samples made when first read.
    static const ClipMap& Clips();
    // With every clip's samples made.
    static const ClipMap& All();
    // Null, with a log line, for a name the game has no sound for.
    static std::shared_ptr<const AudioClip> Get(std::string_view name);
};

}  // namespace medley
