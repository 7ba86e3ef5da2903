/*
 * Clones each configured prefab into a ring of inactive children, keyed by pool id, and serves
 * spawn requests from those rings. Every spawn variant goes through Take, which picks the copy,
 * activates it and places it; the variants then add a rotation, a parent, a reset or particle
 * playback. The rings have to be built, by Awake or MakePoolsCall, before a request can find its
 * id; otherwise it is logged and yields no object.
 */
#include "game/core/MyObjectPool.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/fx/ParticleEffect.h"
#include "game/core/IObjectPoolObjects.h"

namespace medley {

void MyObjectPool::Awake() {
    if (!instance) instance = this;
    else if (instance.get() != this) {
        // A second pool removes its whole game object and returns before building, so the first
        // one stays the shared instance.
        scene().Destroy(gameObject());
        return;
    }
    if (makeBoolsAuto) MakePools();
}

void MyObjectPool::MakePools() {
    poolDictionary.clear();
    for (const Pool& pool : pools) {
        // A repeated id ends the build here: pools listed earlier stay usable, later ones are not
        // made.
        if (poolDictionary.count(pool.indexTag)) {
            Log::Debug("MyObjectPool: pool id " + std::to_string(pool.indexTag) + " is listed twice");
            return;
        }
        Queue queue;
        for (int i = 0; i < pool.size; ++i) {
            GameObject& copy = scene().Instantiate(pool.prefap, &transform());
            copy.SetActive(false);
            queue.copies.emplace_back(copy);
        }
        poolDictionary.emplace(pool.indexTag, std::move(queue));
    }
}

// Needs at least one copy, since the step is modulo the ring size; Take checks that first. With
// three copies front runs 0, 1, 2, 0, so the fourth request gets the first copy again even if it
// is still in use.
GameObject* MyObjectPool::Queue::TakeAndRequeue() {
    GameObject* copy = copies[front].get();
    front = (front + 1) % copies.size();
    return copy;
}

GameObject* MyObjectPool::Take(int id, const glm::vec3* position) {
    const auto it = poolDictionary.find(id);
    if (it == poolDictionary.end() || it->second.copies.empty()) {
        Log::Debug("MyObjectPool: no pool with id " + std::to_string(id));
        return nullptr;
    }
    GameObject* copy = it->second.TakeAndRequeue();
    // The ring has already advanced, so a destroyed copy costs one request and the next tries its
    // neighbour.
    if (!copy) return nullptr;  // a copy that was destroyed by the scene
    copy->SetActive(true);
    if (position) copy->transform().SetPosition(*position);
    return copy;
}

void MyObjectPool::ResetPool() {
    for (auto& [id, queue] : poolDictionary) {
        for (const Ref<GameObject>& copy : queue.copies) {
            if (!copy) continue;
            copy->SetActive(false);
            // Undoes the reparenting done by the spawn overload that takes a parent. The front
            // index is left alone, so the rotation continues where it was.
            copy->transform().SetParent(&transform());
        }
    }
}

void MyObjectPool::SpawnFromPool(int id, const glm::vec3& position) { Take(id, &position); }

void MyObjectPool::SpawnFromPool(int id, const glm::vec3& position, const glm::quat& rotation) {
    if (GameObject* copy = Take(id, &position)) copy->transform().SetRotation(rotation);
}

void MyObjectPool::SpawnFromPool(int id, const glm::vec3& position, Transform& parent) {
    if (GameObject* copy = Take(id, &position)) copy->transform().SetParent(&parent, true);
}

GameObject* MyObjectPool::SpawnFromPoolAndReturn(int id, const glm::vec3& position) { return Take(id, &position); }

GameObject* MyObjectPool::SpawnFromPoolAndReturn(int id, const glm::vec3& position, const glm::quat& rotation) {
    GameObject* copy = Take(id, &position);
    if (copy) copy->transform().SetRotation(rotation);
    return copy;
}

namespace {
IObjectPoolObjects* Resettable(GameObject& copy) {
    auto* r = copy.GetComponent<IObjectPoolObjects>();
    if (!r) Log::Debug("MyObjectPool: " + copy.name + " has nothing to reset");
    return r;
}
}  // namespace

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position) {
    if (GameObject* copy = Take(id, &position))
        if (auto* r = Resettable(*copy)) r->ResetBeforeRespawn();
}

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position, const glm::quat& rotation) {
    if (GameObject* copy = Take(id, &position)) {
        // The reset runs after Take has placed the copy but before the rotation is set, so the
        // requested rotation is written last.
        if (auto* r = Resettable(*copy)) r->ResetBeforeRespawn();
        copy->transform().SetRotation(rotation);
    }
}

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position, const glm::quat& rotation,
                                          const glm::vec3& target) {
    if (GameObject* copy = Take(id, &position)) {
        if (auto* r = Resettable(*copy)) r->ResetBeforeRespawn(target);
        copy->transform().SetRotation(rotation);
    }
}

void MyObjectPool::SpawnResetableFromPool(int id, const glm::vec3& position, const glm::vec3& target) {
    if (GameObject* copy = Take(id, &position))
        if (auto* r = Resettable(*copy)) r->ResetBeforeRespawn(target);
}

void MyObjectPool::SpawnParticleFromPool(int id, const glm::vec3& position) {
    if (GameObject* copy = Take(id, &position))
        if (auto* effect = copy->GetComponentInChildren<ParticleEffect>()) effect->Play();
}

// With no position given, the copy appears wherever its last use left it.
GameObject* MyObjectPool::ReturnFromPool(int id) { return Take(id, nullptr); }

}  // namespace medley
