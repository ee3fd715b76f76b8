/*
 * Runs the result screen's widgets in a small scene: the layout that spreads cells along a curve,
 * the accuracy bar with its timed fill, and the coin block with its buttons. Each test builds the
 * objects a widget refers to, hands it data through ShowWidget or sets up cells, and reads back
 * positions, texts and active flags. The animated cases depend on Frames advancing 60 to the
 * second, and callbacks are counted to show that they fire once and not again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Button.h"
#include "result_screen/widgets/AccuracyWidget.h"
#include "result_screen/widgets/MoneyProfitWidget.h"
#include "result_screen/widgets/UICurveLayoutGroup.h"
#include "result_screen/widgets/UILayoutGroupExt.h"
#include "support/EngineFixture.h"

namespace {

namespace Result = Zarvo::Meta::ResultScreen;

class ResultWidgetsTest : public Tests::EngineFixture {
protected:
    // A 600 x 200 layout centred on its pivot, with one cell template.
    Result::UICurveLayoutGroup& Layout(Engine::AnimationCurve curve) {
        Engine::GameObject& row = Create("Stars");
        auto& rect = row.AddComponent<Engine::RectTransform>();
        rect.SetSizeDelta(Engine::Vector2(600.0f, 200.0f));
        Engine::GameObject& cell = Create("Star", &row);
        cell.AddComponent<Engine::RectTransform>().SetSizeDelta(Engine::Vector2(100.0f, 100.0f));
        auto& layout = row.AddComponent<Result::UICurveLayoutGroup>();
        layout.m_animationCurve = std::move(curve);
        return layout;
    }
};

TEST_F(ResultWidgetsTest, CellsAreClonedNamedAndSpreadEvenlyAlongAFlatCurve) {
    // Curve values are fractions of the rectangle's height: 0.5 of 200, measured from the bottom
    // at -100, is y = 0.
    Result::UICurveLayoutGroup& layout = Layout(Engine::AnimationCurve({{0.0f, 0.5f}, {1.0f, 0.5f}}));
    auto& rect = *layout.gameObject().GetComponent<Engine::RectTransform>();
    Result::UILayoutGroupExt::SetupCellsCount(rect, 3);
    layout.UpdateLayout();

    const std::vector<Engine::RectTransform*> all = Result::UILayoutGroupExt::GetAllChildList(rect);
    // Three clones and the template, which stays a child but is inactive and so is not among the
    // active cells.
    ASSERT_EQ(all.size(), 4u);
    EXPECT_FALSE(all[0]->gameObject().activeSelf()) << "the template is put away";
    const std::vector<Engine::RectTransform*> cells = Result::UILayoutGroupExt::GetActiveCells(rect);
    ASSERT_EQ(cells.size(), 3u);
    const float length = layout.CalculateCurveLength(layout.m_curveStepsCount);
    // 50 samples at i / 50 run from 0 to 0.98, so the measured curve stops just short of its end.
    // The last cell therefore lands at -300 + 588 = 288, not 300, and the middle one at -6.
    EXPECT_NEAR(length, 49.0f / 50.0f, 1e-4f) << "49 segments of 1/50";
    for (std::size_t i = 0; i < cells.size(); ++i) {
        EXPECT_EQ(cells[i]->gameObject().name(), "cell_00" + std::to_string(i));
        EXPECT_NEAR(cells[i]->anchoredPosition().y, 0.0f, 1e-3f) << "half the rectangle's height";
    }
    EXPECT_NEAR(cells[0]->anchoredPosition().x, -300.0f, 1e-3f) << "the first at the curve's start";
    EXPECT_NEAR(cells[2]->anchoredPosition().x, -300.0f + 600.0f * length, 1e-2f) << "the last at its end";
    EXPECT_NEAR(cells[1]->anchoredPosition().x, -300.0f + 300.0f * length, 1e-2f) << "evenly between";

    // Fewer cells later: the ones beyond are put away, none is destroyed.
    Result::UILayoutGroupExt::SetupCellsCount(rect, 1);
    layout.UpdateLayout();
    ASSERT_EQ(Result::UILayoutGroupExt::GetAllChildList(rect).size(), 4u);
    const std::vector<Engine::RectTransform*> single = Result::UILayoutGroupExt::GetActiveCells(rect);
    ASSERT_EQ(single.size(), 1u);
    // With one cell there is no spacing to divide, so a fixed arc length is used: -300 + 600 * 0.5
    // = 0, not half of the measured length.
    EXPECT_NEAR(single[0]->anchoredPosition().x, -300.0f + 600.0f * 0.5f, 1e-2f) << "a single cell at arc length 0.5";
}

TEST_F(ResultWidgetsTest, PositionsFollowTheCurveAndNothingLiesBeyondIt) {
    // The tangents of 1 at both keys make the curve a straight line from (0, 0) to (1, 1), whose
    // length is easy to work out by hand.
    Result::UICurveLayoutGroup& layout = Layout(Engine::AnimationCurve({{0.0f, 0.0f, 0.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 0.0f}}));
    const float length = layout.CalculateCurveLength(50);
    EXPECT_NEAR(length, std::sqrt(2.0f) * 49.0f / 50.0f, 1e-3f) << "the diagonal";
    const Engine::Vector2 middle = layout.GetPosition(50, length / 2.0f);
    // The rectangle is three times as wide as high, so along its diagonal the distance from the
    // left edge is three times that from the bottom.
    EXPECT_NEAR(middle.x + 300.0f, (middle.y + 100.0f) * 3.0f, 1e-2f) << "on the diagonal of the rectangle";
    // An arc length past the end of the curve gives the zero vector, as does a curve without keys
    // below.
    EXPECT_EQ(layout.GetPosition(50, length * 2.0f), Engine::Vector2(0.0f));

    Result::UICurveLayoutGroup& none = Layout(Engine::AnimationCurve());
    EXPECT_EQ(none.CalculateCurveLength(50), 0.0f);
    EXPECT_EQ(none.GetPosition(50, 0.2f), Engine::Vector2(0.0f));
}

class AccuracyWidgetTest : public Tests::EngineFixture {
protected:
    AccuracyWidgetTest() {
        Engine::GameObject& root = Create("Accuracy");
        root.AddComponent<Engine::RectTransform>();
        Engine::GameObject& bar = Create("Bar", &root);
        bar.AddComponent<Engine::RectTransform>();
        slider = &bar.AddComponent<Engine::Slider>();
        Engine::GameObject& value = Create("Value", &root);
        value.AddComponent<Engine::RectTransform>();
        text = &value.AddComponent<Engine::Text>();
        widget = &root.AddComponent<Result::AccuracyWidget>();
        widget->m_progressSlider = Engine::Ref<Engine::Slider>(slider);
        widget->m_progressValueText = Engine::Ref<Engine::Text>(text);
        // The references are assigned before this first frame, so the widget already has its
        // slider and text when it runs.
        Frames(1);
    }

    // The callback counts into the fixture, so finished adds up over all the shows of one test.
    std::shared_ptr<Result::AccuracyWidgetData> Data(float end, float max, bool animate) {
        auto data = std::make_shared<Result::AccuracyWidgetData>();
        data->StartProgress = 0.0f;
        data->EndProgress = end;
        data->MaxProgress = max;
        data->IsAnimate = animate;
        data->EventAnimationProgressFinished = [this] { ++finished; };
        return data;
    }

    Engine::Slider* slider = nullptr;
    Engine::Text* text = nullptr;
    Result::AccuracyWidget* widget = nullptr;
    int finished = 0;
};

TEST_F(AccuracyWidgetTest, TheBarFillsAfterItsDelayThenTellsItIsDone) {
    widget->ShowWidget(Data(87.6f, 100.0f, true), false);
    EXPECT_EQ(text->text(), "0%");
    Frames(30);  // the 0.5 s wait
    EXPECT_EQ(text->text(), "0%");
    Frames(30);
    // Half the fill has passed, so about 0.438 of the bar. The wide bounds leave room for a
    // frame's offset in the delay.
    EXPECT_GT(slider->value(), 0.3f);
    EXPECT_LT(slider->value(), 0.6f);
    Frames(32);  // past the 1 s fill
    EXPECT_EQ(text->text(), "88%");
    // The text rounds 87.6 to 88, but the bar keeps the exact fraction.
    EXPECT_NEAR(slider->value(), 0.876f, 1e-4f);
    EXPECT_EQ(finished, 0) << "the after-delay still runs";
    Frames(32);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(widget->IsAnimating());
    Frames(60);
    EXPECT_EQ(finished, 1);
}

TEST_F(AccuracyWidgetTest, WithoutAnimationOrFullScaleItNeitherStallsNorShowsNaN) {
    // A maximum of 0 would make the bar's fraction a division by zero. The text does not depend on
    // the maximum and still shows 40.
    widget->ShowWidget(Data(40.0f, 0.0f, false), false);
    EXPECT_EQ(finished, 1) << "told at once, so the panel goes on";
    EXPECT_EQ(slider->value(), 0.0f) << "no full scale: an empty bar";
    EXPECT_FALSE(std::isnan(slider->value()));
    EXPECT_EQ(text->text(), "40%");

    // Shown again while a fill runs: the old fill stops, only the new one finishes.
    widget->ShowWidget(Data(50.0f, 100.0f, true), false);
    // 30 frames of waiting and 10 of filling, so the second show interrupts a fill already under
    // way.
    Frames(40);
    widget->ShowWidget(Data(20.0f, 100.0f, true), false);
    Frames(200);
    // One call from the unanimated show and one from the last fill. A third would mean that the
    // interrupted fill had reported as well.
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(text->text(), "20%");
}

// The coins with the offer or the continue block, bound afresh at each show.
TEST_F(ResultWidgetsTest, TheMoneyWidgetShowsOneBlockAndNeverDoublesAHandler) {
    Engine::GameObject& root = Create("Money");
    root.AddComponent<Engine::RectTransform>();
    const auto child = [&](const char* name, Engine::GameObject& parent) -> Engine::GameObject& {
        Engine::GameObject& made = Create(name, &parent);
        made.AddComponent<Engine::RectTransform>();
        return made;
    };
    Engine::GameObject& offer = child("Offer", root);
    Engine::GameObject& plain = child("Plain", root);
    auto& amount = child("Amount", root).AddComponent<Engine::Text>();
    auto& yes = child("Claim", offer).AddComponent<Engine::Button>();
    auto& title = child("Title", offer).AddComponent<Engine::Text>();
    auto& no = child("Decline", offer).AddComponent<Engine::Button>();
    auto& go = child("Continue", plain).AddComponent<Engine::Button>();
    auto& widget = root.AddComponent<Result::MoneyProfitWidget>();
    widget.m_moneyProfitText = Engine::Ref<Engine::Text>(&amount);
    widget.m_multiplierRectTransform = Engine::Ref<Engine::RectTransform>(offer.GetComponent<Engine::RectTransform>());
    widget.m_noMultiplierRectTransform = Engine::Ref<Engine::RectTransform>(plain.GetComponent<Engine::RectTransform>());
    widget.m_multiplierYesButton = Engine::Ref<Engine::Button>(&yes);
    widget.m_multiplierYesTitleText = Engine::Ref<Engine::Text>(&title);
    widget.m_multiplierNoButton = Engine::Ref<Engine::Button>(&no);
    widget.m_noMultiplierContinue = Engine::Ref<Engine::Button>(&go);
    Frames(1);

    int accepted = 0, declined = 0, continued = 0;
    // Each call makes new data with new handlers on the same counters, so a handler left over from
    // an earlier show would appear as an extra count.
    const auto data = [&](bool offered) {
        auto money = std::make_shared<Result::MoneyProfitWidgetData>();
        money->DefaultMoneyProfit = 1500;
        money->Multiplier = 3;
        money->HasMultipier = offered;
        money->EventMultiplierYesButtonClicked = [&] { ++accepted; };
        money->EventMultiplierNoButtonClicked = [&] { ++declined; };
        money->EventNoMultiplierContinueClicked = [&] { ++continued; };
        return money;
    };

    widget.ShowWidget(data(true), true);
    widget.ShowWidget(data(true), true);
    // The amount is the plain profit in short form; the multiplier appears only in the button's
    // title.
    EXPECT_EQ(amount.text(), "1.50 k");
    EXPECT_EQ(title.text(), "x3");
    EXPECT_TRUE(offer.activeSelf());
    EXPECT_FALSE(plain.activeSelf());
    yes.onClick().Invoke();
    no.onClick().Invoke();
    EXPECT_EQ(accepted, 1) << "shown twice, heard once";
    EXPECT_EQ(declined, 1);

    widget.ShowWidget(data(false), true);
    EXPECT_FALSE(offer.activeSelf());
    EXPECT_TRUE(plain.activeSelf());
    // The click is raised on the event itself, which does not depend on the button being visible.
    // Only removing the handler keeps the count at 1.
    yes.onClick().Invoke();
    go.onClick().Invoke();
    EXPECT_EQ(accepted, 1) << "the offer's buttons are let go without an offer";
    EXPECT_EQ(continued, 1);
}

}  // namespace
