#pragma once
#include <cstddef>
#include <vector>

#include <GLES3/gl3.h>
#include <glm/glm.hpp>

#include "app/render/UiVertex.h"

namespace medley {

// Orders a frame's UI triangles into as few draws as the picture allows. Triangles come item by
// item, back to front, each group with the state it is drawn in; a group joins a draw of its
// state that comes after every draw it overlaps, so whatever overlaps keeps its order. Whatever a later item's opaque flat rectangle hides is left out first: a flat upright
// rectangle loses the hidden part, anything else is dropped only when hidden whole. GL-free.
class UiBatches {
public:
    struct State {
        GLuint texture = 0;  // 0: flat colour
        bool rgba = true;    // false: the texture's red channel is coverage
        bool blend = true;
        bool mipmapped = false;
        bool operator==(const State&) const = default;
    };
    struct Draw {
        State state;
        GLint first = 0;
        GLsizei count = 0;
    };

    void Clear();
    // Groups added from here on belong to the next item, drawn over the ones before.
    void NextItem() { ++item_; }
    // Triangles, three vertices each, of the current item.
    void Add(const State& state, const UiVertex* vertices, size_t count);
    // Lays the groups out; vertices() and draws() hold the result until the next Clear.
    void Finish();
    const std::vector<UiVertex>& vertices() const { return out_; }
    const std::vector<Draw>& draws() const { return draws_; }

private:
    struct Box {
        glm::vec2 min{0.0f}, max{0.0f};
        bool Overlaps(const Box& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
        bool Holds(const Box& o) const { return glm::all(glm::lessThanEqual(min, o.min)) && glm::all(glm::lessThanEqual(o.max, max)); }
    };
    struct Group {
        int item = 0;
        State state;
        size_t first = 0, count = 0;  // in in_
        Box box;
        bool rectangle = false;  // one upright quad of one flat colour, as AddQuad lays it
    };
    struct Cover {
        int item = 0;
        Box box;
    };
    struct Batch {
        State state;
        std::vector<UiVertex> vertices;
        std::vector<Box> boxes;  // what it draws, one box an item's group
        int lastItem = -1;
    };

    // The group's triangles less whatever later covers hide, into scratch_; false when none are left.
    bool Visible(const Group& group);
    void Place(const Group& group);

    int item_ = 0;
    std::vector<UiVertex> in_;
    std::vector<Group> groups_;
    std::vector<Cover> covers_;
    std::vector<UiVertex> scratch_;
    std::vector<Batch> batches_;
    size_t usedBatches_ = 0;  // the batches kept from frame to frame, for their vectors' room
    std::vector<UiVertex> out_;
    std::vector<Draw> draws_;
};

}  // namespace medley
