#include "app/render/UiBatches.h"

#include <algorithm>

namespace medley {
namespace {

// Upright corners bottom-left, top-left, top-right, bottom-right, as UiPainter lays a quad out:
// the triangles (0, 1, 2) and (0, 2, 3).
bool IsFlatRectangle(const UiVertex* v, size_t count) {
    if (count != 6) return false;
    const glm::vec2 c0 = v[0].position, c1 = v[1].position, c2 = v[2].position, c3 = v[5].position;
    if (v[3].position != c0 || v[4].position != c2) return false;
    for (size_t i = 0; i < count; ++i)
        if (v[i].uv.x > -0.5f || v[i].color != v[0].color) return false;
    return c0.x == c1.x && c2.x == c3.x && c0.y == c3.y && c1.y == c2.y && c0.x < c3.x && c0.y < c1.y;
}

void AddRectangle(std::vector<UiVertex>& to, glm::vec2 lo, glm::vec2 hi, const UiVertex& like) {
    const auto at = [&](glm::vec2 p) { return UiVertex{p, like.uv, like.color}; };
    const UiVertex c0 = at(lo), c1 = at({lo.x, hi.y}), c2 = at(hi), c3 = at({hi.x, lo.y});
    to.insert(to.end(), {c0, c1, c2, c0, c2, c3});
}

}  // namespace

void UiBatches::Clear() {
    item_ = 0;
    in_.clear();
    groups_.clear();
    for (size_t b = 0; b < usedBatches_; ++b) {
        batches_[b].vertices.clear();
        batches_[b].boxes.clear();
        batches_[b].lastItem = -1;
    }
    usedBatches_ = 0;
    out_.clear();
    draws_.clear();
}

void UiBatches::Add(const State& state, const UiVertex* vertices, size_t count) {
    count -= count % 3;
    if (count == 0) return;
    Group group{item_, state, in_.size(), count, {vertices[0].position, vertices[0].position}, false};
    for (size_t i = 1; i < count; ++i) {
        group.box.min = glm::min(group.box.min, vertices[i].position);
        group.box.max = glm::max(group.box.max, vertices[i].position);
    }
    group.rectangle = state.texture == 0 && IsFlatRectangle(vertices, count);
    in_.insert(in_.end(), vertices, vertices + count);
    groups_.push_back(group);
}

bool UiBatches::Visible(const Group& group) {
    scratch_.clear();
    // Covers come in item order: the ones drawn after this group's item are at the back.
    const auto later = std::upper_bound(covers_.begin(), covers_.end(), group.item,
                                        [](int item, const Cover& c) { return item < c.item; });
    if (!group.rectangle) {
        for (auto c = later; c != covers_.end(); ++c)
            if (c->box.Holds(group.box)) return false;
        scratch_.assign(in_.begin() + static_cast<std::ptrdiff_t>(group.first),
                        in_.begin() + static_cast<std::ptrdiff_t>(group.first + group.count));
        return true;
    }
    // What is left of the rectangle, as rectangles: each cover cuts the ones it overlaps into the
    // parts below and above it and those beside it, on the cover's own edges, so the pixels kept
    // and the cover's are exactly complementary.
    std::vector<Box> left{group.box}, next;
    for (auto c = later; c != covers_.end() && !left.empty(); ++c) {
        if (!c->box.Overlaps(group.box)) continue;
        next.clear();
        for (const Box& p : left) {
            if (!p.Overlaps(c->box)) {
                next.push_back(p);
                continue;
            }
            const float lo = std::max(p.min.y, c->box.min.y), hi = std::min(p.max.y, c->box.max.y);
            if (c->box.min.y > p.min.y) next.push_back({p.min, {p.max.x, c->box.min.y}});
            if (c->box.max.y < p.max.y) next.push_back({{p.min.x, c->box.max.y}, p.max});
            if (c->box.min.x > p.min.x) next.push_back({{p.min.x, lo}, {c->box.min.x, hi}});
            if (c->box.max.x < p.max.x) next.push_back({{c->box.max.x, lo}, {p.max.x, hi}});
        }
        std::swap(left, next);
    }
    const UiVertex& like = in_[group.first];
    for (const Box& p : left) AddRectangle(scratch_, p.min, p.max, like);
    return !scratch_.empty();
}

void UiBatches::Place(const Group& group) {
    Box box{scratch_.front().position, scratch_.front().position};
    for (const UiVertex& v : scratch_) {
        box.min = glm::min(box.min, v.position);
        box.max = glm::max(box.max, v.position);
    }
    // The earliest draw in this state that comes after every draw these triangles overlap: the
    // earliest leaves the later ones to what is drawn over it (a row of buttons' shadows, faces,
    // labels: a draw each for the whole row).
    size_t into = usedBatches_;
    for (size_t b = usedBatches_; b-- > 0;) {
        const Batch& batch = batches_[b];
        if (batch.state == group.state) into = b;
        if (std::any_of(batch.boxes.begin(), batch.boxes.end(), [&](const Box& o) { return o.Overlaps(box); })) break;
    }
    if (into == usedBatches_) {
        if (batches_.size() == usedBatches_) batches_.emplace_back();
        batches_[usedBatches_++].state = group.state;
    }
    Batch& batch = batches_[into];
    batch.vertices.insert(batch.vertices.end(), scratch_.begin(), scratch_.end());
    if (batch.lastItem == group.item) {
        batch.boxes.back().min = glm::min(batch.boxes.back().min, box.min);
        batch.boxes.back().max = glm::max(batch.boxes.back().max, box.max);
    } else {
        batch.boxes.push_back(box);
        batch.lastItem = group.item;
    }
}

void UiBatches::Finish() {
    covers_.clear();
    for (const Group& g : groups_)
        if (g.rectangle && !g.state.blend) covers_.push_back({g.item, g.box});
    for (const Group& g : groups_)
        if (Visible(g)) Place(g);
    for (size_t b = 0; b < usedBatches_; ++b) {
        const Batch& batch = batches_[b];
        draws_.push_back({batch.state, static_cast<GLint>(out_.size()), static_cast<GLsizei>(batch.vertices.size())});
        out_.insert(out_.end(), batch.vertices.begin(), batch.vertices.end());
    }
}

}  // namespace medley
