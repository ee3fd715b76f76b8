/*
 * Checks that the animation system's named properties reach UI components. A name is looked up
 * with PropertyBinder::Find, and the property found writes a float to a GameObject, which may or
 * may not carry the matching component. The tests then read the component to see whether the value
 * arrived, was clamped or had no effect.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/PropertyBinder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace {

using Engine::Color;
using Engine::PropertyBinder;

class UIAnimatedPropertiesTest : public Tests::UIFixture {};

TEST_F(UIAnimatedPropertiesTest, ColourChannelsReachTheGraphicTheyName) {
    struct Case {
        const char* property;
        bool onImage;  // the object with the Image (else the one with the Text)
        Color imageAfter;
        Color textAfter;
    };
    // The eight channel values are all different and none is 0.9, so a write to the wrong channel
    // or object shows up.
    const Color image(0.1f, 0.2f, 0.3f, 0.4f);
    const Color text(0.5f, 0.6f, 0.7f, 0.8f);
    // "Graphic" matches whichever graphic the object has, while "Image" and "Text" match only
    // their own kind.
    const std::vector<Case> cases = {
        {"Graphic.color.r", true, Color(0.9f, 0.2f, 0.3f, 0.4f), text},
        {"Graphic.color.a", false, image, Color(0.5f, 0.6f, 0.7f, 0.9f)},
        {"Image.color.g", true, Color(0.1f, 0.9f, 0.3f, 0.4f), text},
        {"Image.color.b", false, image, text},  // the Text's object has no Image: nothing happens
        {"Text.color.b", false, image, Color(0.5f, 0.6f, 0.9f, 0.8f)},
        {"Text.color.a", true, image, text},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.property);
        Engine::GameObject& canvas = MakeCanvas("Canvas").gameObject();
        Engine::GameObject& picture = Create("Picture", &canvas);
        picture.AddComponent<Engine::Image>().SetColor(image);
        Engine::GameObject& label = Create("Label", &canvas);
        label.AddComponent<Engine::Text>().SetColor(text);

        const PropertyBinder::Property* property = PropertyBinder::Find(c.property);
        ASSERT_NE(property, nullptr);
        EXPECT_FALSE(property->stepped);
        property->set(c.onImage ? picture : label, 0.9f);
        // Both objects are compared though just one was written to, which catches a value landing
        // on the other.
        EXPECT_EQ(picture.GetComponent<Engine::Image>()->color(), c.imageAfter);
        EXPECT_EQ(label.GetComponent<Engine::Text>()->color(), c.textAfter);
        // Removes the canvas with both children, so the next case starts from fresh colours.
        Engine::DestroyImmediate(canvas);
    }
}

TEST_F(UIAnimatedPropertiesTest, GroupAlphaIsSetThroughTheGroupAndClamped) {
    Engine::GameObject& panel = Create("Panel");
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    const PropertyBinder::Property* alpha = PropertyBinder::Find("CanvasGroup.alpha");
    ASSERT_NE(alpha, nullptr);
    alpha->set(panel, 0.25f);
    EXPECT_FLOAT_EQ(group.alpha(), 0.25f);
    // Going through the group's setter limits 1.5 to 1, so a curve cannot push the alpha out of
    // range.
    alpha->set(panel, 1.5f);  // an overshooting curve
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);
    Engine::GameObject& bare = Create("Bare");
    // An object without a CanvasGroup is skipped quietly rather than treated as an error.
    EXPECT_NO_THROW(alpha->set(bare, 0.5f));
}

}  // namespace
