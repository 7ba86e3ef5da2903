#pragma once
#include <string>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/SceneLight.h"
#include "app/render/ShaderProgram.h"

namespace medley {

class CrowdStand;
class DirectionalLight;

// Draws every crowd in view as blocks of small low-poly figures, one call a stand (each instance a
// block along it): the vertex shader seats each figure from its place in the block and the stand's layout, picks its
// colours, sways it and, as the stand cheers, stands it up waving. Stands out of the view or far
// beyond the track's near part are skipped; lit and fogged as the world's shapes are.
class CrowdPainter {
public:
    CrowdPainter() = default;
    ~CrowdPainter();
    CrowdPainter(const CrowdPainter&) = delete;
    CrowdPainter& operator=(const CrowdPainter&) = delete;

    struct View {
        glm::mat4 viewProjection;
        glm::vec3 position;
        const DirectionalLight* sun;
        float time;  // seconds, for the sway
        bool mirrored;  // the view flips which winding faces the eye
    };
    // Builds the program on first use; after a failure (logged once) nothing is drawn.
    void Draw(const std::vector<CrowdStand*>& stands, const View& view);
    // Figures drawn in the last Draw, for benchmarks.
    int drawnFigures() const { return drawnFigures_; }
    long drawnTriangles() const { return drawnTriangles_; }

private:
    bool Build();
    // The uniforms of one stand: its place, layout, seed and cheer.
    void SetStand(const CrowdStand& stand, const glm::mat4& model, glm::vec3 eye);

    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        void Upload(const void* vertices, size_t bytes, const std::vector<GLushort>& indices, GLsizei stride);
        void Release();
    };

    ShaderProgram program_;
    bool tried_ = false;
    // Whole figures for the near stands, flat cards for the far ones.
    Mesh near_, far_;
    GLint viewProjection_ = -1, model_ = -1, grid_ = -1, firstBlock_ = -1, spacing_ = -1, fill_ = -1, seed_ = -1, time_ = -1;
    GLint cards_ = -1, eyeLocal_ = -1;
    GLint cheer_ = -1;
    SceneLight light_;
    int drawnFigures_ = 0;
    long drawnTriangles_ = 0;
    bool warnedRows_ = false;
};

}  // namespace medley
