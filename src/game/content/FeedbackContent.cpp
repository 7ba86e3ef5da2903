#include "game/content/FeedbackContent.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/characters/PlayercharcterHolder.h"
#include "game/content/ButtonTemplates.h"
#include "game/content/EmojiSprites.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/effects/DamageImageEffect.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/effects/SpriteFlashDisappear.h"
#include "game/core/LevelManager.h"
#include "game/effects/TextEffect.h"
#include "game/ui/StattePressButton.h"
#include "game/ui/ScreenFollower.h"

namespace medley {

namespace {
// The pull on the faces, in screen pixels a second squared: they pop out and sink within a second.
constexpr float kFall = 400.0f;
// Where the feedback shows: over the player's head, and never nearer the screen's edges than this
// (canvas units: left, bottom, right, top), so a word or a face is neither cut nor over the top
// band or the state buttons.
constexpr glm::vec3 kOverHead{0.0f, 2.1f, 0.0f};
constexpr glm::vec4 kFeedbackMargins{270.0f, 400.0f, 270.0f, 300.0f};
// The share of the random offset the bursts and the word keep around that spot.
constexpr float kSpread = 0.12f;

ParticleEffect& Burst(Scene& s, Transform& parent, std::string name, int count) {
    RectTransform& rect =
        UiParts::Rect(s, parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& fx = rect.gameObject().AddComponent<ParticleEffect>();
    fx.playOnAwake = false;
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.duration = 0.2f;
    fx.bursts = {{0.0f, count}};
    fx.shape = ParticleEffect::Shape::Sphere;
    fx.simulationSpace = ParticleEffect::Space::World;
    fx.maxParticles = count;
    // Feedback answers a press at once, in a lesson's stop too.
    fx.unscaledTime = true;
    return fx;
}

// Faces big enough to read at a glance on a phone, a few to a burst.
ParticleEffect& EmojiBurst(Scene& s, Transform& parent, const std::shared_ptr<const Sprite>& face) {
    ParticleEffect& fx = Burst(s, parent, "emoji:" + face->name(), 7);
    fx.sprite = face;
    fx.startLifetime = {0.6f, 0.9f};
    fx.startSpeed = {100.0f, 220.0f};
    fx.startSize = {70.0f, 100.0f};
    fx.radius = 30.0f;
    fx.gravityModifier = kFall / ParticleEffect::kGravity;
    fx.fadeOut = 0.35f;
    return fx;
}

ParticleEffect& Sparks(Scene& s, Transform& parent, const glm::vec4& colour) {
    ParticleEffect& fx = Burst(s, parent, "sparks", 18);
    fx.startLifetime = {0.4f, 0.7f};
    fx.startSpeed = {200.0f, 420.0f};
    fx.startSize = {14.0f, 26.0f};
    fx.startColour = colour;
    fx.radius = 40.0f;
    fx.fadeOut = 0.5f;
    return fx;
}

DamageImageEffect& AddFlash(Scene& s, Transform& canvas) {
    RectTransform& rect = UiParts::Fill(s, canvas, "DamageImageEffect");
    Image& image = UiParts::Paint(rect, glm::vec4(0.0f));
    auto& flash = rect.gameObject().AddComponent<DamageImageEffect>();
    flash.myimage = image;
    flash.myColor = Palette::Rgb(0xD55E00, 0.45f);
    flash.colorTranspaarent = Palette::Rgb(0xD55E00, 0.0f);
    flash.myColor2 = Palette::Rgb(0xF0E442, 0.5f);
    flash.colorTranspaarent2 = Palette::Rgb(0xF0E442, 0.0f);
    flash.unscaledTime = true;
    return flash;
}

// Over the racer's head, above its arrow.
GameObject& AddWarning(Scene& s, Transform& inGame, GameObject& racer) {
    RectTransform& rect = UiParts::Rect(s, inGame, "BadActionSign", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                        {84.0f, 84.0f}, false);
    auto& follow = rect.gameObject().AddComponent<ScreenFollower>();
    follow.target = racer;
    follow.offset = {0.0f, 1.95f, 0.0f};
    follow.keepInside = true;
    follow.margins = {60.0f, 300.0f, 60.0f, 200.0f};
    Image& sign = UiParts::Paint(rect, glm::vec4(1.0f));
    sign.SetSprite(EmojiSprites::Warning());
    auto& blink = rect.gameObject().AddComponent<SpriteFlashDisappear>();
    blink.spriteRenderer = sign;
    blink.flashesCount = 2;
    blink.unscaledTime = true;
    return rect.gameObject();
}

void AddTextEffect(Scene& s, Transform& anchor) {
    RectTransform& root = UiParts::Rect(s, anchor, "TextEffect", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& effect = root.gameObject().AddComponent<TextEffect>();
    effect.spread = kSpread;
    RectTransform& holder = UiParts::Rect(s, root.transform(), "holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                          {420.0f, 110.0f}, false);
    Transform& h = holder.transform();
    for (const glm::vec4& colour : {Palette::coin, Palette::board, Palette::opponentB})
        effect.wordsBgParticles.emplace_back(&Sparks(s, h, colour));
    Text& word = UiParts::Label(s, h, "word", "Great!", UiParts::kTitleSize, {0.5f, 0.5f}, {0.0f, 0.0f},
                                {420.0f, 110.0f});
    word.SetColor(Palette::coin);
    effect.effectText = word;
    effect.holder = holder;
}
}  // namespace

void FeedbackContent::Add(Scene& s, Transform& canvas, Transform& inGame, GameObject& racer,
                          EmojiParticles_Manager& emoji) {
    DamageImageEffect& flash = AddFlash(s, canvas);
    PlayercharcterHolder* player = racer.GetComponent<PlayercharcterHolder>();
    GameObject& sign = AddWarning(s, inGame, racer);
    // The bursts and the word ride over the player's head.
    RectTransform& anchor =
        UiParts::Rect(s, canvas, "FeedbackAnchor", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& follow = anchor.gameObject().AddComponent<ScreenFollower>();
    follow.target = racer;
    follow.offset = kOverHead;
    follow.keepInside = true;
    follow.margins = kFeedbackMargins;
    emoji.spread = kSpread;
    RectTransform& bursts =
        UiParts::Rect(s, anchor.transform(), "EmojiBursts", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    for (const auto& face : EmojiSprites::Good()) {
        ParticleEffect& fx = EmojiBurst(s, bursts.transform(), face);
        fx.onPlay.AddListener([&flash] { flash.GoldEffect(); });
        emoji.goodEmojiParticles.emplace_back(&fx);
    }
    for (const auto& face : EmojiSprites::Bad()) {
        ParticleEffect& fx = EmojiBurst(s, bursts.transform(), face);
        fx.onPlay.AddListener([&flash, &sign, player = Ref<PlayercharcterHolder>(player)] {
            flash.DamageEffect();
            // Enabling it again starts the blink over.
            sign.SetActive(false);
            sign.SetActive(true);
            // And the button the area asked for shows itself.
            if (!player || !LevelManager::instance) return;
            for (const Ref<StattePressButton>& b : LevelManager::instance->buttons)
                if (b && b->playerState == player->areaEntered) ButtonTemplates::PulseRight(*b);
        });
        emoji.badEmojiParticles.emplace_back(&fx);
    }
    AddTextEffect(s, anchor.transform());
}

}  // namespace medley
