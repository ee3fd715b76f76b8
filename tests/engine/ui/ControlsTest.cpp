/*
 * Drives buttons, canvas groups, sliders and input fields the way a player would, through scripted
 * pointer, key and text events. Events are queued and take effect when Frames runs, in the order
 * they were queued, so a test can put a whole gesture into one frame. Controls are placed at known
 * positions on a single canvas, which lets the expected values be worked out from the pointer
 * coordinates. Subscribers record what they are told, so the checks cover missing and superfluous
 * notifications as well as the final state.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::Button;
using Engine::GameObject;
using Engine::InputEvent;
using Engine::InputField;
using Engine::Key;
using Engine::RectTransform;
using Engine::Slider;
using Engine::Vector2;
using Tests::Strings;

class ControlsTest : public Tests::UIFixture {
protected:
    // The Image gives the control an area the pointer can hit, so it is added along with the
    // control itself.
    template <class T>
    T& MakeControl(const std::string& name, GameObject& parent, Vector2 bottomLeft, Vector2 size) {
        GameObject& go = MakeElement(name, parent, bottomLeft, size);
        go.AddComponent<Engine::Image>();
        return go.AddComponent<T>();
    }
    // The first call creates the canvas and later calls return the same one, so all controls of a
    // test share it. GoogleTest builds a new fixture for each test, so nothing carries over.
    GameObject& Root() { return m_canvas ? *m_canvas : *(m_canvas = &MakeCanvas("Canvas").gameObject()); }
    // Inside the class this function hides the type of the same name, hence the full Engine::Key
    // in the parameter. Key::Home still works in the tests because lookup before :: ignores
    // functions.
    void Key(Engine::Key key) { headless->Enqueue(InputEvent::KeyDown(key)); }
    void Type(const std::string& text) { headless->Enqueue(InputEvent::Text(text)); }

private:
    GameObject* m_canvas = nullptr;
};

TEST_F(ControlsTest, ButtonClicksFromScriptedPointerEvents) {
    Button& button = MakeControl<Button>("Play", Root(), {100, 100}, {300, 120});
    int clicks = 0;
    auto counter = button.onClick().Subscribe([&] { ++clicks; });

    // The button covers x from 100 to 400 and y from 100 to 220. The press alone sets isPressed;
    // the click waits for the release.
    Down({200, 150});
    Frames(1);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(clicks, 0);
    // The pointer moves but is still inside the rectangle at (390, 210), so the release counts as
    // a click.
    Move({390, 210});
    Up({390, 210});
    Frames(1);
    EXPECT_FALSE(button.isPressed());
    EXPECT_EQ(clicks, 1);

    // Pressed, dragged off and released outside: no click.
    Down({200, 150});
    Move({600, 150});
    Up({600, 150});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button.isPressed());

    // Several taps in one frame are several clicks.
    Tap({200, 150});
    Tap({210, 160});
    Frames(1);
    // One click from before plus one for each of the two taps; they are not merged although they
    // share a frame.
    EXPECT_EQ(clicks, 3);
}

TEST_F(ControlsTest, NonInteractableButtonsSwallowThePressWithoutClicking) {
    Button& below = MakeControl<Button>("Below", Root(), {0, 0}, {500, 500});
    Button& above = MakeControl<Button>("Above", Root(), {0, 0}, {200, 200});
    Strings clicks;
    auto s1 = below.onClick().Subscribe([&] { clicks.push_back("below"); });
    auto s2 = above.onClick().Subscribe([&] { clicks.push_back("above"); });

    above.SetInteractable(false);
    Tap({100, 100});
    Frames(1);
    EXPECT_TRUE(clicks.empty());  // the press does not fall through to the button below
    EXPECT_FALSE(above.isPressed());

    // A disabled button handles nothing, but its image still covers the one below.
    above.SetInteractable(true);
    // Turns the component off rather than its interactable flag. The tap still ends at the Image,
    // until the Image stops being a raycast target.
    above.SetEnabled(false);
    Tap({100, 100});
    Frames(1);
    EXPECT_TRUE(clicks.empty());
    above.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Tap({100, 100});
    Frames(1);
    EXPECT_EQ(clicks, (Strings{"below"}));
}

TEST_F(ControlsTest, CanvasGroupInteractableFalseBlocksButtonsBelowIt) {
    GameObject& panel = MakeElement("Panel", Root(), {0, 0}, {600, 600});
    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    Button& inside = MakeControl<Button>("Inside", panel, {0, 0}, {100, 100});
    GameObject& island = MakeElement("Island", panel, {200, 0}, {200, 200});
    auto& islandGroup = island.AddComponent<Engine::CanvasGroup>();
    Button& islandButton = MakeControl<Button>("IslandButton", island, {0, 0}, {100, 100});
    int insideClicks = 0;
    int islandClicks = 0;
    auto s1 = inside.onClick().Subscribe([&] { ++insideClicks; });
    auto s2 = islandButton.onClick().Subscribe([&] { ++islandClicks; });

    group.SetInteractable(false);
    // interactable() is the button's own flag and stays true, while IsInteractable() also takes
    // the groups above it into account.
    EXPECT_TRUE(inside.interactable());
    EXPECT_FALSE(inside.IsInteractable());
    Tap({50, 50});
    // The island begins at x = 200 inside the panel and its button is 100 wide, so this tap hits
    // the second button.
    Tap({250, 50});
    Frames(1);
    EXPECT_EQ(insideClicks, 0);
    EXPECT_EQ(islandClicks, 0);

    // The island now answers for itself, so the blocked outer group no longer reaches its button.
    // The button directly in the panel stays blocked.
    islandGroup.SetIgnoreParentGroups(true);
    Tap({50, 50});
    Tap({250, 50});
    Frames(1);
    EXPECT_EQ(insideClicks, 0);
    EXPECT_EQ(islandClicks, 1);

    group.SetInteractable(true);
    Tap({50, 50});
    Frames(1);
    EXPECT_EQ(insideClicks, 1);
}

TEST_F(ControlsTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
    GameObject& panel = MakeElement("Panel", Root(), {0, 0}, {600, 600});
    panel.AddComponent<Engine::CanvasGroup>().SetAlpha(0.5f);
    GameObject& inner = MakeElement("Inner", panel, {0, 0}, {100, 100});
    auto& innerGroup = inner.AddComponent<Engine::CanvasGroup>();
    innerGroup.SetAlpha(0.4f);
    auto& image = inner.AddComponent<Engine::Image>();
    image.SetColor(Engine::Color(1, 0, 0, 0.5f));
    // 0.5 from the panel times 0.4 from the inner group is 0.2. The image's own alpha of 0.5
    // brings that to 0.1.
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(inner), 0.2f);
    EXPECT_FLOAT_EQ(image.EffectiveColor().a, 0.1f);
    innerGroup.SetIgnoreParentGroups(true);
    EXPECT_FLOAT_EQ(Engine::CanvasGroup::EffectiveAlpha(inner), 0.4f);
    // Alpha is held to at most 1, so a value of 3 is stored as 1.
    innerGroup.SetAlpha(3.0f);
    EXPECT_FLOAT_EQ(innerGroup.alpha(), 1.0f);
}

TEST_F(ControlsTest, SliderValueFollowsThePressAndTheDrag) {
    Slider& slider = MakeControl<Slider>("Volume", Root(), {100, 100}, {1000, 50});
    slider.SetMaxValue(10.0f);
    std::vector<float> changes;
    auto s = slider.onValueChanged().Subscribe([&](float v) { changes.push_back(v); });

    // The slider starts at x = 100 and is 1000 wide, so the press sits at (350 - 100) / 1000 =
    // 0.25 of a range of 10.
    Down({350, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    Move({850, 500});  // off the slider vertically still drags along it
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 7.5f);
    Move({5000, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 10.0f);
    Move({6000, 120});  // already at the end: no change, no notification
    // The release position counts as well. It lies left of the slider, so the value ends at the
    // minimum.
    Up({-100, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    // Four entries for six pointer events: the move at the far end changed nothing and was not
    // reported.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 7.5f, 10.0f, 0.0f}));

    slider.SetWholeNumbers(true);
    Down({366, 120});  // 2.66
    Up({366, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 3.0f);

    slider.SetDirection(Slider::Direction::RightToLeft);
    Tap({300, 120});  // 20% from the left is 80% along a right-to-left slider
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);

    slider.SetInteractable(false);
    Tap({600, 120});
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), 8.0f);
}

TEST_F(ControlsTest, SliderClampsDrivesItsHandleAndUsesTheHandleAreaForTheDrag) {
    Slider& slider = MakeControl<Slider>("Progress", Root(), {0, 0}, {500, 40});
    // The handle moves inside an area inset 50 px from each end, as sliders are usually built.
    auto& area = Create("HandleArea", &slider.gameObject()).AddComponent<RectTransform>();
    area.SetAnchors({0, 0}, {1, 1});
    // The area is 500 - 100 = 400 wide and runs from x = 50 to x = 450.
    area.SetSizeDelta({-100, 0});
    auto& handle = Create("Handle", &area.gameObject()).AddComponent<RectTransform>();
    auto& fill = Create("Fill", &slider.gameObject()).AddComponent<RectTransform>();
    slider.SetHandleRect(&handle);
    slider.SetFillRect(&fill);
    slider.SetMinValue(-1.0f);
    slider.SetMaxValue(1.0f);

    slider.SetValue(0.5f);
    // In a range from -1 to 1, the value 0.5 lies at (0.5 + 1) / 2 = 0.75. Both handle anchors go
    // there, and the fill ends there.
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.75f);
    EXPECT_EQ(handle.anchorMin().x, 0.75f);
    EXPECT_EQ(handle.anchorMax().x, 0.75f);
    EXPECT_EQ(fill.anchorMax(), Vector2(0.75f, 1.0f));
    slider.SetValue(4.0f);
    EXPECT_FLOAT_EQ(slider.value(), 1.0f);
    slider.SetMaxValue(0.0f);  // the value is clamped into the new range, and told
    EXPECT_FLOAT_EQ(slider.value(), 0.0f);
    slider.SetMaxValue(1.0f);

    // 100 of the area's 400 units is 0.25, which gives -1 + 0.25 * 2 = -0.5. Measured over the
    // whole slider it would be 150 / 500 = 0.3 and the value -0.4.
    Tap({50 + 100, 20});  // a quarter along the handle area
    Frames(1);
    EXPECT_FLOAT_EQ(slider.value(), -0.5f);
    EXPECT_FLOAT_EQ(handle.anchorMin().x, 0.25f);
}

TEST_F(ControlsTest, InputFieldTakesTextAndKeysWhileSelected) {
    InputField& field = MakeControl<InputField>("Name", Root(), {0, 0}, {600, 100});
    auto& label = Create("Label", &field.gameObject()).AddComponent<Engine::Text>();
    field.SetTextComponent(&label);
    Strings changes;
    Strings ends;
    auto s1 = field.onValueChanged().Subscribe([&](const std::string& t) { changes.push_back(t); });
    auto s2 = field.onEndEdit().Subscribe([&](const std::string& t) { ends.push_back(t); });

    Type("ignored");  // nothing is selected yet
    Frames(1);
    EXPECT_EQ(field.text(), "");

    // The tap that selects the field and the typing that follows share a frame, so the selection
    // has to work before the next event is handled.
    Tap({300, 50});
    Type("Bo");
    Type("b");
    Frames(1);
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), &field.gameObject());
    EXPECT_EQ(field.text(), "Bob");
    EXPECT_EQ(label.text(), "Bob");
    EXPECT_EQ(field.caretPosition(), 3u);

    // The caret goes from 3 to 2, Backspace removes the "o" and leaves it at 1, and the new letter
    // goes in there. The caret then reads 2 although "é" takes two bytes in UTF-8: it counts
    // characters.
    Key(Key::LeftArrow);
    Key(Key::Backspace);
    Type("é");
    Frames(1);
    EXPECT_EQ(field.text(), "Béb");
    EXPECT_EQ(field.caretPosition(), 2u);
    Key(Key::Home);
    Key(Key::Backspace);  // nothing before the caret
    Key(Key::Delete);
    Frames(1);
    EXPECT_EQ(field.text(), "éb");
    // Each typed piece and each deletion is reported by itself, even within one frame. Moving the
    // caret and the Backspace at the start of the text report nothing.
    EXPECT_EQ(changes, (Strings{"Bo", "Bob", "Bb", "Béb", "éb"}));

    // Return ends the edit at once, so the "x" queued behind it in the same frame is lost.
    Key(Key::Return);
    Type("x");
    Frames(1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends, (Strings{"éb"}));
    EXPECT_EQ(field.text(), "éb");

    // Pressing it again resumes editing at the end; pressing elsewhere ends the edit.
    Tap({300, 50});
    Type("!");
    Frames(1);
    EXPECT_EQ(field.text(), "éb!");
    // Lies outside the 600 by 100 field, so the tap clears the selection and the text after it
    // reaches nobody.
    Tap({900, 900});
    Type("?");
    Frames(1);
    EXPECT_EQ(field.text(), "éb!");
    EXPECT_EQ(ends, (Strings{"éb", "éb!"}));
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), nullptr);
}

TEST_F(ControlsTest, InputFieldCharacterLimitCountsCodePoints) {
    InputField& field = MakeControl<InputField>("Name", Root(), {0, 0}, {600, 100});
    field.SetCharacterLimit(4);
    Strings changes;
    auto s = field.onValueChanged().Subscribe([&](const std::string& t) { changes.push_back(t); });
    Tap({300, 50});
    Type("ab\tc");  // control characters are dropped
    // With three of four places taken only the "d" goes in. The rest is cut off, but the piece is
    // not refused as a whole.
    Type("déf");    // only one more fits
    Type("g");      // full: no change, no notification
    Frames(1);
    EXPECT_EQ(field.text(), "abcd");
    EXPECT_EQ(changes, (Strings{"abc", "abcd"}));

    // A limit of 0 means no limit, so the two letters are added to the full text.
    field.SetCharacterLimit(0);
    Type("éé");
    Frames(1);
    EXPECT_EQ(field.text(), "abcdéé");
    field.SetCharacterLimit(5);  // lowering the limit cuts what is there
    EXPECT_EQ(field.text(), "abcdé");
    // Text set from code obeys the limit too, puts the caret at the end and notifies like typing
    // does.
    field.SetText("0123456789");
    EXPECT_EQ(field.text(), "01234");
    EXPECT_EQ(field.caretPosition(), 5u);
    EXPECT_EQ(changes.back(), "01234");

    // Escape puts back the text the edit started with (it was empty when the tap began it).
    Key(Key::Backspace);
    // The field has kept its focus since the tap, so the edit being undone began with an empty
    // text. The text set from code in between does not become the one to go back to.
    Key(Key::Escape);
    Frames(1);
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(changes.back(), "");
    EXPECT_FALSE(field.isFocused());
}

TEST_F(ControlsTest, ANonInteractableInputFieldCannotBeEdited) {
    InputField& field = MakeControl<InputField>("Name", Root(), {0, 0}, {600, 100});
    field.SetInteractable(false);
    // The tap lands on the field but must not give it focus, so the text that follows has nowhere
    // to go.
    Tap({300, 50});
    Type("x");
    Frames(1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(field.text(), "");
}
