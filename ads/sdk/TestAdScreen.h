#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class RectTransform;
class Text;
struct InputEvent;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Ads {

class LocalAdNetwork;

// What the local ad network shows: a full-screen "Test ad" layer over everything, naming the unit and the
// placement, with a countdown and a close button, and the banner strip at the bottom of the safe area.
// It also runs the network's clock (real time, once per frame), and pauses the game while an ad is up.
//
// While an ad is up the game gets no input at all: the screen takes every pointer event of the frame
// before anything else sees it, and a press held when the ad opens is lifted (the game sees it end).
// The close button is hit-tested here, from its rectangle on screen; taps on the banner are its clicks.
class TestAdScreen : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<TestAdScreen>& builder);
    TestAdScreen();
    ~TestAdScreen() override;

    void Inject(Engine::DiContainer& container) override;

    // Authored: the full-screen layer, its changing texts, the close button and its label, the banner strip.
    Engine::Ref<Engine::GameObject> m_adLayer;
    Engine::Ref<Engine::Text> m_details;
    Engine::Ref<Engine::Text> m_countdown;
    Engine::Ref<Engine::RectTransform> m_closeButton;
    Engine::Ref<Engine::Text> m_closeLabel;
    Engine::Ref<Engine::GameObject> m_banner;

    // Whether the full-screen layer is up (what the player sees).
    bool showing() const;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void TakeInput(std::vector<Engine::InputEvent>& events);
    bool OverClose(float x, float y) const;
    bool OverBanner(float x, float y) const;
    void Refresh();

    std::shared_ptr<LocalAdNetwork> m_network;
    Engine::Subscription m_input;
    bool m_wasShown = false;
    bool m_closePressed = false;
    bool m_bannerPressed = false;
    bool m_pausedGame = false;
    double m_lastRealtime = -1.0;
};

}  // namespace Zarvo::Ads
