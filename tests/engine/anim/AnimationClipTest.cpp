/*
 * Plays animation clips through a real animator and checks what they write to the objects, then
 * parses clips directly and checks their defaults and error messages. Clips are given as JSON; the
 * fixture puts one into a controller with a single state, and the tests compare the object after a
 * number of frames with the value worked out from the time played. That time starts one frame
 * late, because the first evaluation samples time 0. The last test needs no animator and compares
 * complete error lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/PropertyBinder.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "tests/engine/anim/AnimatorFixture.h"

using Engine::AnimationClip;
using Engine::Animator;
using Engine::GameObject;

class AnimationClipTest : public Tests::AnimatorFixture {
protected:
    // An animator on a "Box" with a child "Lid", playing `clipJson` in its only state.
    Animator& Play(const std::string& clipJson, const std::string& stateExtra = "") {
        // The clip is set before the controller is built, since the resolver below returns this
        // member whatever key it is asked for.
        clip = Clip(clipJson);
        // The extra text goes straight into the state's JSON object after the clip, so it has to
        // begin with a comma, as in `, "speed": 2`.
        Animator& animator = MakeAnimator(
            Controller(R"({"layers": [{"name": "Base", "states": [{"name": "S", "clip": "c")" + stateExtra + "}]}]}",
                       [this](std::string_view, std::string&) { return clip; }),
            "Box");
        lid = &Create("Lid", &animator.gameObject());
        return animator;
    }
    // Seconds of play after the frames run so far (the first evaluation samples time 0).
    float Played() const { return static_cast<float>(app->clock().frameCount() - 1) / 60.0f; }

    std::shared_ptr<AnimationClip> clip;
    GameObject* lid = nullptr;
};

TEST_F(AnimationClipTest, AClipMovesItsObjectAndStepsAChildsActiveFlag) {
    Animator& box = Play(R"({"length": 1, "curves": [
        {"property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 2}]},
        {"path": "Lid", "property": "active", "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}]})");
    Frames(1);
    EXPECT_EQ(box.transform().localPosition().x, 0.0f);
    EXPECT_TRUE(lid->activeSelf());

    Frames(24);  // 0.4 s: a blend of the active keys would have switched the lid off already
    EXPECT_NEAR(box.transform().localPosition().x, 2.0f * Played(), 1e-4f);
    EXPECT_TRUE(lid->activeSelf());

    // Now 37 frames have run, which is 36/60 = 0.6 s of play: x is about 1.2, and the key at 0.5 s
    // has switched the lid off.
    Frames(12);
    EXPECT_NEAR(box.transform().localPosition().x, 2.0f * Played(), 1e-4f);
    EXPECT_FALSE(lid->activeSelf());

    // This brings the play time to 1.6 s, well past the clip's length of 1 s.
    Frames(60);
    EXPECT_FLOAT_EQ(box.transform().localPosition().x, 2.0f) << "a clip that does not loop holds its end";
}

TEST_F(AnimationClipTest, ALoopingClipWrapsAndSpeedsScaleItsTime) {
    // State speed 2 with animator speed 0.25: half speed, so 1.5 s of frames play 0.75 s of the clip.
    Animator& box = Play(R"({"length": 0.5, "loop": true, "curves": [
        {"property": "localScale.y", "keys": [{"time": 0, "value": 0}, {"time": 0.5, "value": 1}]}]})",
                         R"(, "speed": 2)");
    box.SetSpeed(0.25f);
    // After 91 frames 1.5 s have been played, which is 0.75 s of clip time. The clip wraps at 0.5
    // s, so it stands at 0.25 s with a scale of 0.5, while the normalized time goes on to 1.5.
    Frames(91);
    const float clipTime = Played() * 0.5f;
    // The formula below subtracts one clip length and so only holds once the clip has wrapped.
    ASSERT_GT(clipTime, 0.5f);
    EXPECT_NEAR(box.transform().localScale().y, (clipTime - 0.5f) / 0.5f, 1e-4f);
    EXPECT_NEAR(box.GetCurrentAnimatorStateInfo().normalizedTime, clipTime / 0.5f, 1e-4f) << "not wrapped";

    box.SetSpeed(0.0f);
    const float frozen = box.transform().localScale().y;
    Frames(10);
    // Exact equality is right here, because at speed 0 the same clip time is sampled in each
    // frame.
    EXPECT_EQ(box.transform().localScale().y, frozen);
}

TEST_F(AnimationClipTest, SeveralRotationAxesAreWrittenTogetherWithoutDrift) {
    // Past 90 degrees of pitch the quaternion decomposes into different angles; writing one axis at a
    // time through that decomposition would bend the rotation a little more every frame.
    Animator& box = Play(R"({"curves": [
        {"property": "localEulerAngles.x", "keys": [{"time": 0, "value": 100}]},
        {"property": "localEulerAngles.y", "keys": [{"time": 0, "value": 30}]}]})");
    const Engine::Quaternion expected = Engine::EulerToQuaternion(Engine::Vector3(100.0f, 30.0f, 0.0f));
    // Several frames are needed because the error would build up: each frame would start from the
    // rotation the last one wrote.
    for (int frame = 0; frame < 3; ++frame) {
        Frames(1);
        // The angle between the two rotations is compared, not the Euler angles, since the same
        // rotation can be read back as different angles.
        EXPECT_LT(Engine::Angle(box.transform().localRotation(), expected), 0.01f) << "frame " << frame;
    }
}

TEST_F(AnimationClipTest, AMissingTargetIsReportedOnceAndTheOtherCurvesStillPlay) {
    Engine::LogCapture log;
    Animator& box = Play(R"({"curves": [
        {"path": "Lid/Knob", "property": "localPosition.y", "keys": [{"time": 0, "value": 1}]},
        {"property": "localPosition.z", "keys": [{"time": 0, "value": 3}]}]})");
    Frames(3);
    EXPECT_EQ(box.transform().localPosition().z, 3.0f);
    // Comparing the whole list after three frames proves both the wording and that the warning is
    // not repeated per frame.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (std::vector<std::string>{"Animator on 'Box': clip 'clip' animates 'Lid/Knob', which is not below it; "
                                        "that curve is skipped"}));

    // The lookup is tried again for a curve without a target, so an object created later is picked
    // up in the next frame.
    GameObject& knob = Create("Knob", lid);
    Frames(1);
    EXPECT_EQ(knob.transform().localPosition().y, 1.0f) << "found once it exists";
}

TEST_F(AnimationClipTest, ATransitionWithADurationFadesBetweenTheClips) {
    auto from = Clip(R"({"curves": [{"property": "localPosition.x", "keys": [{"time": 0, "value": 0}]}]})");
    // Only this clip animates y, so there is no old value on that curve to fade from.
    auto to = Clip(R"({"curves": [{"property": "localPosition.x", "keys": [{"time": 0, "value": 10}]},
                                  {"property": "localPosition.y", "keys": [{"time": 0, "value": 5}]}]})");
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "From", "clip": "from",
             "transitions": [{"to": "To", "duration": 0.5, "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "To", "clip": "to"}]}]})",
                                                 [&](std::string_view key, std::string&) {
                                                     return key == "from" ? from : to;
                                                 }));
    Frames(2);
    // The next frame takes the transition and is the fade's time 0, so x still shows the old
    // clip's 0.
    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "To") << "the state machine switches at once";
    EXPECT_EQ(animator.transform().localPosition().x, 0.0f) << "the fade starts where the old clip was";
    EXPECT_EQ(animator.transform().localPosition().y, 5.0f) << "what only the new clip animates does not fade";

    Frames(15);  // a quarter second into the half-second fade
    // At 0.25 s of 0.5 s the weight is one half, and halfway between 0 and 10 is 5.
    EXPECT_NEAR(animator.transform().localPosition().x, 5.0f, 1e-3f);
    // Together these are 31 frames, about 0.517 s, so the fade is over and x is exactly the new
    // clip's value.
    Frames(16);
    EXPECT_EQ(animator.transform().localPosition().x, 10.0f);
}

TEST_F(AnimationClipTest, RegisteredPropertiesPlayLikeTheBuiltInOnes) {
    // The start value lies outside the clip's range of 0.25 to 0.75, so a setter that never ran
    // would be noticed.
    float opacity = -1.0f;
    Engine::PropertyBinder::Register("Test.opacity", [&](GameObject&, float value) { opacity = value; });
    Play(R"({"curves": [
        {"property": "Test.opacity", "keys": [{"time": 0, "value": 0.25}, {"time": 1, "value": 0.75}]}]})");
    Engine::PropertyBinder::Unregister("Test.opacity");  // the clip keeps what it bound
    // The first frame samples time 0 and the other 30 play 0.5 s, which gives 0.25 + 0.5 * 0.5 =
    // 0.5.
    Frames(31);
    EXPECT_NEAR(opacity, 0.25f + 0.5f * Played(), 1e-4f);
    // The name "active" already belongs to a property, and registering it again is refused with an
    // exception.
    EXPECT_THROW(Engine::PropertyBinder::Register("active", [](GameObject&, float) {}), std::invalid_argument);
}

TEST_F(AnimationClipTest, KeysWithoutTangentsMakeStraightLinesAndDefaultsComeFromTheKeys) {
    auto parsed = Clip(R"({"curves": [
        {"property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1},
                                                   {"time": 2, "value": 5}]},
        {"property": "localPosition.y", "keys": [{"time": 0, "value": 0, "outTangent": 0},
                                                   {"time": 1, "value": 1, "inTangent": 0}]}]})",
                       "content/anim/PanelIn.anim.json");
    ASSERT_NE(parsed, nullptr);
    // Without a name or length in the JSON, the name comes from the file name without its endings
    // and the length from the latest key, here 2.
    EXPECT_EQ(parsed->name(), "PanelIn");
    EXPECT_EQ(parsed->length(), 2.0f);
    EXPECT_FALSE(parsed->loop());
    const Engine::AnimationCurve& line = parsed->curves()[0].curve;
    EXPECT_NEAR(line.Evaluate(0.25f), 0.25f, 1e-5f);
    // Halfway between the keys at 1 s and 2 s the straight line from 1 to 5 gives 3.
    EXPECT_NEAR(line.Evaluate(1.5f), 3.0f, 1e-5f);
    const Engine::AnimationCurve& eased = parsed->curves()[1].curve;
    // A straight line would give 0.25 here. A cubic with flat ends gives 3 * 0.0625 - 2 *
    // 0.015625, about 0.156.
    EXPECT_LT(eased.Evaluate(0.25f), 0.2f) << "flat tangents as written ease in";
}

struct ClipErrorCase {
    const char* name;
    const char* json;
    std::vector<std::string> errors;  // after "content/anim/PanelIn.anim.json: "
};

TEST(AnimationClipParseTest, ContentErrorsNameTheFileThePathAndWhatWasExpected) {
    std::string properties;
    // The list is read from the registry and not written out, so the expected message stays right
    // when properties are added.
    for (const std::string& name : Engine::PropertyBinder::Names()) {
        properties += (properties.empty() ? "" : ", ") + name;
    }
    // A case may expect several errors, since parsing goes on after the first one. Their order
    // counts too: in the case with the negative length, the key's error comes before the length's,
    // although the length stands first in the JSON.
    const std::vector<ClipErrorCase> cases = {
        {"unregistered property",
         R"({"curves": [{"property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
         {"/curves/0/property: expected a property registered with PropertyBinder (" + properties +
          "); got \"colour\""}},
        {"same curve twice",
         R"({"curves": [{"path": "Lid", "property": "active", "keys": [{"time": 0, "value": 1}]},
                        {"path": "Lid", "property": "active", "keys": [{"time": 0, "value": 0}]}]})",
         {"/curves/1/property: expected a property no earlier curve animates on path \"Lid\"; got \"active\""}},
        {"keys out of order",
         R"({"curves": [{"property": "localScale.x",
                         "keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 2}, {"time": 0.5, "value": 3}]}]})",
         {"/curves/0/keys/2/time: expected a time after the previous key's (0.5); got 0.5"}},
        {"no keys", R"({"curves": [{"property": "localScale.x", "keys": []}]})",
         {"/curves/0/keys: expected at least one key; got []"}},
        {"negative length and time",
         R"({"length": -1, "curves": [{"property": "localScale.x", "keys": [{"time": -0.5, "value": 1}]}]})",
         {"/curves/0/keys/0/time: expected a time >= 0; got -0.5", "/length: expected a number >= 0; got -1"}},
        {"wrong kinds",
         R"({"loop": "yes", "curves": [{"path": 3, "keys": [{"time": 0, "value": "high"}]}]})",
         {"/loop: expected true or false; got \"yes\"", "/curves/0/path: expected a string; got 3",
          "/curves/0/property: expected a string; missing", "/curves/0/keys/0/value: expected a number; got \"high\""}},
        {"unknown field", R"({"lenght": 1})",
         {"/lenght: expected one of the fields name, length, loop, curves; got \"lenght\""}},
        {"not an object", R"([1, 2])", {"/: expected an object; got [1,2]"}},
    };
    for (const ClipErrorCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> errors;
        // One error is enough for the parser to return null instead of a partly filled clip.
        EXPECT_EQ(AnimationClip::Parse(c.json, "content/anim/PanelIn.anim.json", errors), nullptr);
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back("content/anim/PanelIn.anim.json: " + e);
        EXPECT_EQ(errors, expected);
    }
}
