/*
 * Buffers engine events in arrival order and feeds them into ImGui's IO state, which holds just
 * one current value per button and key. Queue collects events, and Apply, run before NewFrame,
 * takes them from the front until one would change a button or key a second time. That event and
 * everything behind it wait for the next Apply, so order is kept across frames. SetUpKeyMap must
 * have run for the context before ImGui can recognise its navigation and editing keys.
 */
#include "engine/runtime/ImGuiInputFeed.h"

#include <imgui.h>

#include <array>

namespace Engine {

namespace {

int KeyIndex(Key key) { return static_cast<int>(key); }

bool Held(const ImGuiIO& io, Key a, Key b) { return io.KeysDown[KeyIndex(a)] || io.KeysDown[KeyIndex(b)]; }

}  // namespace

// KeysDown has 512 entries, so a larger Key enum would write past its end.
static_assert(static_cast<int>(Key::Count) <= 512, "engine keys index ImGuiIO::KeysDown directly");

void ImGuiInputFeed::SetUpKeyMap() {
    ImGuiIO& io = ImGui::GetIO();
    const std::array<std::pair<ImGuiKey, Key>, 21> map{{
        {ImGuiKey_Tab, Key::Tab},           {ImGuiKey_LeftArrow, Key::LeftArrow},
        {ImGuiKey_RightArrow, Key::RightArrow}, {ImGuiKey_UpArrow, Key::UpArrow},
        {ImGuiKey_DownArrow, Key::DownArrow}, {ImGuiKey_PageUp, Key::PageUp},
        {ImGuiKey_PageDown, Key::PageDown}, {ImGuiKey_Home, Key::Home},
        {ImGuiKey_End, Key::End},           {ImGuiKey_Insert, Key::Insert},
        {ImGuiKey_Delete, Key::Delete},     {ImGuiKey_Backspace, Key::Backspace},
        {ImGuiKey_Space, Key::Space},       {ImGuiKey_Enter, Key::Return},
        {ImGuiKey_Escape, Key::Escape},     {ImGuiKey_A, Key::A},
        {ImGuiKey_C, Key::C},               {ImGuiKey_V, Key::V},
        {ImGuiKey_X, Key::X},               {ImGuiKey_Y, Key::Y},
        {ImGuiKey_Z, Key::Z},
    }};
    // ImGui looks up its own key through KeyMap to find the KeysDown slot, which here is simply
    // the engine key's number.
    for (const auto& [imguiKey, key] : map) io.KeyMap[imguiKey] = KeyIndex(key);
}

void ImGuiInputFeed::Queue(const InputEvent& event) {
    // Dropping the front before adding keeps the queue at kMaxQueued or below and favours the
    // newest input.
    if (m_queue.size() >= kMaxQueued) m_queue.pop_front();
    m_queue.push_back(event);
}

void ImGuiInputFeed::Clear() {
    m_queue.clear();
    m_primary = -1;
}

void ImGuiInputFeed::Apply(int screenHeight) {
    ImGuiIO& io = ImGui::GetIO();
    // Flips the vertical axis: on a screen 600 high, an engine y of 100 becomes 500.
    auto toImGui = [screenHeight](Vector2 p) { return ImVec2(p.x, static_cast<float>(screenHeight) - p.y); };
    // These flags last for one Apply call, which stands for one ImGui frame.
    bool buttonChanged = false;
    std::array<bool, 512> keyChanged{};
    while (!m_queue.empty()) {
        const InputEvent& e = m_queue.front();
        bool deferred = false;
        switch (e.type) {
            case InputEvent::Type::PointerDown:
                if (m_primary >= 0) break;  // a second finger: ImGui has one mouse
                // For a press, release and press queued together, three Apply calls are needed,
                // one change in each.
                if (buttonChanged) {
                    deferred = true;
                    break;
                }
                m_primary = e.pointerId;
                io.MousePos = toImGui(e.position);
                io.MouseDown[0] = true;
                buttonChanged = true;
                break;
            case InputEvent::Type::PointerMove:
                // With no pointer holding the button, any pointer's move steers the cursor, which
                // gives hovering; during a press only the holder's moves count.
                if (m_primary < 0 || m_primary == e.pointerId) {
                    // The position at which a button changed must be the one ImGui sees for that change.
                    if (buttonChanged) {
                        deferred = true;
                        break;
                    }
                    io.MousePos = toImGui(e.position);
                }
                break;
            case InputEvent::Type::PointerUp:
                // Releases of pointers that never became the primary are consumed without effect.
                if (e.pointerId != m_primary) break;
                if (buttonChanged) {
                    deferred = true;
                    break;
                }
                io.MousePos = toImGui(e.position);
                io.MouseDown[0] = false;
                m_primary = -1;
                buttonChanged = true;
                break;
            case InputEvent::Type::KeyDown:
            case InputEvent::Type::KeyUp: {
                const int index = KeyIndex(e.key);
                // Rejects index 0 and anything outside the enum before it is used to index the
                // arrays.
                if (index <= 0 || index >= static_cast<int>(Key::Count)) break;
                // The limit is per key, so Control and C going down together both arrive in this
                // frame, while a down and up of C take two.
                if (keyChanged[static_cast<std::size_t>(index)]) {
                    deferred = true;
                    break;
                }
                io.KeysDown[index] = e.type == InputEvent::Type::KeyDown;
                keyChanged[static_cast<std::size_t>(index)] = true;
                break;
            }
            case InputEvent::Type::Text: io.AddInputCharactersUTF8(e.text.c_str()); break;
        }
        // The breaks above leave only the switch; this one ends the loop before the pop, so the
        // deferred event stays at the front.
        if (deferred) break;
        m_queue.pop_front();
    }
    // Derived after the loop from the key states just applied, so either side's key counts and
    // modifiers match this frame's keys.
    io.KeyShift = Held(io, Key::LeftShift, Key::RightShift);
    io.KeyCtrl = Held(io, Key::LeftControl, Key::RightControl);
    io.KeyAlt = Held(io, Key::LeftAlt, Key::RightAlt);
}

}  // namespace Engine
