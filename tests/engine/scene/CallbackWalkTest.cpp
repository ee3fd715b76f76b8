// The frame visits each per-frame callback only on components that override it, and Start only on
// components still waiting for it. These cases check that leaving those walks keeps the callback
// contract: creation order, Start on the frame after creation, and changes made during a walk.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Ref.h"
#include "support/EngineFixture.h"

using Engine::GameObject;
using Engine::Ref;
using Strings = std::vector<std::string>;

namespace {

// Overrides Update only; runs an optional action from it.
class Updater : public Engine::Component {
public:
    Updater(Strings& journal, std::string label, std::function<void()> action = nullptr)
        : m_journal(journal), m_label(std::move(label)), m_action(std::move(action)) {}

protected:
    void Start() override { m_journal.push_back(m_label + ".Start"); }
    void Update() override {
        m_journal.push_back(m_label + ".Update");
        if (m_action) {
            auto f = std::move(m_action);
            m_action = nullptr;
            f();
        }
    }

private:
    Strings& m_journal;
    std::string m_label;
    std::function<void()> m_action;
};

// Overrides LateUpdate and FixedUpdate only.
class LateOnly : public Engine::Component {
public:
    LateOnly(Strings& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

protected:
    void LateUpdate() override { m_journal.push_back(m_label + ".LateUpdate"); }
    void FixedUpdate() override { m_journal.push_back(m_label + ".FixedUpdate"); }

private:
    Strings& m_journal;
    std::string m_label;
};

// Runs its action from Update once armed.
class Armed : public Engine::Component {
public:
    Armed(bool& armed, std::function<void()> action) : m_armed(armed), m_action(std::move(action)) {}

protected:
    void Update() override {
        if (!m_armed) return;
        m_armed = false;
        m_action();
    }

private:
    bool& m_armed;
    std::function<void()> m_action;
};

// Overrides no per-frame callback at all.
class Inert : public Engine::Component {};

Strings Only(const Strings& journal, const std::string& suffix) {
    Strings out;
    for (const auto& s : journal) {
        if (s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0) {
            out.push_back(s);
        }
    }
    return out;
}

}  // namespace

class CallbackWalkTest : public Tests::EngineFixture {
protected:
    Strings journal;
};

TEST_F(CallbackWalkTest, EachCallbackKeepsCreationOrderAcrossComponentsThatSkipIt) {
    auto& a = Create("A");
    a.AddComponent<Inert>();
    a.AddComponent<Updater>(journal, "U1");
    a.AddComponent<LateOnly>(journal, "L1");
    auto& b = Create("B");
    b.AddComponent<LateOnly>(journal, "L2");
    b.AddComponent<Inert>();
    b.AddComponent<Updater>(journal, "U2");
    // Long enough for fixed steps, and for the components without overrides to have left the walks.
    Frames(3);
    journal.clear();
    Frames(3);
    EXPECT_EQ(Only(journal, ".Update"), (Strings{"U1.Update", "U2.Update", "U1.Update", "U2.Update", "U1.Update",
                                                 "U2.Update"}));
    EXPECT_EQ(Only(journal, ".LateUpdate"), (Strings{"L1.LateUpdate", "L2.LateUpdate", "L1.LateUpdate",
                                                     "L2.LateUpdate", "L1.LateUpdate", "L2.LateUpdate"}));
    const Strings fixed = Only(journal, ".FixedUpdate");
    ASSERT_FALSE(fixed.empty());
    for (std::size_t i = 0; i < fixed.size(); ++i) EXPECT_EQ(fixed[i], i % 2 == 0 ? "L1.FixedUpdate" : "L2.FixedUpdate");
}

TEST_F(CallbackWalkTest, ComponentAddedDuringUpdateStartsNextFrameAfterTheOthers) {
    auto& a = Create("A");
    a.AddComponent<Updater>(journal, "A", [&] { a.AddComponent<Updater>(journal, "New"); });
    Create("B").AddComponent<Updater>(journal, "B");
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.Start", "B.Start", "A.Update", "B.Update"}));
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (Strings{"New.Start", "A.Update", "B.Update", "New.Update"}));
}

TEST_F(CallbackWalkTest, ChangesMadeDuringUpdateApplyToLaterComponentsInTheSameWalk) {
    bool armed = false;
    Engine::Component* disabled = nullptr;
    Engine::Component* reenabled = nullptr;
    Engine::Component* destroyed = nullptr;
    Engine::Component* immediate = nullptr;
    auto& driver = Create("Driver");
    driver.AddComponent<Updater>(journal, "Driver");
    // The driver goes first in creation order; when armed it changes everyone after it.
    driver.AddComponent<Armed>(armed, [&] {
        disabled->SetEnabled(false);
        reenabled->SetEnabled(true);
        Engine::Destroy(*destroyed);
        Engine::DestroyImmediate(*immediate);
    });
    disabled = &Create("D").AddComponent<Updater>(journal, "Disabled");
    reenabled = &Create("E").AddComponent<Updater>(journal, "Reenabled");
    destroyed = &Create("X").AddComponent<Updater>(journal, "Destroyed");
    immediate = &Create("I").AddComponent<Updater>(journal, "Immediate");
    Create("Z").AddComponent<Updater>(journal, "Last");
    Frames(1);
    reenabled->SetEnabled(false);  // started, then off for a few frames
    Frames(2);
    Ref<Engine::Component> destroyedRef(*destroyed);
    Ref<Engine::Component> immediateRef(*immediate);
    journal.clear();

    armed = true;
    Frames(1);
    EXPECT_EQ(Only(journal, ".Update"), (Strings{"Driver.Update", "Reenabled.Update", "Last.Update"}));
    EXPECT_FALSE(destroyedRef);
    EXPECT_FALSE(immediateRef);
    journal.clear();
    Frames(1);
    EXPECT_EQ(Only(journal, ".Update"), (Strings{"Driver.Update", "Reenabled.Update", "Last.Update"}));
    EXPECT_TRUE(Only(journal, ".Start").empty());
}

TEST_F(CallbackWalkTest, ComponentDestroyedBeforeItsFirstFrameNeverStarts) {
    auto& go = Create("A");
    Engine::Destroy(go.AddComponent<Updater>(journal, "Gone"));
    Engine::DestroyImmediate(go.AddComponent<Updater>(journal, "GoneNow"));
    go.AddComponent<Updater>(journal, "Kept");
    Frames(2);
    EXPECT_EQ(journal, (Strings{"Kept.Start", "Kept.Update", "Kept.Update"}));
}
