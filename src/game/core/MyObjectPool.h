#pragma once
#include <map>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace medley {

// Inactive copies of short-lived effects made when the scene is built and handed out in strict
// rotation, so play never creates objects. A copy handed out is not given back: the oldest one is
// simply reused next.
class MyObjectPool : public Component {
public:
    struct Pool {
        int indexTag = 0;
        Template prefap;
        int size = 1;
    };

    static inline Ref<MyObjectPool> instance;

    bool makeBoolsAuto = true;
    std::vector<Pool> pools;

    void Awake() override;

    void MakePoolsCall() { MakePools(); }
    void ResetPool();

    void SpawnFromPool(int id, const glm::vec3& position);
    void SpawnFromPool(int id, const glm::vec3& position, const glm::quat& rotation);
    void SpawnFromPool(int id, const glm::vec3& position, Transform& parent);
    GameObject* SpawnFromPoolAndReturn(int id, const glm::vec3& position);
    GameObject* SpawnFromPoolAndReturn(int id, const glm::vec3& position, const glm::quat& rotation);
    void SpawnResetableFromPool(int id, const glm::vec3& position);
    void SpawnResetableFromPool(int id, const glm::vec3& position, const glm::quat& rotation);
    void SpawnResetableFromPool(int id, const glm::vec3& position, const glm::quat& rotation, const glm::vec3& target);
    void SpawnResetableFromPool(int id, const glm::vec3& position, const glm::vec3& target);
    void SpawnParticleFromPool(int id, const glm::vec3& position);
    GameObject* ReturnFromPool(int id);

private:
    // A fixed ring: taking the front and appending it at the back is one index step.
    struct Queue {
        std::vector<Ref<GameObject>> copies;
        size_t front = 0;
        GameObject* TakeAndRequeue();
    };

    void MakePools();
    // Front copy of pool id, activated and (unless position is null) moved; null when the pool is
    // missing or empty.
    GameObject* Take(int id, const glm::vec3* position);

    std::map<int, Queue> poolDictionary;
};

}  // namespace medley
