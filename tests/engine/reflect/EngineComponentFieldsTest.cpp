/*
 * Checks how component fields travel between engine objects and JSON. The fixture's Write and
 * ReadInto look up a component's TypeInfo in the TypeRegistry and run the field writer and reader
 * directly; the round trips and the setter test use them. The later tests go through whole prefab
 * text instead, parsed by PrefabAsset and built by PrefabInstantiator into the fixture's scene,
 * with problems gathered in a ContentErrors. FakeAssets stands between the two asset GUIDs and the
 * shared clip and controller, so a reference read from JSON can be compared with the very object
 * it names.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/IAssetResolver.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/JsonFieldWriter.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/camera/Camera.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/audio/WavBytes.h"
#include "tests/support/EngineFixture.h"

namespace {

using Engine::Color;
using Engine::Component;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Json = nlohmann::ordered_json;

// Asset fields are written and read as GUIDs of 32 lower-case hex digits; any other text is
// refused, as the "clip given by name" case at the end shows.
constexpr const char* kClipGuid = "cccccccccccccccccccccccccccccc01";
constexpr const char* kControllerGuid = "cccccccccccccccccccccccccccccc02";

// Hands out the two assets the round trips refer to, by GUID.
class FakeAssets final : public Engine::IAssetResolver {
public:
    // The requested type is ignored, and the result is an untyped pointer. An object stored under
    // a GUID must therefore really have the type of the field that refers to it. An unknown GUID
    // gives null and a filled `error`.
    std::shared_ptr<void> ResolveAsset(std::string_view guid, std::type_index, std::string& error) override {
        const auto it = objects.find(std::string(guid));
        if (it != objects.end()) return it->second;
        error = "no asset " + std::string(guid);
        return nullptr;
    }
    // shared_ptr<void> still deletes through the original type and shares ownership with the
    // fixture's own pointers.
    std::map<std::string, std::shared_ptr<void>> objects;
};

class EngineComponentFieldsTest : public Tests::EngineFixture {
protected:
    EngineComponentFieldsTest() {
        std::string error;
        clip = Engine::AudioClip::FromWav(Tests::SineWav(0.1), "Ding", error);
        // The writer puts the GUID into the JSON in place of the clip, so the clip has to carry
        // the same GUID under which FakeAssets lists it.
        clip->SetGuid(kClipGuid);
        std::vector<std::string> errors;
        // Kept non-const until the GUID is set and the asset is registered: a shared_ptr to a
        // const controller wouldn't convert to the shared_ptr<void> in `objects`. The trigger "Go"
        // is what the setter test looks for.
        std::shared_ptr<Engine::AnimatorController> parsed = Engine::AnimatorController::Parse(
            R"({"parameters": [{"name": "Go", "type": "trigger"}],
                "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
            "door.controller.json", errors);
        parsed->SetGuid(kControllerGuid);
        controller = parsed;
        assets.objects[kClipGuid] = clip;
        assets.objects[kControllerGuid] = parsed;
    }

    // typeid on a reference to a polymorphic object gives its actual class, so a Component& finds
    // the derived type's fields. Cast takes a non-const component, hence the const_cast; writing
    // fields only reads them. The check is an EXPECT because gtest's ASSERT macros can't be used
    // in a function that returns a value.
    Json Write(const Component& component) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(std::type_index(typeid(component)));
        EXPECT_NE(type, nullptr);
        return Engine::JsonFieldWriter::WriteFields(*type, type->Cast(const_cast<Component&>(component)));
    }

    // A fresh component of the same registered type on a new object beside `original`, read from `json`.
    Component* ReadInto(const Component& original, const Json& json) {
        const Engine::TypeInfo* type = Engine::TypeRegistry::Find(std::type_index(typeid(original)));
        // Sharing the original's parent matters for a RectTransform, whose anchors refer to the
        // parent's rectangle.
        GameObject& object = Create("Copy", original.gameObject().parent());
        Component* copy = type->AddTo(object);
        Engine::FieldReadContext context;
        context.file = "round-trip.json";
        // Problems land in the fixture's list, which is printed if reading fails. It outlives this
        // call, so the round-trip loop clears it before each case.
        context.errors = &errors;
        context.assets = &assets;
        Engine::JsonFieldReader reader(context);
        EXPECT_TRUE(reader.ReadFields(json, *type, type->Cast(*copy), "")) << errors.ToString();
        return copy;
    }

    std::shared_ptr<Engine::AudioClip> clip;
    std::shared_ptr<const Engine::AnimatorController> controller;
    FakeAssets assets;
    Engine::ContentErrors errors;
};

// `make` configures a component and returns it; it may ignore the object it is handed, as the
// RectTransform case does. `expected` is the JSON text in field order: ordered_json keeps keys as
// inserted and compares them in that order, so a base class's fields written last would fail.
// Numbers compare by value, so 45 matches 45.0.
struct RoundTripCase {
    const char* name;
    std::function<Component&(GameObject&)> make;
    std::string expected;
};

TEST_F(EngineComponentFieldsTest, RegisteredFieldsWriteUnderTheirAuthoredNamesAndReadBackTheSame) {
    // The fractions used here, such as 0.25, 0.75 and 1.5, are exact in binary, so a float written
    // out equals the double parsed from the expected text. A value like 0.1 might not.
    const std::vector<RoundTripCase> cases = {
        {"Camera",
         [](GameObject& o) -> Component& {
             auto& c = o.AddComponent<Engine::Camera>();
             c.SetFieldOfView(45.0f);
             c.SetClipPlanes(0.5f, 250.0f);
             c.SetBackgroundColor(*Color::FromHtml("#336699FF"));
             c.SetDepth(3);
             c.SetClearFlags(Engine::CameraClearFlags::Depth);
             // Bit 31 is set on purpose: 0x80000021 is 2147483648 + 33 = 2147483681. Handled as a
             // signed int it would come out negative.
             c.SetCullingMask(Engine::LayerMask{0x80000021u});
             return c;
         },
         R"({"fieldOfView": 45, "nearClipPlane": 0.5, "farClipPlane": 250, "backgroundColor": "#336699FF",
             "depth": 3, "clearFlags": "Depth", "cullingMask": 2147483681})"},
        {"Rigidbody",
         [](GameObject& o) -> Component& {
             auto& b = o.AddComponent<Engine::Rigidbody>();
             b.SetMass(3.0f);
             b.SetDrag(0.5f);
             b.SetAngularDrag(0.25f);
             b.SetUseGravity(false);
             b.SetIsKinematic(true);
             b.SetFreezeRotation(true);
             return b;
         },
         R"({"mass": 3, "drag": 0.5, "angularDrag": 0.25, "useGravity": false, "isKinematic": true,
             "freezeRotation": true})"},
        {"CapsuleCollider, with its base's field first",
         [](GameObject& o) -> Component& {
             auto& c = o.AddComponent<Engine::CapsuleCollider>();
             // isTrigger belongs to the base class and is expected ahead of the capsule's own
             // fields.
             c.SetIsTrigger(true);
             c.SetCenter(Vector3(0.0f, 1.0f, 0.0f));
             c.SetRadius(0.25f);
             c.SetHeight(3.0f);
             c.SetDirection(Engine::CapsuleDirection::Z);
             return c;
         },
         R"({"isTrigger": true, "center": [0, 1, 0], "radius": 0.25, "height": 3, "direction": "Z"})"},
        {"RectTransform inside a 200 x 100 frame",
         [this](GameObject&) -> Component& {
             // The element needs a parent with a size, so the case builds its own pair of objects
             // and leaves the one it was given unused.
             GameObject& frame = Create("Frame");
             frame.AddComponent<Engine::RectTransform>().SetSizeDelta(Vector2(200.0f, 100.0f));
             auto& r = Create("Element", &frame).AddComponent<Engine::RectTransform>();
             r.SetAnchors(Vector2(0.0f, 0.5f), Vector2(1.0f, 0.5f));
             r.SetPivot(Vector2(0.0f, 1.0f));
             r.SetSizeDelta(Vector2(-20.0f, 30.0f));
             r.SetAnchoredPosition(Vector2(10.0f, -5.0f));
             return r;
         },
         R"({"anchorMin": [0, 0.5], "anchorMax": [1, 0.5], "pivot": [0, 1], "sizeDelta": [-20, 30],
             "anchoredPosition": [10, -5]})"},
        {"Text, with Graphic's fields first",
         [](GameObject& o) -> Component& {
             auto& t = o.AddComponent<Engine::Text>();
             t.SetColor(*Color::FromHtml("#FF8800CC"));
             t.SetRaycastTarget(false);
             t.SetText("Ready?");
             t.SetFontSize(36);
             t.SetAlignment(Engine::TextAnchor::LowerRight);
             t.SetHorizontalOverflow(Engine::HorizontalWrapMode::Overflow);
             t.SetLineSpacing(1.5f);
             return t;
         },
         R"({"color": "#FF8800CC", "raycastTarget": false, "text": "Ready?", "fontSize": 36,
             "alignment": "LowerRight", "horizontalOverflow": "Overflow", "lineSpacing": 1.5})"},
        {"HorizontalLayoutGroup",
         [](GameObject& o) -> Component& {
             // Two flags, childControlHeight and childForceExpandWidth, aren't set here yet appear
             // as true in the expected text: fields left at their defaults are written too.
             auto& g = o.AddComponent<Engine::HorizontalLayoutGroup>();
             // Four different numbers, so that two swapped sides would show: the order is left,
             // right, top, bottom.
             g.SetPadding(Engine::RectOffset{1, 2, 3, 4});
             g.SetSpacing(8.0f);
             g.SetChildAlignment(Engine::TextAnchor::MiddleCenter);
             g.SetChildControlWidth(false);
             g.SetChildForceExpandHeight(false);
             g.SetReverseArrangement(true);
             return g;
         },
         R"({"padding": {"left": 1, "right": 2, "top": 3, "bottom": 4}, "spacing": 8, "childAlignment": "MiddleCenter",
             "childControlWidth": false, "childControlHeight": true, "childForceExpandWidth": true,
             "childForceExpandHeight": false, "reverseArrangement": true})"},
        {"AudioSource, its clip by GUID",
         [this](GameObject& o) -> Component& {
             auto& s = o.AddComponent<Engine::AudioSource>();
             // Captured through `this`: it must be the fixture's clip, because that is the one
             // FakeAssets can hand back for the GUID.
             s.SetClip(clip);
             s.SetVolume(0.75f);
             s.SetPitch(1.25f);
             s.SetLoop(true);
             s.SetMute(true);
             s.SetPlayOnAwake(true);
             return s;
         },
         std::string(R"({"clip": ")") + kClipGuid +
             R"(", "volume": 0.75, "pitch": 1.25, "loop": true, "mute": true, "playOnAwake": true})"},
        {"Animator, its controller by GUID",
         [this](GameObject& o) -> Component& {
             auto& a = o.AddComponent<Engine::Animator>();
             a.SetController(controller);
             a.SetSpeed(2.0f);
             a.SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
             return a;
         },
         std::string(R"({"controller": ")") + kControllerGuid + R"(", "speed": 2, "updateMode": "UnscaledTime"})"},
    };
    for (const RoundTripCase& c : cases) {
        SCOPED_TRACE(c.name);
        errors.Clear();
        Component& original = c.make(Create(c.name));
        const Json written = Write(original);
        // The round trip alone would pass if writer and reader agreed on a wrong name; comparing
        // with the authored text pins the names and the order.
        EXPECT_EQ(written, Json::parse(c.expected));
        Component* copy = ReadInto(original, written);
        ASSERT_NE(copy, nullptr);
        // Writing the copy again compares the registered fields in one step, without a list of
        // getters for each type.
        EXPECT_EQ(Write(*copy), written);
    }
}

TEST_F(EngineComponentFieldsTest, ReadingGoesThroughTheSettersSoTheirRulesApply) {
    auto& original = Create("Source").AddComponent<Engine::AudioSource>();
    // The cast holds because ReadInto adds a component of the original's own type; `original`
    // serves just to choose that type. The volume of 3 has to end as 1.
    auto* source = static_cast<Engine::AudioSource*>(ReadInto(original, Json::parse(R"({"volume": 3})")));
    EXPECT_FLOAT_EQ(source->volume(), 1.0f) << "clamped like SetVolume";

    auto& animated = Create("Animated").AddComponent<Engine::Animator>();
    auto* animator = static_cast<Engine::Animator*>(
        ReadInto(animated, Json::parse(std::string(R"({"controller": ")") + kControllerGuid + "\"}")));
    // Compares pointers: the animator must hold the fixture's controller itself, found through its
    // GUID, not an equal one.
    EXPECT_EQ(animator->controller(), controller);
    EXPECT_TRUE(animator->HasParameter("Go")) << "set up by SetController, not just stored";
}

// Prefab text with one object named "Thing" holding `components`.
std::string Prefab(const std::string& components, const std::string& transform = "") {
    // An empty `transform` leaves the key out altogether: Prefab("[]") gives {"name": "Thing",
    // "components": []}. Both arguments are pasted in as they are, so they must be valid JSON.
    return R"({"name": "Thing", )" + (transform.empty() ? "" : R"("transform": )" + transform + ", ") +
           R"("components": )" + components + "}";
}

TEST_F(EngineComponentFieldsTest, ARectTransformsAnchoredPositionWinsOverTheTransformsXAndY) {
    struct Case {
        const char* name;
        std::string prefab;
        Vector2 anchored;
    };
    // Both cases place the transform at (5, 6, 7). With an anchoredPosition of (10, 20) the result
    // is (10, 20); without one, x and y stay (5, 6). The depth of 7 has to survive in both, as an
    // anchored position has no z.
    const std::vector<Case> cases = {
        {"authored",
         Prefab(R"([{"type": "RectTransform", "anchoredPosition": [10, 20]}])", R"({"position": [5, 6, 7]})"),
         Vector2(10.0f, 20.0f)},
        {"left out: the transform's position stands",
         Prefab(R"([{"type": "RectTransform"}])", R"({"position": [5, 6, 7]})"), Vector2(5.0f, 6.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ContentErrors found;
        auto prefab = Engine::PrefabAsset::Parse(c.prefab, "content/prefabs/Thing.prefab.json", found);
        ASSERT_NE(prefab, nullptr) << found.ToString();
        Engine::InstantiateOptions options;
        options.scene = scene;
        GameObject* thing = Engine::PrefabInstantiator::Instantiate(*prefab, options, found);
        ASSERT_NE(thing, nullptr) << found.ToString();
        // The object's transform itself must be the RectTransform; the cast gives null if a plain
        // Transform were still in place.
        auto* rect = dynamic_cast<Engine::RectTransform*>(&thing->transform());
        ASSERT_NE(rect, nullptr) << "the RectTransform took the Transform's place";
        EXPECT_EQ(rect->anchoredPosition(), c.anchored);
        EXPECT_FLOAT_EQ(rect->localPosition().z, 7.0f);
    }
}

// A component's own field may not be called "type": that key names the component in the file.
TEST_F(EngineComponentFieldsTest, AnImagesFillModeIsAuthoredBesideTheComponentsTypeName) {
    Engine::ContentErrors found;
    auto prefab = Engine::PrefabAsset::Parse(
        Prefab(R"([{"type": "RectTransform"}, {"type": "Image", "imageType": "Sliced", "border": [4, 5, 6, 7]}])"),
        "content/prefabs/Thing.prefab.json", found);
    ASSERT_NE(prefab, nullptr) << found.ToString();
    Engine::InstantiateOptions options;
    options.scene = scene;
    GameObject* thing = Engine::PrefabInstantiator::Instantiate(*prefab, options, found);
    ASSERT_NE(thing, nullptr) << found.ToString();
    auto* image = thing->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    // The getter is called type(), while the key in the file is imageType; the "type" key beside
    // it has already been used to choose the component.
    EXPECT_EQ(image->type(), Engine::ImageType::Sliced);
    EXPECT_EQ(image->border(), Engine::Vector4(4.0f, 5.0f, 6.0f, 7.0f));
}

TEST_F(EngineComponentFieldsTest, ASlidersValueIsSettledAgainstItsRangeWhateverOrderTheFileUses) {
    struct Case {
        const char* components;
        float value;
    };
    // In the first case the value comes before its range, so clamping on arrival would use
    // whatever range held at that moment. The second has 20 cut to the maximum of 10. In the
    // third, 6.6 becomes 7 although wholeNumbers is read after the value.
    const std::vector<Case> cases = {
        {R"([{"type": "Slider", "value": 7, "minValue": 2, "maxValue": 10}])", 7.0f},
        {R"([{"type": "Slider", "value": 20, "maxValue": 10}])", 10.0f},
        {R"([{"type": "Slider", "minValue": 2, "maxValue": 10, "value": 6.6, "wholeNumbers": true}])", 7.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.components);
        Engine::ContentErrors found;
        auto prefab = Engine::PrefabAsset::Parse(Prefab(c.components), "content/prefabs/Thing.prefab.json", found);
        ASSERT_NE(prefab, nullptr) << found.ToString();
        Engine::InstantiateOptions options;
        options.scene = scene;
        GameObject* thing = Engine::PrefabInstantiator::Instantiate(*prefab, options, found);
        ASSERT_NE(thing, nullptr) << found.ToString();
        EXPECT_FLOAT_EQ(thing->GetComponent<Engine::Slider>()->value(), c.value);
    }
}

TEST_F(EngineComponentFieldsTest, AuthoringMistakesAreContentErrorsNamingTheFilePathAndValue) {
    struct Case {
        const char* name;
        std::string components;
        std::string expected;  // after "content/prefabs/Thing.prefab.json: "
    };
    // The path counts components from 0: the second RectTransform is at index 2 because the Image
    // lies between, and its message points back to index 0. The camera case leaves the far plane
    // out, so the 1000 in its message is the default.
    const std::vector<Case> cases = {
        {"two rect transforms", R"([{"type": "RectTransform"}, {"type": "Image"}, {"type": "RectTransform"}])",
         "/components/2/type: the object has a RectTransform already (at /components/0); it can have only one"},
        {"the abstract collider", R"([{"type": "Collider"}])",
         "/components/0/type: component type Collider is abstract or has no default constructor"},
        {"an unknown alignment", R"([{"type": "Text", "alignment": "Middle"}])",
         "/components/0/alignment: expected one of UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, "
         "MiddleRight, LowerLeft, LowerCenter, LowerRight (TextAnchor), got \"Middle\""},
        {"a negative box size", R"([{"type": "BoxCollider", "size": [1, -2, 1]}])",
         "/components/0/size: BoxCollider on 'Thing': size (1.000000, -2.000000, 1.000000) has a negative or NaN "
         "component"},
        {"a camera near plane of 0", R"([{"type": "Camera", "nearClipPlane": 0}])",
         "/components/0/nearClipPlane: Camera on 'Thing': clip planes need 0 < near < far, got 0.000000 and "
         "1000.000000"},
        {"a clip given by name", R"([{"type": "AudioSource", "clip": "Tick"}])",
         "/components/0/clip: expected the GUID of a AudioClip (32 lower-case hex digits), got \"Tick\""},
        {"a click wired to a missing method",
         R"([{"type": "Button", "onClick": [{"target": {"ref": ""}, "method": "Explode"}]}])",
         "/components/0/onClick/0/method: object '' has no method 'Explode' (on the object or any of its components)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::ContentErrors found;
        auto prefab = Engine::PrefabAsset::Parse(Prefab(c.components), "content/prefabs/Thing.prefab.json", found);
        // A mistake may be caught by Parse or not until Instantiate; both add to the same list, so
        // the check below doesn't depend on the stage. If parsing succeeds, instantiating has to
        // fail.
        if (prefab) {
            Engine::InstantiateOptions options;
            options.scene = scene;
            EXPECT_EQ(Engine::PrefabInstantiator::Instantiate(*prefab, options, found), nullptr);
        }
        // Comparing the whole text, not a part of it, also proves that one mistake gives one error
        // and no follow-up messages.
        EXPECT_EQ(found.ToString(), "content/prefabs/Thing.prefab.json: " + c.expected);
    }
    // The scene is shared by the cases, so a half-built object left by any of them would be
    // counted here.
    EXPECT_EQ(scene->rootCount(), 0u) << "nothing is left behind";
}

}  // namespace
