/*
 * Builds the overlays that answer a state choice and links them through events. Each good or bad
 * face gets its own particle effect, which goes into the emoji manager's lists. Playing one of
 * these effects fires its listener, which starts the flash and, for a bad face, the warning sign
 * as well. The flash and the sign are therefore made before the bursts. The pop-up word is built
 * on its own and is not tied to the bursts here.
 */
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
#include "game/content/EmojiSprites.h"
#include "game/content/Palette.h"
#include "game/content/UiParts.h"
#include "game/effects/DamageImageEffect.h"
#include "game/effects/EmojiParticles_Manager.h"
#include "game/effects/SpriteFlashDisappear.h"
#include "game/effects/TextEffect.h"
#include "game/ui/ScreenFollower.h"

namespace medley {

namespace {
// The pull on the faces, in screen pixels a second squared: they fly out and drop in about a second.
constexpr float kFall = 900.0f;

// The set-up shared by faces and sparks: no steady stream, just one burst of `count` particles at
// time 0, with room for exactly that many. Callers add the look and the motion.
ParticleEffect& Burst(Scene& s, Transform& parent, std::string name, int count) {
    // A rect of no size at the parent's middle, so it serves only as the point the particles fly
    // from.
    RectTransform& rect =
        UiParts::Rect(s, parent, std::move(name), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f});
    auto& fx = rect.gameObject().AddComponent<ParticleEffect>();
    // Otherwise the bursts would go off as the scene loads, and the faces would set off the flash
    // and the sign with them.
    fx.playOnAwake = false;
    fx.loop = false;
    fx.rateOverTime = 0.0f;
    fx.duration = 0.2f;
    fx.bursts = {{0.0f, count}};
    fx.shape = ParticleEffect::Shape::Sphere;
    // Particles already in flight keep their own course if the object they came from moves.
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
    fx.startLifetime = {0.9f, 1.3f};
    // Against a pull of 900, a face thrown straight up at 700 turns after 0.78 seconds, about 272
    // pixels up; at 350 it turns after 0.39 seconds, about 68 up. Both are falling before the
    // shortest life of 0.9 seconds ends.
    fx.startSpeed = {350.0f, 700.0f};
    fx.startSize = {80.0f, 120.0f};
    fx.radius = 30.0f;
    // Divided by the engine's gravity, so that the pull comes out at kFall whatever that constant
    // is.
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
    // Starts fully clear, so the full-screen image shows nothing until a flash colours it.
    Image& image = UiParts::Paint(rect, glm::vec4(0.0f));
    auto& flash = rect.gameObject().AddComponent<DamageImageEffect>();
    flash.myimage = image;
    flash.myColor = Palette::Rgb(0xD55E00, 0.45f);
    // The same hue as the colour above with no alpha, so a fade between the two changes only the
    // strength and does not darken through black. The second pair keeps to this too.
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
    Image& sign = UiParts::Paint(rect, glm::vec4(1.0f));
    sign.SetSprite(EmojiSprites::Warning());
    auto& blink = rect.gameObject().AddComponent<SpriteFlashDisappear>();
    blink.spriteRenderer = sign;
    blink.flashesCount = 2;
    blink.unscaledTime = true;
    return rect.gameObject();
}

void AddTextEffect(Scene& s, Transform& canvas) {
    RectTransform& root = UiParts::Fill(s, canvas, "TextEffect");
    // The effect sits on the outer object and not on the holder, so it can keep running while the
    // holder is hidden.
    auto& effect = root.gameObject().AddComponent<TextEffect>();
    RectTransform& holder = UiParts::Rect(s, root.transform(), "holder", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.0f, 0.0f},
                                          {420.0f, 110.0f}, false);
    Transform& h = holder.transform();
    // Made before the word, as siblings draw in order and the sparks belong behind it.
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
    // Made first on the canvas, so that the faces and the word, added later, draw over the tint.
    DamageImageEffect& flash = AddFlash(s, canvas);
    GameObject& sign = AddWarning(s, inGame, racer);
    RectTransform& bursts = UiParts::Fill(s, canvas, "EmojiBursts");
    for (const auto& face : EmojiSprites::Good()) {
        ParticleEffect& fx = EmojiBurst(s, bursts.transform(), face);
        fx.onPlay.AddListener([&flash] { flash.GoldEffect(); });
        emoji.goodEmojiParticles.emplace_back(&fx);
    }
    for (const auto& face : EmojiSprites::Bad()) {
        ParticleEffect& fx = EmojiBurst(s, bursts.transform(), face);
        // Both captured names are references to scene objects, so they stay valid after this
        // function returns; a local value captured this way would not.
        fx.onPlay.AddListener([&flash, &sign] {
            flash.DamageEffect();
            // Enabling it again starts the blink over.
            sign.SetActive(false);
            // The switch off matters when a second bad burst comes during the blink: enabling a
            // sign that is already on would not restart it.
            sign.SetActive(true);
        });
        emoji.badEmojiParticles.emplace_back(&fx);
    }
    AddTextEffect(s, canvas);
}

}  // namespace medley
