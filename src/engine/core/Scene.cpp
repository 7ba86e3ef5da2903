/*
 * Creates objects, delivers component hooks and steps the frame. Attaching a component or
 * switching an object on leads to Wake, which runs Awake and OnEnable and queues Start; a Batch
 * holds those wakes back in pendingWakes_ until the outermost one closes. Frame runs starts, fixed
 * steps, updates, sequences, delayed calls, late updates and drawing, in that order. Destroy only
 * marks and queues a tree, so pointers to it stay good until DestroyMarked frees it, ahead of any
 * pending load.
 */
#include "engine/core/Scene.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace medley {

Scene::Batch::Batch(Scene& s) : scene(s), firstWake(s.pendingWakes_.size()) { ++scene.batchDepth_; }

Scene::Batch::~Batch() {
    // The depth drops before the flush, so a batch opened inside an Awake reaches zero itself.
    // With 5 wakes listed at that moment its firstWake is 5: it wakes entries from index 5 on and
    // trims back to 5.
    if (--scene.batchDepth_ == 0) scene.FlushWakes(firstWake);
}

Scene::Scene() = default;

Scene::~Scene() {
    // Sequence frames may refer to components; free them before the objects.
    sequences_.StopAll();
    for (auto& o : objects_) o->destroying_ = true;
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_}) list->components.clear();
    objects_.clear();
}

GameObject& Scene::CreateObject(std::string name, Transform* parent, bool active) {
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject& g = *object;
    objects_.push_back(std::move(object));
    g.activeSelf_ = active;
    if (parent) g.transform_.SetParent(parent, false);
    g.RefreshHierarchy();
    return g;
}

GameObject& Scene::Instantiate(const Template& recipe, Transform* parent) {
    Batch batch(*this);
    return recipe(*this, parent);
}

void Scene::Destroy(GameObject& object) {
    if (object.destroying_) return;
    // The whole tree is marked at once, so Find and the hook loops pass over it from now on, but
    // only its root is queued; DestroyMarked reaches the children from there.
    std::function<void(GameObject&)> mark = [&](GameObject& g) {
        g.destroying_ = true;
        for (auto& c : g.components_) sequences_.StopOwnedBy(*c);
        for (Transform* c : g.transform_.children()) mark(c->gameObject());
    };
    mark(object);
    destroyQueue_.push_back(&object);
}

// LoadNow looks for the mark on root objects only, so it goes on the root and the whole tree
// survives with it.
void Scene::DontDestroyOnLoad(GameObject& object) { object.transform_.root().gameObject().survivesLoad_ = true; }

void Scene::RegisterScene(int index, SceneBuilder builder) { builders_[index] = std::move(builder); }

void Scene::LoadScene(int index) {
    if (!builders_.count(index)) {
        Log::Debug("LoadScene: no scene with index " + std::to_string(index));
        return;
    }
    if (inFrame_) pendingLoad_ = index;
    else LoadNow(index);
}

void Scene::LoadNow(int index) {
    sequences_.StopAll();
    for (auto& o : objects_)
        if (!o->transform_.parent() && !o->survivesLoad_) Destroy(*o);
    DestroyMarked();
    // Set before the builder runs, so the builder and the Awakes that follow it read the new index
    // and count.
    sceneIndex_ = index;
    ++loadCount_;
    Batch batch(*this);
    builders_.at(index)(*this);
}

void Scene::OnAttached(Component& c) {
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        if (!(c.unusedHooks_ & list->hook)) list->components.push_back(&c);
    if (batchDepth_ > 0) pendingWakes_.push_back(&c);
    else Wake(c);
}

void Scene::FlushWakes(size_t first) {
    // In creation order. A clone made by one of these Awakes handles its own wakes and leaves the
    // list as it found it, so indexing stays valid.
    for (size_t i = first; i < pendingWakes_.size(); ++i) Wake(*pendingWakes_[i]);
    pendingWakes_.resize(first);
}

// Can be called repeatedly: a flag guards each stage, so only what is still due happens. Awake
// runs even on a disabled component, as long as its object is live; OnEnable and Start wait until
// it is enabled.
void Scene::Wake(Component& c) {
    const GameObject& g = *c.owner_;
    if (g.destroying_ || !g.activeInHierarchy_) return;
    if (!c.awoken_) {
        c.awoken_ = true;
        c.Awake();
        if (g.destroying_ || !g.activeInHierarchy_) return;
    }
    if (c.enabled_ && !c.enableNotified_) {
        c.enableNotified_ = true;
        c.OnEnable();
    }
    if (c.enabled_ && !c.started_ && !c.startQueued_) {
        c.startQueued_ = true;
        pendingStarts_.emplace_back(&c);
    }
}

void Scene::Sleep(Component& c) {
    if (!c.enableNotified_) return;
    c.enableNotified_ = false;
    c.OnDisable();
}

void Scene::OnComponentEnabledChanged(Component& c) {
    const GameObject& g = *c.owner_;
    if (!c.awoken_ || g.destroying_ || !g.activeInHierarchy_) return;
    if (c.enabled_) Wake(c);
    else Sleep(c);
}

void Scene::CollectLiveChanges(GameObject& g) {
    const bool parentLive = !g.transform_.parent() || g.transform_.parent()->gameObject().activeInHierarchy_;
    const bool live = g.activeSelf_ && parentLive;
    if (live != g.activeInHierarchy_) liveChanges_.push_back({&g, live});
    // Set before visiting the children, as each reads its parent's value. Switching off a live
    // parent with one active and one inactive child records two changes, the parent and the active
    // child; the inactive child was not live before.
    g.activeInHierarchy_ = live;
    for (Transform* c : g.transform_.children()) CollectLiveChanges(c->gameObject());
}

void Scene::OnHierarchyChanged(GameObject& root) {
    // Collect what changed first: hooks may change activation again. A change made by a hook adds
    // its own entries past these and takes them off again, so indexes into ours stay valid.
    const size_t first = liveChanges_.size();
    CollectLiveChanges(root);
    const size_t end = liveChanges_.size();

    // Hooks may add components to the object; index so the list may grow.
    for (size_t k = first; k < end; ++k) {
        if (liveChanges_[k].live) continue;
        GameObject* g = liveChanges_[k].object;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            sequences_.StopOwnedBy(c);
            if (!g->destroying_) Sleep(c);
        }
    }
    for (size_t k = first; k < end; ++k) {
        if (!liveChanges_[k].live) continue;
        GameObject* g = liveChanges_[k].object;
        for (size_t i = 0; i < g->components_.size(); ++i) {
            Component& c = *g->components_[i];
            // Wake checks the object again, so one that an earlier hook switched off gets nothing.
            if (batchDepth_ > 0) pendingWakes_.push_back(&c);
            else Wake(c);
        }
    }
    liveChanges_.resize(first);
}

void Scene::RunStarts() {
    // Starts may queue more starts; those run in this pass too.
    for (size_t i = 0; i < pendingStarts_.size(); ++i) {
        Component* c = pendingStarts_[i].get();
        if (!c) continue;
        // Cleared even when Start is skipped, so Wake can queue the component again once it is
        // active.
        c->startQueued_ = false;
        if (!c->started_ && c->isActiveAndEnabled()) {
            c->started_ = true;
            c->Start();
        }
    }
    pendingStarts_.clear();
}

template <class Hook>
void Scene::ForEachLive(HookList& list, Hook hook) {
    // Components added by a hook wait for the next frame.
    std::vector<Component*>& components = list.components;
    const size_t count = components.size();
    bool unused = false;
    for (size_t i = 0; i < count; ++i) {
        Component* c = components[i];
        // isActiveAndEnabled() spelled out: this runs for every listed component several times a frame.
        if (c->started_ && c->enabled_ && c->owner_->activeInHierarchy_ && !c->owner_->destroying_) {
            hook(*c);
            unused |= (c->unusedHooks_ & list.hook) != 0;
        }
    }
    // Those that ran the empty base hook leave the list for good; the order of the rest holds.
    if (unused) std::erase_if(components, [&list](const Component* c) { return (c->unusedHooks_ & list.hook) != 0; });
}

template <class Call>
void Scene::ForEachSystem(Call call) {
    // A hook may make the first object that needs a new system; index so the list may grow.
    for (size_t i = 0; i < systems_.size(); ++i) call(*systems_[i]);
}

void Scene::DestroyMarked() {
    if (destroyQueue_.empty()) return;
    while (!destroyQueue_.empty()) {
        std::vector<GameObject*> roots;
        // A hook may destroy more objects; they land in the emptied queue and the outer loop takes
        // them next.
        roots.swap(destroyQueue_);
        for (GameObject* root : roots) {
            std::vector<GameObject*> tree;
            std::function<void(GameObject&)> collect = [&](GameObject& g) {
                tree.push_back(&g);
                for (Transform* c : g.transform_.children()) collect(c->gameObject());
            };
            collect(*root);
            for (GameObject* g : tree) {
                for (size_t i = 0; i < g->components_.size(); ++i) {
                    Component& c = *g->components_[i];
                    sequences_.StopOwnedBy(c);
                    invoker_.CancelAll(c);
                    Sleep(c);
                    if (c.awoken_) c.OnDestroy();
                }
                ForEachSystem([g](SceneSystem& s) { s.OnObjectDestroyed(*g); });
            }
            // A child destroyed before its parent comes earlier in the queue. Detaching it here
            // keeps the parent's walk from reaching it again, so its hooks run once.
            root->transform_.DetachFromParent();
        }
    }
    // Nothing is freed until the hooks above have run. The hook lists hold raw pointers and this
    // test reads owner_, so they must be swept before the objects go.
    for (HookList* list : {&fixedUpdates_, &updates_, &lateUpdates_})
        std::erase_if(list->components, [](const Component* c) { return c->owner_->destroying_; });
    std::erase_if(objects_, [](const std::unique_ptr<GameObject>& o) { return o->destroying_; });
}

void Scene::Frame(double realSeconds, const std::function<void()>& draw) {
    inFrame_ = true;
    Time::BeginFrame(realSeconds);
    RunStarts();
    ForEachSystem([](SceneSystem& s) { s.OnInput(); });

    while (Time::TakeFixedStep()) {
        Time::BeginFixedStep();
        ForEachLive(fixedUpdates_, [](Component& c) { c.FixedUpdate(); });
        ForEachSystem([](SceneSystem& s) { s.AfterFixedUpdate(); });
        Time::EndFixedStep();
    }

    // Catches components made during the fixed steps, so that Start comes before their first
    // Update; ForEachLive skips those not started.
    RunStarts();
    ForEachLive(updates_, [](Component& c) { c.Update(); });

    sequences_.ResumeFrameWaits();
    invoker_.RunDue();
    ForEachSystem([](SceneSystem& s) { s.AfterUpdate(); });

    ForEachLive(lateUpdates_, [](Component& c) { c.LateUpdate(); });

    if (draw) draw();

    sequences_.ResumeEndOfFrameWaits();
    DestroyMarked();
    if (pendingLoad_ >= 0) {
        // Taken out before loading. inFrame_ is still true, so a LoadScene call from the builder
        // is stored and happens at the end of the next frame.
        const int index = std::exchange(pendingLoad_, -1);
        LoadNow(index);
    }
    // Cleared last, so input set before the frame stays readable through its hooks, those of a
    // load included.
    Input::EndFrame();
    inFrame_ = false;
}

GameObject* Scene::Find(std::string_view name, bool includeInactive) const {
    for (const auto& o : objects_)
        if (!o->destroying_ && (includeInactive || o->activeInHierarchy_) && o->name == name) return o.get();
    return nullptr;
}

}  // namespace medley
