/*
 * Loads the repository's button and crate prefabs into a live engine and checks that their
 * authored values, layout, animation, physics and sound behave over scripted frames. The fixture
 * opens the content database, and each test instantiates a prefab through it, queues input or sets
 * a trigger, then steps frames and reads the components back. Queued input and triggers show their
 * effect only after the next frames run, so each check follows a step. Times in the tests count 60
 * frames to the second.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// The repository's own content, instantiated into a running engine (UI, physics, animators, silent audio).
class EngineContentPrefabsTest : public Tests::EngineFixture {
protected:
    // The base fixture is constructed first, so app already exists when the systems attach to it.
    // Content errors are collected rather than thrown, and any of them fails the test here with
    // its full text.
    EngineContentPrefabsTest() : systems(*app, Engine::EngineSystems::Options{true}) {
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
    }
    void TearDown() override {
        // The database is released before the base fixture tears down its own part.
        assets.reset();
        EngineFixture::TearDown();
    }

    // Loads the prefab and places it in the fixture's scene, resolving its references through the
    // same database. Since it returns a reference, it cannot use the ASSERT macros, which need a
    // void function; a failed load or instantiation is recorded by EXPECT and then thrown, which
    // ends the test before a null root is used.
    GameObject& Instantiate(const std::string& address) {
        auto prefab = assets->LoadNow<Engine::PrefabAsset>(address);
        EXPECT_NE(prefab, nullptr) << address;
        Engine::InstantiateOptions options;
        options.scene = scene;
        options.assets = assets.get();
        Engine::ContentErrors errors;
        GameObject* root = prefab ? Engine::PrefabInstantiator::Instantiate(*prefab, options, errors) : nullptr;
        EXPECT_NE(root, nullptr) << errors.ToString();
        if (!root) throw std::runtime_error(address + " did not instantiate: " + errors.ToString());
        return *root;
    }

    // Only queues the press and the release, both at one point; nothing is clicked until the
    // caller runs a frame, which takes the two together.
    void Tap(Vector2 at) {
        headless->Enqueue(Engine::InputEvent::PointerDown(at));
        headless->Enqueue(Engine::InputEvent::PointerUp(at));
    }

    // Declared before assets, so it is destroyed after them.
    Engine::EngineSystems systems;
    std::unique_ptr<Engine::AssetDatabase> assets;
};

TEST_F(EngineContentPrefabsTest, TheButtonIsLaidOutAsAuthoredAndClicksThroughScriptedPointers) {
    GameObject& root = Instantiate("UI/Button");
    GameObject* buttonObject = root.FindChild("Button");
    ASSERT_NE(buttonObject, nullptr);
    auto* button = buttonObject->GetComponent<Engine::Button>();
    auto* label = root.FindChild("Button/Label")->GetComponent<Engine::Text>();
    ASSERT_TRUE(button && label);
    EXPECT_EQ(root.GetComponent<Engine::Canvas>()->sortingOrder(), 10);
    EXPECT_EQ(root.GetComponent<Engine::CanvasScaler>()->uiScaleMode(),
              Engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    EXPECT_EQ(label->text(), "Tap me");
    EXPECT_EQ(label->fontSize(), 48);
    EXPECT_EQ(label->alignment(), Engine::TextAnchor::MiddleCenter);
    EXPECT_FALSE(label->raycastTarget());

    int listenerClicks = 0;
    // A listener added in code beside the call wired in the content: the counter proves the first,
    // the label's text the second. The counter is captured by reference, so no click may arrive
    // after the test body ends.
    button->onClick().Add([&] { ++listenerClicks; });
    Frames(1);  // the canvas fits the 1080 x 1920 headless screen at scale 1

    // 480 x 160, centred 200 pixels below the middle of the screen; the label fills it.
    auto* rect = buttonObject->GetComponent<Engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    // Corners 0 and 2 are opposite ones, lowest and highest in both axes. With the screen's middle
    // at (540, 960), the centre is (540, 760), which gives x from 540 - 240 = 300 to 780 and y
    // from 760 - 80 = 680 to 840.
    const auto world = rect->GetWorldCorners();
    EXPECT_NEAR(world[0].x, 300.0f, 1e-3f);
    EXPECT_NEAR(world[0].y, 680.0f, 1e-3f);
    EXPECT_NEAR(world[2].x, 780.0f, 1e-3f);
    EXPECT_NEAR(world[2].y, 840.0f, 1e-3f);
    EXPECT_EQ(label->rectTransform().rect().size(), Vector2(480.0f, 160.0f));

    Tap(Vector2(100.0f, 100.0f));  // outside
    Frames(1);
    EXPECT_EQ(label->text(), "Tap me");
    EXPECT_EQ(listenerClicks, 0);

    Tap(Vector2(540.0f, 760.0f));
    Frames(1);
    EXPECT_EQ(label->text(), "Thanks!") << "the content-wired onClick call ran";
    EXPECT_EQ(listenerClicks, 1);

    // The label gets a new text because "Thanks!" is already there and would hide a second run of
    // the wired call.
    button->SetInteractable(false);
    label->SetText("again");
    Tap(Vector2(540.0f, 760.0f));
    Frames(1);
    EXPECT_EQ(label->text(), "again");
    EXPECT_EQ(listenerClicks, 1);
}

TEST_F(EngineContentPrefabsTest, TheButtonsAnimatorFadesItsGroupInAndTintsItsImageOverFrames) {
    GameObject& root = Instantiate("UI/Button");
    GameObject& buttonObject = *root.FindChild("Button");
    auto* group = buttonObject.GetComponent<Engine::CanvasGroup>();
    auto* image = buttonObject.GetComponent<Engine::Image>();
    auto* animator = buttonObject.GetComponent<Engine::Animator>();
    ASSERT_TRUE(group && image && animator);
    EXPECT_EQ(animator->controller(), assets->LoadNow<Engine::AnimatorController>("Animators/Button"));

    std::vector<float> alphas;
    std::vector<float> reds;
    for (int frame = 0; frame < 30; ++frame) {
        // One sample per frame, so entry i holds the values at clip time i / 60 s.
        Frames(1);
        alphas.push_back(group->alpha());
        reds.push_back(image->color().r);
    }
    // Entered in the first frame at time 0: transparent and white.
    EXPECT_FLOAT_EQ(alphas.front(), 0.0f);
    EXPECT_FLOAT_EQ(reds.front(), 1.0f);
    // Then 0.3 s of change at 1/60 s a frame, steadily one way.
    for (std::size_t i = 1; i < 18; ++i) {
        EXPECT_GT(alphas[i], alphas[i - 1]) << "frame " << i;
        EXPECT_LT(reds[i], reds[i - 1]) << "frame " << i;
    }
    // Entry 9 is at 9 / 60 = 0.15 s, half of the 0.3 s fade. The end falls on entry 18, which is
    // why the loop above stops at 17 and the held value is read from entry 19.
    EXPECT_NEAR(alphas[9], 0.5f, 0.03f);
    // The clip does not loop: once past its end it holds its last keys.
    EXPECT_FLOAT_EQ(alphas[19], 1.0f);
    EXPECT_FLOAT_EQ(alphas.back(), 1.0f);
    EXPECT_NEAR(image->color().r, 0.227f, 1e-4f);
    EXPECT_NEAR(image->color().g, 0.482f, 1e-4f);
    EXPECT_NEAR(image->color().b, 0.835f, 1e-4f);
    // Thirty frames outlast the clip, yet the state has not been left.
    EXPECT_TRUE(animator->IsName(0, "Appear"));
}

TEST_F(EngineContentPrefabsTest, TheCrateFallsOntoTheGroundPlaysItsSoundAndBumpsItsLid) {
    GameObject& ground = Create("Ground");
    // The box is 1 high and centred at -0.5, so its top lies at y = 0.
    ground.transform().SetPosition(Vector3(0.0f, -0.5f, 0.0f));
    ground.AddComponent<Engine::BoxCollider>().SetSize(Vector3(20.0f, 1.0f, 20.0f));

    GameObject& crate = Instantiate("Props/Crate");
    auto* body = crate.GetComponent<Engine::Rigidbody>();
    auto* box = crate.GetComponent<Engine::BoxCollider>();
    auto* source = crate.GetComponent<Engine::AudioSource>();
    auto* animator = crate.GetComponent<Engine::Animator>();
    ASSERT_TRUE(body && box && source && animator);
    EXPECT_FLOAT_EQ(body->mass(), 2.0f);
    EXPECT_TRUE(body->useGravity());
    EXPECT_EQ(box->size(), Vector3(1.0f));
    // Read before any frame runs, as gravity moves the crate from the first one on.
    EXPECT_EQ(crate.transform().position(), Vector3(0.0f, 2.0f, 0.0f));

    Frames(30);  // half a second of free fall: about 1.2 m
    EXPECT_LT(crate.transform().position().y, 1.0f + 0.5f);
    // Half a second of gravity gives roughly -4.9 m/s, so the bound leaves room for the
    // integration step but still fails a crate that hangs or has landed.
    EXPECT_LT(body->velocity().y, -3.0f);
    Frames(150);
    // The unit cube rests with its centre half its height above the ground's top, at 0.5.
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f) << "resting on the ground";

    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip(), assets->LoadNow<Engine::AudioClip>("Tick"));
    EXPECT_FLOAT_EQ(source->volume(), 0.8f);
    EXPECT_FALSE(source->isPlaying()) << "playOnAwake is off";
    source->Play();
    EXPECT_TRUE(source->isPlaying());

    GameObject& lid = *crate.FindChild("Lid");
    EXPECT_TRUE(animator->IsName(0, "Idle"));
    animator->SetTrigger("Bump");
    Frames(9);  // 0.15 s into the bump: the lid is tilted
    EXPECT_TRUE(animator->IsName(0, "Bump"));
    EXPECT_GT(lid.transform().localEulerAngles().z, 10.0f);
    // By now 39 frames, 0.65 s, have passed since the trigger, and the state must have returned to
    // Idle without another call.
    Frames(30);
    EXPECT_TRUE(animator->IsName(0, "Idle"));
}

}  // namespace
