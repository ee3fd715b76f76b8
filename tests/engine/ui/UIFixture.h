#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/EventHandlers.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"

namespace Tests {

// An Application with a UISystem on the default 1080 x 1920 headless screen. A canvas without a
// scaler has scale 1, so an element placed with MakeElement sits at those exact screen pixels.
class UIFixture : public EngineFixture {
protected:
    UIFixture()
        : ui(std::make_unique<Engine::UISystem>(app->world(), app->input(), Engine::PlatformScreen(app->platform()))),
          uiFrame(Engine::WireToFrame(*app, *ui)) {}
    void TearDown() override {
        uiFrame.Dispose();
        ui.reset();
        EngineFixture::TearDown();
    }

    Engine::Canvas& MakeCanvas(const std::string& name, int sortingOrder = 0) {
        Engine::GameObject& go = Create(name);
        go.AddComponent<Engine::RectTransform>();
        auto& canvas = go.AddComponent<Engine::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // An element whose lower-left corner is `bottomLeft` in its parent's rectangle (which, right
    // under a scale-1 canvas, is the screen).
    Engine::GameObject& MakeElement(const std::string& name, Engine::GameObject& parent, Engine::Vector2 bottomLeft,
                                    Engine::Vector2 size) {
        Engine::GameObject& go = Create(name, &parent);
        auto& rt = go.AddComponent<Engine::RectTransform>();
        rt.SetAnchors(Engine::Vector2(0.0f), Engine::Vector2(0.0f));
        rt.SetPivot(Engine::Vector2(0.0f));
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(bottomLeft);
        return go;
    }

    void Down(Engine::Vector2 at, int pointer = 0) { headless->Enqueue(Engine::InputEvent::PointerDown(at, pointer)); }
    void Move(Engine::Vector2 at, int pointer = 0) { headless->Enqueue(Engine::InputEvent::PointerMove(at, pointer)); }
    void Up(Engine::Vector2 at, int pointer = 0) { headless->Enqueue(Engine::InputEvent::PointerUp(at, pointer)); }
    void Tap(Engine::Vector2 at, int pointer = 0) {
        Down(at, pointer);
        Up(at, pointer);
    }

    std::unique_ptr<Engine::UISystem> ui;

    Engine::Subscription uiFrame;
};

// Writes each pointer event it gets to a journal as "<label>.<event>" and keeps the event data.
class PointerProbe : public Engine::Component,
                     public Engine::IPointerDownHandler,
                     public Engine::IPointerUpHandler,
                     public Engine::IDragHandler,
                     public Engine::IPointerClickHandler {
public:
    PointerProbe(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}

    void OnPointerDown(const Engine::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const Engine::PointerEventData& e) override { Note("up", e); }
    void OnDrag(const Engine::PointerEventData& e) override { Note("drag", e); }
    void OnPointerClick(const Engine::PointerEventData& e) override { Note("click", e); }

    std::vector<Engine::PointerEventData> received;

private:
    void Note(const char* what, const Engine::PointerEventData& e) {
        m_journal.push_back(m_label + "." + what);
        received.push_back(e);
    }

    std::vector<std::string>& m_journal;
    std::string m_label;
};

// Handles only clicks, to show that the other events pass it by.
class ClickOnlyProbe : public Engine::Component, public Engine::IPointerClickHandler {
public:
    explicit ClickOnlyProbe(std::vector<std::string>& journal, std::string label)
        : m_journal(journal), m_label(std::move(label)) {}
    void OnPointerClick(const Engine::PointerEventData&) override { m_journal.push_back(m_label + ".click"); }

private:
    std::vector<std::string>& m_journal;
    std::string m_label;
};

using Strings = std::vector<std::string>;

}  // namespace Tests
