/*
 * Redirects world drawing into an offscreen framebuffer with colour and depth, then paints its
 * texture over the framebuffer that was bound before. Begin picks the target and returns its size;
 * End does its work just when Begin set active_, so the pair can be called whatever the scale is.
 * The offscreen objects last from frame to frame and are remade when the wanted size changes.
 */
#include "app/render/ScaledWorldTarget.h"

#include <algorithm>
#include <cmath>

#include <string>

#include "engine/core/Log.h"

namespace medley {

namespace {
// One triangle over the whole screen; its texture coordinates run 0 to 1 across it.
const char* const kStretchVertex = R"(#version 300 es
out vec2 vUv;
void main() {
    vUv = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(vUv * 2.0 - 1.0, 0.0, 1.0);
}
)";
// highp: a medium float cannot name every texel of a world two thousand pixels tall.
const char* const kStretchFragment = R"(#version 300 es
precision highp float;
uniform sampler2D uWorld;
in vec2 vUv;
out vec4 fragColor;
void main() { fragColor = vec4(texture(uWorld, vUv).rgb, 1.0); }
)";
}  // namespace

// emptyVao_ does not depend on the size, so Release leaves it alone and it is deleted here.
ScaledWorldTarget::~ScaledWorldTarget() {
    Release();
    if (emptyVao_) glDeleteVertexArrays(1, &emptyVao_);
}

// Zeroing size_ along with the names makes the next scaled Begin see a different size and build
// everything anew.
void ScaledWorldTarget::Release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    fbo_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

// The finite test comes first because std::clamp would hand a NaN straight back.
void ScaledWorldTarget::SetScale(float scale) { scale_ = std::isfinite(scale) ? std::clamp(scale, 0.25f, 1.0f) : 1.0f; }

// Sets no viewport: the caller has to use the returned size for it. At scale 0.5 a 1170x2080
// drawable gives 585x1040.
glm::ivec2 ScaledWorldTarget::Begin(glm::ivec2 drawableSize) {
    active_ = false;
    if (scale_ >= 1.0f || !BuildStretch()) return drawableSize;
    // Read every scaled frame, since the target to return to need not be framebuffer 0.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &outer_);
    // At least one pixel each way, so that a tiny or zero drawable still gives valid texture
    // storage.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::round(glm::vec2(drawableSize) * scale_)), glm::ivec2(1));
    // glTexStorage2D fixes a texture's size for good, so a new size needs new objects.
    if (size != size_) {
        Release();
        glGenFramebuffers(1, &fbo_);
        glGenTextures(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindTexture(GL_TEXTURE_2D, colour_);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA8, size.x, size.y);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        // With the default repeat, linear filtering at the borders would mix in texels from the
        // opposite edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glBindTexture(GL_TEXTURE_2D, 0);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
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
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(outer_));
    glViewport(0, 0, drawableSize.x, drawableSize.y);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    stretch_.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glBindVertexArray(emptyVao_);
    // Vertex ids 0, 1 and 2 give the corners (-1,-1), (3,-1) and (-1,3), a triangle that covers
    // the whole screen without any vertex buffer.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    active_ = false;
}

bool ScaledWorldTarget::BuildStretch() {
    if (stretch_.id()) return true;
    // One attempt per object: after a failure, later scaled frames come back here without
    // compiling again.
    if (triedStretch_) return false;
    triedStretch_ = true;
    std::string error;
    if (!stretch_.Build(kStretchVertex, kStretchFragment, error)) {
        Log::Debug("Renderer: no program to stretch the scaled world (" + error + "); drawn at full size");
        scale_ = 1.0f;
        return false;
    }
    // glUniform1i writes to the program in use, so it has to be current first.
    stretch_.Use();
    glUniform1i(stretch_.Uniform("uWorld"), 0);
    glGenVertexArrays(1, &emptyVao_);
    return true;
}

}  // namespace medley
