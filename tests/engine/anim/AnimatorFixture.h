#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"

namespace Tests {

using Strings = std::vector<std::string>;

// Writes "<tag><state>.enter/update/exit" to the journal the test wires it to, and the normalized time
// each callback saw.
class JournalBehaviour : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator&, const Engine::AnimatorStateInfo& state) override { Note(state, "enter"); }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo& state) override { Note(state, "update"); }
    void OnStateExit(Engine::Animator&, const Engine::AnimatorStateInfo& state) override { Note(state, "exit"); }

    Strings* journal = nullptr;
    std::string tag;
    std::vector<float> times;  // normalizedTime per callback, in journal order

private:
    void Note(const Engine::AnimatorStateInfo& state, const char* what) {
        if (journal) journal->push_back(tag + state.name + "." + what);
        times.push_back(state.normalizedTime);
    }
};

// Sets parameters from its callbacks, as the game's flow states do.
class ParameterSetter : public Engine::StateMachineBehaviour {
public:
    void OnStateEnter(Engine::Animator& animator, const Engine::AnimatorStateInfo&) override {
        if (!triggerOnEnter.empty()) animator.SetTrigger(triggerOnEnter);
    }
    void OnStateUpdate(Engine::Animator&, const Engine::AnimatorStateInfo&) override { ++updates; }

    std::string triggerOnEnter;
    int updates = 0;
};

// A headless Application with an AnimatorSystem, and helpers to build controllers and animators.
class AnimatorFixture : public EngineFixture {
protected:
    AnimatorFixture() : animators(app->world()), animatorsFrame(Engine::WireToFrame(*app, animators)) {
        Engine::StateBehaviourRegistry::Register<JournalBehaviour>("Journal");
        Engine::StateBehaviourRegistry::Register<ParameterSetter>("ParameterSetter");
    }

    // Parses content that is meant to be valid; a parse error fails the test with the messages.
    std::shared_ptr<const Engine::AnimatorController> Controller(
        const std::string& json, const Engine::AnimatorController::ClipResolver& clips = {}) {
        std::vector<std::string> errors;
        auto controller = Engine::AnimatorController::Parse(json, "test.controller.json", errors, clips);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return controller;
    }
    std::shared_ptr<Engine::AnimationClip> Clip(const std::string& json, const std::string& file = "clip.anim.json") {
        std::vector<std::string> errors;
        auto clip = Engine::AnimationClip::Parse(json, file, errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return clip;
    }

    Engine::Animator& MakeAnimator(std::shared_ptr<const Engine::AnimatorController> controller,
                                   const std::string& name = "Flow") {
        Engine::Animator& animator = Create(name).AddComponent<Engine::Animator>();
        animator.SetController(std::move(controller));
        return animator;
    }

    // Points every journal behaviour of `animator` at this fixture's journal.
    void Wire(Engine::Animator& animator, const std::string& tag = "") {
        for (JournalBehaviour* behaviour : animator.GetBehaviours<JournalBehaviour>()) {
            behaviour->journal = &journal;
            behaviour->tag = tag;
        }
    }

    // What the journal gained since the last call.
    Strings Take() {
        Strings taken = std::move(journal);
        journal.clear();
        return taken;
    }

    Engine::AnimatorSystem animators;
    Engine::Subscription animatorsFrame;

    Strings journal;
};

}  // namespace Tests
