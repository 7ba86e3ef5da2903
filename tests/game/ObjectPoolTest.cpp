/*
 * Checks how the pool component hands out its copies, in a headless scene that holds a single pool
 * object. Build creates the runner and the scene with the given pools, and the tests then reach
 * the pool through its static instance, so Build has to run before pool() is used.
 */
#include <gtest/gtest.h>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"
#include "game/core/MyObjectPool.h"

namespace medley {
namespace {

// A bare scene with one pool object; the pools are set before the scene wakes it.
class PoolFixture : public ::testing::Test {
protected:
    void Build(std::vector<MyObjectPool::Pool> pools) {
        runner = std::make_unique<HeadlessRunner>([pools](Scene& s) {
            s.CreateObject("pool").AddComponent<MyObjectPool>().pools = pools;
        });
    }
    static MyObjectPool::Pool Sized(int id, int size) {
        return {id, [](Scene& s, Transform* parent) -> GameObject& { return s.CreateObject("copy", parent); }, size};
    }
    MyObjectPool& pool() { return *MyObjectPool::instance; }
    std::unique_ptr<HeadlessRunner> runner;
};

TEST_F(PoolFixture, CopiesGoOutInStrictRotation) {
    Build({Sized(0, 2)});
    // With two copies the spawns give a, b, then a again, so a moves from x = 1 to x = 3 while b
    // stays at x = 2.
    GameObject* a = pool().SpawnFromPoolAndReturn(0, {1, 0, 0});
    GameObject* b = pool().SpawnFromPoolAndReturn(0, {2, 0, 0});
    GameObject* c = pool().SpawnFromPoolAndReturn(0, {3, 0, 0});
    EXPECT_NE(a, b);
    EXPECT_EQ(a, c) << "the third spawn takes over the oldest copy";
    EXPECT_EQ(a->transform().position(), glm::vec3(3, 0, 0));
    EXPECT_EQ(b->transform().position(), glm::vec3(2, 0, 0));
    EXPECT_TRUE(a->activeSelf());
}

TEST_F(PoolFixture, ReturnFromASizeOnePoolGivesTheSameCopyUnmoved) {
    Build({Sized(5, 1)});
    GameObject* first = pool().SpawnFromPoolAndReturn(5, {4, 0, 0});
    EXPECT_EQ(pool().ReturnFromPool(5), first);
    EXPECT_EQ(pool().ReturnFromPool(5), first);
    EXPECT_EQ(first->transform().position(), glm::vec3(4, 0, 0));
}

TEST_F(PoolFixture, ResetSwitchesEveryCopyOffAndKeepsTheRotation) {
    Build({Sized(0, 3)});
    GameObject& holder = pool().gameObject();
    GameObject* first = pool().SpawnFromPoolAndReturn(0, {0, 0, 0});
    GameObject* second = pool().SpawnFromPoolAndReturn(0, {0, 0, 0});
    GameObject& elsewhere = runner->scene().CreateObject("elsewhere");
    // The third copy goes out under another parent, so the count of 3 after the reset shows that
    // it came back to the holder. Three spawns from three copies also bring the rotation round to
    // the first.
    pool().SpawnFromPool(0, {1, 1, 1}, elsewhere.transform());
    pool().ResetPool();
    for (Transform* copy : holder.transform().children()) EXPECT_FALSE(copy->gameObject().activeSelf());
    EXPECT_EQ(holder.transform().childCount(), 3);
    EXPECT_EQ(pool().SpawnFromPoolAndReturn(0, {0, 0, 0}), first) << "the one that would have come next";
    EXPECT_EQ(pool().SpawnFromPoolAndReturn(0, {0, 0, 0}), second);
}

TEST_F(PoolFixture, MissingPoolsAndRepeatedIdsAreReportedNotFatal) {
    // The capture starts before Build because the repeated id is reported while the pools are
    // made. The entry for id 1 follows the repeat, so that pool is never made and its spawn gives
    // null.
    LogCapture log;
    Build({Sized(0, 1), Sized(0, 2), Sized(1, 1)});
    EXPECT_TRUE(log.Contains("pool id 0 is listed twice"));
    EXPECT_EQ(pool().gameObject().transform().childCount(), 1) << "making pools stops at the repeated entry";
    EXPECT_EQ(pool().SpawnFromPoolAndReturn(1, {0, 0, 0}), nullptr);
    EXPECT_TRUE(log.Contains("no pool with id 1"));
}

}  // namespace
}  // namespace medley
