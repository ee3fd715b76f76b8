/*
 * Checks when component callbacks run and in what order: on creation, activation, enabling,
 * reparenting, pausing, destruction and shutdown. A Recorder appends entries such as "A.Awake" to
 * the fixture's journal; a test does one step, compares the journal and clears it before the next.
 * Some callbacks come inside the call that causes them, so they are checked straight away, while
 * Start, the updates and deferred destruction need Frames to advance the loop. Hook and Thrower
 * run code or fail from inside an update.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Ref;
using Tests::Recorder;
using Strings = std::vector<std::string>;

namespace {

// Runs a function from its Update (once, or every frame).
class Hook : public Engine::Component {
public:
    explicit Hook(std::function<void()> onUpdate, bool once = true) : m_onUpdate(std::move(onUpdate)), m_once(once) {}

protected:
    void Update() override {
        if (!m_onUpdate) return;
        // The call goes through a local copy, so the function and its captures outlive the member
        // being cleared. Clearing before the call also means a one-time hook stays spent even if
        // the function throws.
        auto f = m_onUpdate;
        if (m_once) m_onUpdate = nullptr;
        f();
    }

private:
    std::function<void()> m_onUpdate;
    bool m_once;
};

class Thrower : public Engine::Component {
protected:
    // The exception leaves Update uncaught, so whoever calls the updates has to deal with it.
    void Update() override { throw std::runtime_error("boom"); }
};

// Keeps the entries that begin with the prefix, in journal order. rfind with position 0 can match
// only at the start, so "A.Update" does not pick up "A.LateUpdate".
Strings Only(const Strings& journal, const std::string& prefix) {
    Strings out;
    for (const auto& s : journal) {
        if (s.rfind(prefix, 0) == 0) out.push_back(s);
    }
    return out;
}

}  // namespace

class LifecycleTest : public Tests::EngineFixture {
protected:
    Strings journal;
};

TEST_F(LifecycleTest, NewComponentAwakensAtOnceAndStartsOnTheNextFrame) {
    auto& go = Create("A");
    go.AddComponent<Recorder>(journal, "A");
    // Both callbacks ran inside AddComponent, since the object was already active; Start waits for
    // the loop.
    EXPECT_EQ(journal, (Strings{"A.Awake", "A.OnEnable"}));

    journal.clear();
    Frames(1);
    // At 60 fps the first frame has not yet accumulated a 0.02 s fixed step.
    EXPECT_EQ(journal, (Strings{"A.Start", "A.Update", "A.LateUpdate"}));

    journal.clear();
    Frames(1);
    // The journal is filtered here because two frames add up to about 0.033 s, more than one 0.02
    // s step, so a FixedUpdate entry may stand among the others.
    EXPECT_EQ(Only(journal, "A.Start"), Strings{});
    EXPECT_EQ(Only(journal, "A.Update"), (Strings{"A.Update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsOnlyOnTheFollowingFrame) {
    auto& spawner = Create("Spawner");
    // The object is created while the frame's updates are running, which is the case where it
    // might wrongly join that same frame.
    spawner.AddComponent<Hook>([&] { Create("Spawned").AddComponent<Recorder>(journal, "S"); });
    Frames(1);
    // Awake and OnEnable do not wait, but neither Start nor Update follows in the frame that
    // created the object.
    EXPECT_EQ(journal, (Strings{"S.Awake", "S.OnEnable"}));

    journal.clear();
    Frames(1);
    EXPECT_EQ(Only(journal, "S.Start"), (Strings{"S.Start"}));
    EXPECT_EQ(Only(journal, "S.Update"), (Strings{"S.Update"}));
}

TEST_F(LifecycleTest, InactiveParentDefersAwakeUntilActivation) {
    auto& parent = Create("Parent");
    // Must come before the component is added: on an active object Awake would run inside
    // AddComponent.
    parent.SetActive(false);
    auto& child = Create("Child", &parent);
    child.AddComponent<Recorder>(journal, "C");
    Frames(2);
    // GoogleTest evaluates the streamed front() only when the check fails, which is when the
    // journal has an entry.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays on; it is inactive only through its parent, which is why
    // activating the parent is enough to wake it.
    EXPECT_TRUE(child.activeSelf());

    parent.SetActive(true);
    EXPECT_EQ(journal, (Strings{"C.Awake", "C.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(Only(journal, "C.Start"), (Strings{"C.Start"}));

    journal.clear();
    parent.SetActive(false);
    // No Awake is repeated on later switches: it belongs to the first activation, and from then on
    // only OnEnable and OnDisable alternate.
    EXPECT_EQ(journal, (Strings{"C.OnDisable"}));
    journal.clear();
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, SetActiveTravelsDownButSkipsChildrenSwitchedOffThemselves) {
    auto& root = Create("Root");
    auto& on = Create("On", &root);
    auto& off = Create("Off", &root);
    on.AddComponent<Recorder>(journal, "On");
    off.AddComponent<Recorder>(journal, "Off");
    // Off now has its own flag cleared, apart from whatever the root does.
    off.SetActive(false);
    journal.clear();

    root.SetActive(false);
    // Off was disabled already, so switching off the root must not send it a second OnDisable.
    EXPECT_EQ(journal, (Strings{"On.OnDisable"}));
    journal.clear();
    root.SetActive(true);
    // Turning the root on again leaves Off alone, because its own flag still says inactive.
    EXPECT_EQ(journal, (Strings{"On.OnEnable"}));
    journal.clear();
    off.SetActive(true);
    EXPECT_EQ(journal, (Strings{"Off.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentStartsOnlyOnceEnabled) {
    auto& go = Create("A");
    auto& rec = go.AddComponent<Recorder>(journal, "A");
    // Disabled after Awake but before the first frame, so Start is still owed and must not be
    // lost.
    rec.SetEnabled(false);
    EXPECT_EQ(journal, (Strings{"A.Awake", "A.OnEnable", "A.OnDisable"}));
    journal.clear();
    Frames(2);
    EXPECT_TRUE(journal.empty());

    rec.SetEnabled(true);
    // Enabling calls OnEnable at once; the owed Start comes with the next frame, not within
    // SetEnabled.
    EXPECT_EQ(journal, (Strings{"A.OnEnable"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(Only(journal, "A.Start"), (Strings{"A.Start"}));
    EXPECT_TRUE(rec.started());
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrame) {
    // A updates before B (creation order); when armed it destroys B.
    bool armed = false;
    bool sawBAliveAfterDestroy = false;
    auto& a = Create("A");
    auto& b = Create("B");
    // Passes false for once, because the hook must survive the first, unarmed frame. That frame
    // lets B start normally before the one in which it is destroyed.
    a.AddComponent<Hook>(
        [&] {
            if (!armed) return;
            armed = false;
            Engine::Destroy(b);
            // A Ref made after the Destroy call still counts as set: the object exists until the
            // frame ends.
            sawBAliveAfterDestroy = static_cast<bool>(Ref<GameObject>(b));
        },
        false);
    Ref<GameObject> bRef(b);
    Ref<Recorder> bRec(b.AddComponent<Recorder>(journal, "B"));
    Frames(1);
    journal.clear();

    armed = true;
    Frames(1);
    EXPECT_TRUE(sawBAliveAfterDestroy);
    EXPECT_FALSE(bRef);
    EXPECT_FALSE(bRec);
    EXPECT_TRUE(bRef.IsDestroyed());
    // Pending destruction: no Update or LateUpdate for B after the call, then its teardown.
    EXPECT_TRUE(Only(journal, "B.Update").empty());
    EXPECT_TRUE(Only(journal, "B.LateUpdate").empty());
    // Fatal, because the next check steps back two entries from the end and would leave the vector
    // if there were fewer.
    ASSERT_GE(journal.size(), 2u);
    // Only the last two entries are compared, since a fixed step in this second frame may have
    // logged something earlier.
    EXPECT_EQ((Strings{journal.end() - 2, journal.end()}), (Strings{"B.OnDisable", "B.OnDestroy"}));
    EXPECT_EQ(scene->rootCount(), 1u);
}

TEST_F(LifecycleTest, DestroyingAnObjectTearsDownItsWholeSubtree) {
    auto& root = Create("Root");
    auto& child = Create("Child", &root);
    auto& inactive = Create("Inactive", &root);
    root.AddComponent<Recorder>(journal, "Root");
    child.AddComponent<Recorder>(journal, "Child");
    // Switched off before it gets its component, so that Recorder never awakes.
    inactive.SetActive(false);
    inactive.AddComponent<Recorder>(journal, "Never");  // never awoken: no OnDestroy either
    Ref<GameObject> childRef(child);
    journal.clear();

    // Works within the call and needs no frame. OnDisable goes through the subtree first, parent
    // before child, and only then does OnDestroy follow in the same order.
    Engine::DestroyImmediate(root);
    EXPECT_EQ(journal, (Strings{"Root.OnDisable", "Child.OnDisable", "Root.OnDestroy", "Child.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(scene->rootCount(), 0u);
    // The component that never awoke is removed as well, though it logged nothing.
    EXPECT_EQ(app->world().componentCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
    auto& go = Create("A");
    auto& rec = go.AddComponent<Recorder>(journal, "A");
    Ref<Recorder> ref(rec);
    journal.clear();
    Engine::Destroy(rec);
    // Destroy only marks the component; references to it hold until the frame has run.
    EXPECT_TRUE(ref);
    EXPECT_TRUE(rec.IsPendingDestroy());
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.OnDisable", "A.OnDestroy"}));
    EXPECT_FALSE(ref);
    EXPECT_EQ(go.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(scene->rootCount(), 1u);
    // A transform cannot be destroyed apart from its object.
    EXPECT_THROW(Engine::Destroy(go.transform()), std::logic_error);
}

TEST_F(LifecycleTest, DestroyCallbacksMayDestroyMore) {
    struct Chain : Engine::Component {
        explicit Chain(GameObject* next) : m_next(next) {}
        void OnDestroy() override {
            // Asks for another destruction while one is being carried out. A single frame has to
            // finish both, so requests made during teardown are still handled in that frame.
            if (m_next) Engine::Destroy(*m_next);
        }
        GameObject* m_next;
    };
    auto& last = Create("Last");
    Ref<GameObject> lastRef(last);
    auto& first = Create("First");
    first.AddComponent<Chain>(&last);
    Engine::Destroy(first);
    Frames(1);
    EXPECT_FALSE(lastRef);
    EXPECT_EQ(scene->rootCount(), 0u);
}

TEST_F(LifecycleTest, AThrowingUpdateIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    // Created first, so its exception comes before Good's turn to update.
    Create("Bad").AddComponent<Thrower>();
    Create("Good").AddComponent<Recorder>(journal, "G");
    Frames(2);
    // Two frames give two updates: the failure skipped neither the rest of its own frame nor the
    // next one.
    EXPECT_EQ(Only(journal, "G.Update").size(), 2u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Update of"));
    EXPECT_TRUE(log.Contains("'Bad' threw: boom"));
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
    auto& holder = Create("Holder");
    holder.SetActive(false);
    auto& go = Create("A");
    go.AddComponent<Recorder>(journal, "A");
    journal.clear();
    // Moving under an inactive object acts like deactivation and logs OnDisable at once;
    // SetParent(nullptr) makes A a root again and re-enables it.
    go.SetParent(&holder);
    EXPECT_EQ(journal, (Strings{"A.OnDisable"}));
    EXPECT_FALSE(go.activeInHierarchy());
    journal.clear();
    go.SetParent(nullptr);
    EXPECT_EQ(journal, (Strings{"A.OnEnable"}));
    EXPECT_EQ(scene->rootCount(), 2u);
}

TEST_F(LifecycleTest, PauseReachesLiveComponents) {
    Create("A").AddComponent<Recorder>(journal, "A");
    auto& off = Create("Off");
    off.AddComponent<Recorder>(journal, "Off");
    off.SetActive(false);
    journal.clear();
    app->SetPaused(true);
    // A repeated request changes nothing, so there is just one Pause entry. The inactive object
    // hears of neither change.
    app->SetPaused(true);
    app->SetPaused(false);
    EXPECT_EQ(journal, (Strings{"A.Pause", "A.Resume"}));
}

TEST_F(LifecycleTest, FixedUpdateRunsOncePerFixedStep) {
    Create("A").AddComponent<Recorder>(journal, "A");
    Frames(60);  // one second at 60 fps: fifty 0.02 s steps
    // A frame of 1/60 s is shorter than a step, so some frames run none and the remainder carries
    // over: 1 s / 0.02 s = 50.
    EXPECT_EQ(Only(journal, "A.FixedUpdate").size(), 50u);
}

TEST_F(LifecycleTest, ShutdownDeliversTeardownCallbacks) {
    Create("A").AddComponent<Recorder>(journal, "A");
    Frames(1);
    journal.clear();
    // Destroys the whole application, which still has to deliver the callbacks. The journal
    // belongs to the fixture and can be read afterwards.
    app.reset();
    EXPECT_EQ(journal, (Strings{"A.OnDisable", "A.OnDestroy"}));
}
