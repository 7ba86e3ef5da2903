#include "app/render/ScaledWorldTarget.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace medley {

ScaledWorldTarget::~ScaledWorldTarget() { Release(); }

void ScaledWorldTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

void ScaledWorldTarget::SetScale(float scale) { scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f; }

glm::ivec2 ScaledWorldTarget::Begin(glm::ivec2 drawableSize) {
    active_ = false;
    if (scale_ >= 1.0f) return drawableSize;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer_);
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale_)), glm::ivec2(1));
    if (size != size_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        size_ = size;
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (!warned_) Log::Debug("Renderer: no framebuffer for the scaled world; drawn at full size");
            warned_ = true;
            scale_ = 1.0f;
            glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
            return drawableSize;
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    active_ = true;
    return size_;
}

void ScaledWorldTarget::End(glm::ivec2 drawableSize) {
    if (!active_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, drawableSize.x, drawableSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    active_ = false;
}

}  // namespace medley
