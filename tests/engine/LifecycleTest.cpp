/*
 * Checks when components receive their hooks as objects are created, activated, disabled, cloned,
 * destroyed and carried through a scene load. Recorder components write their hooks into one
 * journal owned by the fixture, and a test acts on the scene, takes the journal and compares it
 * with the exact list expected. Waking and enabling happen inside the call that causes them, Start
 * and the per-frame hooks wait for a step, and destruction waits for the end of the frame.
 * Expected lists that hold FixedUpdate depend on how many frames ran before, since physics steps
 * of 0.02 s do not line up with frames of 1/60 s.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/HeadlessRunner.h"
#include "engine/core/Log.h"

namespace medley {
namespace {

// Writes every hook it receives, with its object's name, into a shared journal.
class Recorder : public Component {
public:
    // Keeps a reference, so the journal must outlive the scene. It does here: the journal is a
    // fixture member, while each runner is local to a test body and goes first.
    explicit Recorder(std::vector<std::string>& journal) : journal_(journal) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

private:
    void Note(const char* hook) { journal_.push_back(gameObject().name + "." + hook); }
    std::vector<std::string>& journal_;
};

class LifecycleTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;

    // Leaves the journal empty, so the next comparison sees just the hooks that came after this
    // call. Calling it without using the result discards the setup's hooks.
    std::vector<std::string> TakeJournal() { return std::exchange(journal, {}); }
};

// Each hook runs through all the objects before the next hook begins: both Starts come before
// either Update, and both Updates before either LateUpdate. Physics runs between Start and Update.
TEST_F(LifecycleTest, SceneLoadWakesEveryObjectBeforeAnyStartAndRunsTheFrameInOrder) {
    HeadlessRunner runner([&](Scene& s) {
        s.CreateObject("a").AddComponent<Recorder>(journal);
        s.CreateObject("b").AddComponent<Recorder>(journal);
    });
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    runner.Step();  // 1/60 s holds no 0.02 s physics step yet
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update", "a.LateUpdate",
                                                       "b.LateUpdate"}));
    runner.Step();  // 2/60 s: the first physics step
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.FixedUpdate", "b.FixedUpdate", "a.Update", "b.Update",
                                                       "a.LateUpdate", "b.LateUpdate"}));
}

// Per-frame hooks reach only the classes that override them, however the class got its override,
// and in the order the components were added.
class UpdatesOnly : public Component {
public:
    explicit UpdatesOnly(std::vector<std::string>& journal) : journal_(journal) {}
    void Update() override { journal_.push_back(gameObject().name + ".Update"); }

protected:
    std::vector<std::string>& journal_;
};
// Overrides LateUpdate itself but has Update from its base, so a check for overrides that looked
// at the class's own members alone would miss its Update.
class InheritsUpdate : public UpdatesOnly {
public:
    using UpdatesOnly::UpdatesOnly;
    void LateUpdate() override { journal_.push_back(gameObject().name + ".LateUpdate"); }
};
class Quiet : public Component {};

TEST_F(LifecycleTest, FrameHooksReachOverridesOnlyInTheOrderAdded) {
    HeadlessRunner runner([&](Scene& s) {
        s.CreateObject("quiet").AddComponent<Quiet>();
        s.CreateObject("late", nullptr, false).AddComponent<InheritsUpdate>(journal);
        s.CreateObject("only").AddComponent<UpdatesOnly>(journal);
        s.CreateObject("all").AddComponent<Recorder>(journal);
    });
    // Physics steps do not come every frame; those are left out here.
    const auto frameHooks = [&] {
        std::vector<std::string> hooks = TakeJournal();
        // Six frames make 0.1 s and hold five physics steps, so a frame may or may not have one.
        // Dropping the entry keeps the expected lists independent of the frame number.
        std::erase(hooks, "all.FixedUpdate");
        return hooks;
    };
    // Gets the single Start out of the way, so that the next frame shows the per-frame hooks
    // alone.
    runner.Step(2);
    TakeJournal();
    runner.Step();
    EXPECT_EQ(frameHooks(), (std::vector<std::string>{"only.Update", "all.Update", "all.LateUpdate"}));
    // Made inactive, it was listed all the same and runs once live.
    runner.scene().Find("late", true)->SetActive(true);
    // late runs before only and all because it was added before them; activating it last does not
    // move it to the end.
    runner.Step();
    EXPECT_EQ(frameHooks(), (std::vector<std::string>{"late.Update", "only.Update", "all.Update", "late.LateUpdate",
                                                      "all.LateUpdate"}));
}

TEST_F(LifecycleTest, ObjectCreatedInactiveWakesAtFirstActivationAndNeverStartsBefore) {
    GameObject* late = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        late = &s.CreateObject("late", nullptr, false);
        late->AddComponent<Recorder>(journal);
    });
    runner.Step(3);
    EXPECT_TRUE(journal.empty()) << "an object that was never active gets no hook at all";

    late->SetActive(true);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    // Waking came with SetActive, but Start waits for the next frame, where it precedes the other
    // hooks.
    runner.Step();
    EXPECT_EQ(TakeJournal().front(), "late.Start");

    late->SetActive(false);
    late->SetActive(true);
    // This is frame 5, at 0.083 s, which passes the fourth physics step at 0.08 s; that is where
    // the one FixedUpdate comes from. Changing the number of earlier steps can change this list.
    runner.Step();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"late.OnDisable", "late.OnEnable", "late.FixedUpdate",
                                                       "late.Update", "late.LateUpdate"}))
        << "Awake and Start run once per life";
}

TEST_F(LifecycleTest, ActivationFollowsTheParents) {
    GameObject* parent = nullptr;
    GameObject* child = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        parent = &s.CreateObject("parent");
        child = &s.CreateObject("child", &parent->transform());
        child->AddComponent<Recorder>(journal);
    });
    runner.Step();
    TakeJournal();

    // The child is switched off through its parent and gets OnDisable, while its own flag stays
    // true. The two flags are kept apart, and both must be set for hooks to run.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    runner.Step();
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.OnDisable"}));

    // The child is already inactive through its parent, so clearing its own flag sends no second
    // OnDisable.
    child->SetActive(false);
    parent->SetActive(true);
    EXPECT_TRUE(journal.empty()) << "the child's own flag still holds it back";
    child->SetActive(true);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"child.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksButItsObjectStaysLive) {
    Recorder* r = nullptr;
    HeadlessRunner runner([&](Scene& s) { r = &s.CreateObject("a").AddComponent<Recorder>(journal); });
    runner.Step();
    TakeJournal();
    r->SetEnabled(false);
    // Three frames with the component disabled add nothing to the single OnDisable sent by
    // SetEnabled.
    runner.Step(3);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.OnDisable"}));
    r->SetEnabled(true);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"a.OnEnable"}));
}

// Clones a child template from its own Awake and uses it at once.
class Spawner : public Component {
public:
    Spawner(std::vector<std::string>& journal, Template child) : journal_(journal), child_(std::move(child)) {}
    void Awake() override {
        // The clone joins the scene while the scene is still waking its objects, so the waking
        // pass must cope with additions. Its components can be used on the next line because its
        // own hooks have already run.
        GameObject& clone = scene().Instantiate(child_, &transform());
        journal_.push_back("clone ready: " + std::string(clone.GetComponent<Recorder>() ? "yes" : "no"));
    }

private:
    std::vector<std::string>& journal_;
    Template child_;
};

TEST_F(LifecycleTest, CloningAnActiveTemplateWakesTheCloneInsideTheCall) {
    const Template part = [&](Scene& s, Transform* parent) -> GameObject& {
        GameObject& g = s.CreateObject("part", parent);
        g.AddComponent<Recorder>(journal);
        return g;
    };
    HeadlessRunner runner([&](Scene& s) {
        s.CreateObject("first").AddComponent<Recorder>(journal);
        s.CreateObject("spawner").AddComponent<Spawner>(journal, part);
        s.CreateObject("last").AddComponent<Recorder>(journal);
    });
    // Both part entries stand before \"clone ready\", which shows that they ran inside
    // Instantiate, and last still wakes after the spawner is done.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"first.Awake", "first.OnEnable", "part.Awake",
                                                       "part.OnEnable", "clone ready: yes", "last.Awake",
                                                       "last.OnEnable"}));

    std::vector<std::string> before;
    GameObject& clone = runner.scene().Instantiate(part);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"part.Awake", "part.OnEnable"}));
    EXPECT_TRUE(clone.activeInHierarchy());
}

// Destroys its own object the moment it wakes, as a duplicate singleton does.
class SelfDestroyer : public Recorder {
public:
    using Recorder::Recorder;
    // Calls the base version first so that the Awake is still recorded. Destroy only marks the
    // object, so this method returns with the component still alive.
    void Awake() override {
        Recorder::Awake();
        scene().Destroy(gameObject());
    }
};

TEST_F(LifecycleTest, ObjectMarkedForDestructionGetsNoFurtherHooksAndItsReferencesEmpty) {
    Ref<GameObject> doomed;
    HeadlessRunner runner([&](Scene& s) {
        GameObject& g = s.CreateObject("dup");
        g.AddComponent<SelfDestroyer>(journal);
        g.AddComponent<Recorder>(journal);
        doomed = g;
    });
    // One Awake for two components: the mark set in the first one's Awake holds back its own
    // OnEnable and keeps the second from waking.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"dup.Awake"}));
    EXPECT_TRUE(doomed) << "destruction waits for the end of the frame";
    runner.Step();
    // A component that never woke gets no OnDestroy, so there is one entry and not two. OnDisable
    // is absent because neither was ever enabled.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"dup.OnDestroy"}));
    EXPECT_FALSE(doomed);
}

TEST_F(LifecycleTest, DestroyingAParentTakesItsChildrenAtTheEndOfTheFrame) {
    GameObject* parent = nullptr;
    Ref<GameObject> child;
    HeadlessRunner runner([&](Scene& s) {
        parent = &s.CreateObject("parent");
        parent->AddComponent<Recorder>(journal);
        GameObject& c = s.CreateObject("child", &parent->transform());
        c.AddComponent<Recorder>(journal);
        child = c;
    });
    runner.Step();
    TakeJournal();
    runner.scene().Destroy(*parent);
    runner.Step();
    // Destroy was given the parent alone, yet the child gets no frame hooks in this step either.
    // Each object finishes OnDisable and OnDestroy before the next one begins, parent first.
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"parent.OnDisable", "parent.OnDestroy", "child.OnDisable",
                                                       "child.OnDestroy"}));
    EXPECT_FALSE(child);
    EXPECT_EQ(runner.scene().objects().size(), 0u);
}

// Counts how many times the scene builder has run.
class Singleton : public Component {
public:
    // Static, so it is shared by all the tests in the process. Tests that add a Singleton reset it
    // before they end, so that the next one starts with an empty slot.
    static inline Ref<Singleton> instance;
    // The first one to wake takes the slot and survives scene loads. A later one finds the slot
    // taken and destroys its own object, so rebuilding the scene does not leave two.
    void Awake() override {
        if (!instance) {
            instance = this;
            scene().DontDestroyOnLoad(gameObject());
        } else {
            scene().Destroy(gameObject());
        }
    }
};

TEST_F(LifecycleTest, ReloadRebuildsTheSceneAndKeepsSurvivors) {
    int builds = 0;
    HeadlessRunner runner([&](Scene& s) {
        ++builds;
        s.CreateObject("manager").AddComponent<Singleton>();
        s.CreateObject("level").AddComponent<Recorder>(journal);
    });
    // Kept as a plain pointer, so the later comparisons show that the same component survived and
    // was not replaced by a new one.
    const Singleton* first = Singleton::instance.get();
    runner.Step();
    TakeJournal();

    // The old level is disabled and destroyed before the builder's new level wakes, so the two
    // never overlap. The manager outlives the load because it asked to be kept.
    runner.scene().LoadScene(0);
    EXPECT_EQ(builds, 2) << "outside a frame a load is at once";
    EXPECT_EQ(Singleton::instance.get(), first);
    EXPECT_EQ(TakeJournal(), (std::vector<std::string>{"level.OnDisable", "level.OnDestroy", "level.Awake",
                                                       "level.OnEnable"}));
    runner.Step();
    TakeJournal();
    // The callback runs inside the frame, where a load can only be requested. The builder is
    // called before Frame returns, which takes builds from 2 to 3.
    runner.scene().Frame(HeadlessRunner::kFrameSeconds, [&] {
        runner.scene().LoadScene(0);
        EXPECT_EQ(builds, 2) << "during a frame a load waits for its end";
    });
    EXPECT_EQ(builds, 3);
    EXPECT_EQ(Singleton::instance.get(), first);
    int managers = 0;
    // Skips objects marked for destruction, because a rebuilt manager that has marked itself may
    // still be listed. The comparison adds 1 or 0 to the count.
    for (const auto& o : runner.scene().objects()) managers += o->name == "manager" && !o->IsDestroying();
    EXPECT_EQ(managers, 1) << "the reloaded copy removed itself";
    Singleton::instance.reset();
}

TEST_F(LifecycleTest, ComponentsAreFoundOnTheObjectItsParentsAndItsChildren) {
    GameObject* root = nullptr;
    GameObject* leaf = nullptr;
    HeadlessRunner runner([&](Scene& s) {
        root = &s.CreateObject("root");
        root->AddComponent<Singleton>();
        GameObject& mid = s.CreateObject("mid", &root->transform());
        leaf = &s.CreateObject("leaf", &mid.transform());
        leaf->AddComponent<Recorder>(journal);
    });
    // mid has no Singleton, so the upward search must pass through it to reach root, and the
    // downward search likewise crosses it to reach leaf.
    EXPECT_EQ(leaf->GetComponentInParent<Singleton>(), root->GetComponent<Singleton>());
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), leaf->GetComponent<Recorder>());
    leaf->SetActive(false);
    // The downward search passes over inactive objects unless the caller passes true, as the next
    // check does.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    Singleton::instance.reset();
}

struct Holder {
    class Nested : public Component {};
};
// Gives the name test a class with a template argument: Sized<3> must read as Sized, just as
// Holder::Nested must read as Nested.
template <int N> class Sized : public Component {};

TEST_F(LifecycleTest, TypeNameIsTheClassNameWithoutItsNamespacesOrArguments) {
    std::vector<std::string> names;
    HeadlessRunner runner([&](Scene& s) {
        GameObject& o = s.CreateObject("o");
        names = {o.AddComponent<Quiet>().TypeName(), o.AddComponent<Holder::Nested>().TypeName(),
                 o.AddComponent<Sized<3>>().TypeName()};
    });
    EXPECT_EQ(names, (std::vector<std::string>{"Quiet", "Nested", "Sized"}));
}

}  // namespace
}  // namespace medley
