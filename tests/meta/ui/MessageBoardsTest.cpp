/*
 * Tests the confirm, dialogue and notification boards as shipped, shown through a real UI manager
 * with English texts. SetUp opens the content and prepares localisation, ShippedManager installs
 * the manager, and Shown queues a board and runs frames until it is up. Showing, updating and
 * hiding pass through the manager's queue, so tests run frames before checking most results. Texts
 * and buttons are then reached by their path below the board's object.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/PointerEventData.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/localization/LocalizationManager.h"
#include "meta/ui/ConfirmMessageBoard.h"
#include "meta/ui/DialogueMessageBoard.h"
#include "meta/ui/MessageBoardData.h"
#include "meta/ui/NotificationMessageBoard.h"
#include "meta/ui/UIPanels.h"
#include "meta/ui/UiInstaller.h"
#include "tests/meta/ui/UiFixture.h"

namespace Tests {
namespace {

using namespace Zarvo::Meta::Core;
using State = UIPanel::PanelState;
using Type = UiMessageBoardButtonType;

// The shipped boards, shown through a UI manager, with the shipped language sources in English.
class MessageBoardsTest : public UiFixture {
protected:
    // If the content fails to open, the rest of the setup is skipped. The preferences are bound
    // before localisation is injected, so they are available to it, and they live in memory.
    // English is chosen last and explicitly, so expected texts do not hang on a default language.
    void SetUp() override {
        UiFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenShippedContent());
        project->container().BindInstance<Engine::IPrefs>(prefs);
        localization = std::make_shared<LocalizationManager>();
        project->container().Inject(*localization);
        project->container().BindInstance(localization);
        localization->SetCurrentLanguage("en");
    }

    // The shipped UI manager template, bound the way a scene's installer binds it.
    UIManager& ShippedManager() {
        // Follows the installer's own steps: the template path is set before InstallBindings reads
        // it, and the roots are resolved before the manager is fetched. The "Messages" child is
        // kept because boards shown as messages must appear below it.
        auto& installer = Create("Installer").AddComponent<UiInstaller>();
        installer._uiManagerTemplate = "UI/UIManager";
        installer.InstallBindings(project->container());
        project->container().ResolveRoots();
        manager = project->container().Resolve<UIManager>().get();
        messagesRoot = manager->gameObject().FindChild("Messages")->GetComponent<Engine::RectTransform>();
        return *manager;
    }

    // Creates the manager on first use, so a test that shows several boards keeps the same one.
    // The checks use EXPECT because the function returns a value, and the ASSERT macros work only
    // in functions that return nothing.
    template <class Board>
    Board& Shown(const char* key, std::shared_ptr<UIPanelData> data) {
        if (!manager) ShippedManager();
        manager->ShowMessage(key, std::move(data));
        EXPECT_TRUE(FramesUntilShown(key));
        Board* board = manager->TryGetPanel<Board>(key);
        EXPECT_NE(board, nullptr);
        return *board;
    }
    static std::string TextAt(const UIPanel& board, const std::string& path) {
        Engine::GameObject* object = board.gameObject().FindChild(path);
        return object && object->GetComponent<Engine::Text>() ? object->GetComponent<Engine::Text>()->text() : "<none>";
    }
    // Calls the button's click handler directly, without a pointer position or hit test. The
    // assertion leaves only this helper when the path is wrong, and the test goes on.
    static void Click(const UIPanel& board, const std::string& path) {
        Engine::GameObject* object = board.gameObject().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        object->GetComponent<Engine::Button>()->OnPointerClick(Engine::PointerEventData{});
    }

    Engine::MemoryPrefs prefs;
    std::shared_ptr<LocalizationManager> localization;
};

// Type None falls back to the board's authored name, "button_close", which reads "Close" in
// English. The other types bring their own label.
TEST_F(MessageBoardsTest, ConfirmLabelShowsTheAuthoredTextForNoneAndTheTypeNameOtherwise) {
    struct Case {
        Type type;
        const char* label;
    } cases[] = {{Type::None, "Close"}, {Type::Exit, "Exit"}, {Type::Confirm, "Confirm"}, {Type::No, "No"}, {Type::Ok, "OK"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(ToString(c.type));
        auto& board = Shown<ConfirmMessageBoard>(UIPanels::ConfirmPopup,
                                                 std::make_shared<ConfirmMessageBoardData>("Saved.", UiMessageBoardButton(c.type, nullptr)));
        EXPECT_EQ(TextAt(board, "Window/Message"), "Saved.");
        EXPECT_EQ(TextAt(board, "Window/Button/Label"), c.label);
        EXPECT_EQ(board.m_buttonDefaultName, "button_close");
        EXPECT_EQ(board.gameObject().parent(), &messagesRoot->gameObject());
        // The board must be gone before the next case. Showing it while it is still up would count
        // as an update, and the dialogue test below shows that an update leaves labels as they
        // were.
        manager->HidePanel(UIPanels::ConfirmPopup);
        ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::ConfirmPopup); }));
    }
}

// The first data gives "Confirm" and, for type None, the authored "Cancel". The update carries the
// types Exit and No, yet only the message changes.
TEST_F(MessageBoardsTest, DialogueUpdateShowsTheNewMessageButKeepsItsLabels) {
    auto& board = Shown<DialogueMessageBoard>(
        UIPanels::DialoguePopup,
        std::make_shared<DialogueMessageBoardData>("Quit?", UiMessageBoardButton(Type::Confirm, nullptr),
                                                   UiMessageBoardButton(Type::None, nullptr)));
    EXPECT_EQ(TextAt(board, "Window/ConfirmButton/Label"), "Confirm");
    EXPECT_EQ(TextAt(board, "Window/DeclineButton/Label"), "Cancel");
    manager->UpdatePanel(UIPanels::DialoguePopup,
                         std::make_shared<DialogueMessageBoardData>("Really quit?", UiMessageBoardButton(Type::Exit, nullptr),
                                                                    UiMessageBoardButton(Type::No, nullptr)));
    // The update is applied through the manager, so a frame is run before the texts are read.
    Frames(1);
    EXPECT_EQ(TextAt(board, "Window/Message"), "Really quit?");
    EXPECT_EQ(TextAt(board, "Window/ConfirmButton/Label"), "Confirm");
    EXPECT_EQ(TextAt(board, "Window/DeclineButton/Label"), "Cancel");
}

TEST_F(MessageBoardsTest, PressingAButtonRunsItsActionOnceAndHidesTheBoardOnce) {
    int confirmed = 0;
    int declined = 0;
    auto& dialogue = Shown<DialogueMessageBoard>(
        UIPanels::DialoguePopup,
        std::make_shared<DialogueMessageBoardData>("Retry?", UiMessageBoardButton(Type::Ok, [&] { ++confirmed; }),
                                                   UiMessageBoardButton(Type::No, [&] { ++declined; })));
    Click(dialogue, "Window/ConfirmButton");
    EXPECT_EQ(confirmed, 1) << "the action runs before the hide is queued";
    EXPECT_EQ(declined, 0);
    // Read without running a frame: the click alone has already moved the board to Hiding, after
    // its action ran.
    EXPECT_EQ(dialogue.State(), State::Hiding);
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::DialoguePopup); }));

    // Data without a button has no action to run, but pressing must still hide the board.
    auto& confirm = Shown<ConfirmMessageBoard>(UIPanels::ConfirmPopup, std::make_shared<ConfirmMessageBoardData>("No action"));
    Click(confirm, "Window/Button");
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::ConfirmPopup); }));
    // Extra frames give a second hide time to come up. It would find the board gone and log an
    // error, which the last check would catch.
    Frames(5);
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << "one hide each, none of a board already gone";
}

// With lifetime zero the hide is queued while the board is still being shown, so it waits for the
// show to end. The callback must then find the board loaded, and the single pending operation is
// that hide.
TEST_F(MessageBoardsTest, NotificationWithLifetimeZeroHidesItselfAfterItsShowHasEnded) {
    ShippedManager();
    std::vector<std::string> order;
    manager->ShowPanel(UIPanels::NotificationPopup, std::make_shared<NotificationMessageBoardData>("Hi", 0.0f), nullptr,
                       [&] { order.push_back(std::string("shown, loaded: ") + (manager->IsShow(UIPanels::NotificationPopup) ? "yes" : "no")); },
                       false);
    ASSERT_TRUE(FramesUntil([&] { return manager->IsShow(UIPanels::NotificationPopup); }));
    EXPECT_EQ(manager->PendingOperationCount(), 1u) << "its hide was queued while it was initialised";
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::NotificationPopup); }));
    EXPECT_EQ(order, (std::vector<std::string>{"shown, loaded: yes"}));
}

TEST_F(MessageBoardsTest, NotificationCountsDownItsLifetimeAndShowingItAgainRestartsTheCountdown) {
    auto& board = Shown<NotificationMessageBoard>(UIPanels::NotificationPopup,
                                                  std::make_shared<NotificationMessageBoardData>("first", 1.0f));
    EXPECT_TRUE(board.IsCountingDown());
    EXPECT_GT(board.CurrentTime(), 0.0f) << "counting since it was initialised, before the show ended";
    Frames(30);  // half a second
    const float before = board.CurrentTime();
    // At 60 frames a second, 30 frames are 0.5 s. The tolerance covers the time already counted
    // before the show ended, as the countdown starts at initialisation.
    EXPECT_NEAR(before, 0.5f + 0.0f, 0.35f);

    // The board is already up, so this updates it in place, and the same reference is read
    // afterwards.
    manager->ShowMessage(UIPanels::NotificationPopup, std::make_shared<NotificationMessageBoardData>("second", 1.0f));
    Frames(1);
    EXPECT_LT(board.CurrentTime(), before) << "the update sets the time back to zero";
    EXPECT_EQ(TextAt(board, "Window/Message"), "second");
    // With the frame above, 46 frames or about 0.77 s have passed since the restart, less than the
    // new 1 s. Counted from the first show it is over 1.2 s, so without a restart the board would
    // have been hidden.
    Frames(45);  // past the first lifetime, within the second
    EXPECT_TRUE(manager->IsShow(UIPanels::NotificationPopup));
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::NotificationPopup); }, 120));
}

// The message given is a localisation key, and the board shows its sentence. No frame is run after
// the language change, so the shown text must follow at once.
TEST_F(MessageBoardsTest, TryAgainNotificationShowsATranslatedSentence) {
    auto& board = Shown<NotificationMessageBoard>(
        UIPanels::NotificationPopup, std::make_shared<NotificationMessageBoardData>("error_try_again_notification", 2.0f));
    EXPECT_EQ(TextAt(board, "Window/Message"), "Something went wrong. Please try again.");
    ASSERT_TRUE(localization->SetCurrentLanguage("de"));
    EXPECT_EQ(TextAt(board, "Window/Message"), "Etwas ist schiefgelaufen. Bitte versuche es noch einmal.")
        << "a shown text follows the language";
}

TEST_F(MessageBoardsTest, BoardDataOfAnotherKindIsRefused) {
    ShippedManager();
    manager->ShowMessage(UIPanels::ConfirmPopup, std::make_shared<NotificationMessageBoardData>("wrong"));
    // Waits for the queue to empty and not for the board, which never appears. This also shows
    // that refused data does not block the queue.
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsQueueRunning(); }));
    EXPECT_FALSE(manager->IsShow(UIPanels::ConfirmPopup));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "cannot be used as Zarvo::Meta::Core::ConfirmMessageBoardData"));
}

}  // namespace
}  // namespace Tests
