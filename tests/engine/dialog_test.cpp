/*
 * Checks the dialog service in a world without a real screen or controller: which buttons a call
 * yields, when a dialog closes by itself, and how its window fits the message. Button presses go
 * through the pointer's ray, and the actions append to a shared log, whose text therefore tells
 * both which ran and in what order. Dialogs are held by Ref where a test asks whether they are
 * gone.
 */
#include <gtest/gtest.h>

#include "engine/dialogs/client_dialog_manager.h"
#include "engine/dialogs/dialog_const.h"
#include "runtime/ui/pointer.h"
#include "tests/support/screen.h"

namespace orvale {
namespace {

class Dialogs : public testing::Test, public TestWorld {
protected:
    Dialog::Action Logging(const char* word) {
        return [this, word] { log += word; };
    }

    // Gives name and label of each button found, in the order of the search, as in LeftButton=L
    // RightButton=R with a space after each.
    static std::string ShownButtons(const Dialog& dialog) {
        std::string shown;
        for (const Button* button : dialog.GetNode().FindAll<Button>())
            shown += button->GetNode().Name() + "=" + button->label->GetText() + " ";
        return shown;
    }

    // From the origin, through the pointer's ray.
    static void Click(const Dialog& dialog, std::string_view name) {
        Pointer().Update({Vec3(0), glm::normalize(dialog.GetNode().Find(name)->Position())}, {.pressed = true});
    }

    ClientDialogManager& service = ClientDialogManager::Create();
    std::string log;
};

TEST_F(Dialogs, TheActionsChooseTheButtons) {
    Dialog& both = service.CallDialog("t", "m", "R", Logging("r"), "L", Logging("l"));
    EXPECT_EQ(ShownButtons(both), "LeftButton=L RightButton=R ");
    // Replaces label and action together; the log must then read lr2 and not lrr.
    both.SetRightButton("R", Logging("2"));
    Click(both, "LeftButton");
    Click(both, "RightButton");
    EXPECT_EQ(log, "lr2");

    // A single action gets the centre button, whichever side it was meant for. A label without an
    // action gets no button at all.
    EXPECT_EQ(ShownButtons(service.CallDialog("t", "m", "R", nullptr, "L", Logging("l"))), "CenterButton=L ");
    EXPECT_EQ(ShownButtons(service.CallDialog("t", "m", "R", nullptr, "L")), "");
    Dialog& error = service.CallNetworkErrorDialog(Logging("!"), "DailyPlayCountSelect");
    EXPECT_EQ(ShownButtons(error), "CenterButton=はい ");
    EXPECT_EQ(error.Window().Title().GetText(), "インターネット接続が必要です");
    EXPECT_EQ(service.openDialog, &error);
    Click(error, "CenterButton");
    EXPECT_EQ(log, "lr2!");

    // The class name picks the title: unknown or empty names get the general text, while this one
    // gets none.
    for (const auto& [className, title] :
         {std::pair{"", "クラウドとの通信に失敗しました"}, {"DestinationAgoContent", ""}}) {
        Dialog& other = service.CallNetworkErrorDialog(Logging("?"), className);
        EXPECT_EQ(ShownButtons(other), "CenterButton=はい ") << className;
        EXPECT_EQ(other.Window().Title().GetText(), title) << className;
    }
}

TEST_F(Dialogs, AnActionWithoutAButtonRunsAfterFiveSecondsAndTheDialogCloses) {
    const Ref<Dialog> dialog = service.CallDialog("t", "m", "", Logging("ran"));
    EXPECT_EQ(ShownButtons(*dialog), "");
    // Nothing may have run at 4.9 s. By 6.2 s in total the action has run and the dialog is gone,
    // which empties the Ref.
    RunSeconds(4.9);
    EXPECT_EQ(log, "");
    RunSeconds(1.3);
    EXPECT_EQ(log, "ran");
    EXPECT_FALSE(dialog);
}

TEST_F(Dialogs, AWatchClosesANoticeButNotAReportOnWork) {
    for (const auto& [message, stays] :
         {std::pair{"マイクを確認", false}, {"再生準備中...", true}, {"事前ダウンロード中", true}}) {
        // The message alone decides here, as all three have an empty title and no action. The two
        // that stay are left open on purpose for the step below.
        const Ref<Dialog> dialog = service.CallDialog("", message);
        service.StartRoutine(dialog->WaitCloseDialog());
        RunSeconds(8);
        EXPECT_EQ(static_cast<bool>(dialog), stays) << message;
    }
    // Closing any one ends every watch.
    service.CallDialog("", "other").CloseDialog();
    // The dialogs with the two progress messages go as well, although neither was closed itself.
    RunSeconds(1.1);
    EXPECT_EQ(Scenes().Find<Dialog>(), nullptr);
}

TEST_F(Dialogs, AWatchThatOutlivesItsDialogLeavesTheNextOneOpen) {
    Dialog& first = service.CallDialog("", "再生準備中...");
    const Routine watch = service.StartRoutine(first.WaitCloseDialog());
    first.CloseDialog();
    // Same title and message as the first, so the old watch could not tell the two apart by their
    // texts.
    const Ref<Dialog> second = service.CallDialog("", "再生準備中...");
    RunSeconds(2);
    EXPECT_TRUE(watch.Done());
    // The watch has ended, yet neither closed the second dialog nor made the service forget it.
    EXPECT_TRUE(second && service.openDialog == second);

    Scenes().Register("Next", [] {});
    Scenes().Load("Next");
    RunFrames();
    // A change of scene takes the open dialog with it but keeps the service.
    EXPECT_FALSE(second);
    EXPECT_EQ(ClientDialogManager::Instance(), &service);
}

TEST_F(Dialogs, TheWindowGrowsWithItsMessageButStaysInViewAndReadable) {
    ProvideScreen();
    Node::Create("Head").Add<Camera>().background = Theme::kBackdropHorizon;
    std::string endless;
    // Forty copies make a message that cannot fit, to reach the limits of height and text size.
    for (int i = 0; i < 40; ++i) endless += DialogConst::Message::DISCONNECT_BUTTON;

    float previousHeight = 0;
    int number = 0;
    for (const char* message :
         {DialogConst::Message::RECONNECT_FAILURE, DialogConst::Message::CONFIRM_DL_START, endless.c_str()}) {
        Dialog& dialog = service.CallDialog(DialogConst::Title::CONFIRM, message, DialogConst::ButtonText::NO,
                                            Logging(""), DialogConst::ButtonText::YES, Logging(""));
        // Only the second message is aligned to the lower edge, where its last line comes closest
        // to the buttons.
        if (number == 1) dialog.SetMessageAlignment(TextAnchor::LowerLeft);
        RunFrames();
        SaveScreenshot("dialog_" + std::to_string(number++) + ".png");

        const float height = dialog.Window().GetNode().Size().y;
        // The messages are ordered from short to long, so each window must be higher than the one
        // before.
        EXPECT_GT(height, previousHeight);
        previousHeight = height;
        EXPECT_LT(height, 1100);
        Text& text = dialog.Window().Message();
        EXPECT_GE(text.Layout().em, Theme::kSmallestTextSize);
        // Comparing pointers suffices, as endless is not changed after the loop took its text.
        // Only that message may be cut.
        EXPECT_EQ(text.Layout().cut, message == endless.c_str());
        const float lastLine = text.GetNode().ToWorld({text.Layout().glyphs.back().quad.min, 0}).y;
        const Node& button = *dialog.GetNode().Find("LeftButton");
        // In world coordinates, the lower edge of the last glyph must stay above the upper edge of
        // the button.
        EXPECT_GT(lastLine, button.ToWorld({button.LocalRect().max, 0}).y);
        dialog.CloseDialog();
    }
}

}  // namespace
}  // namespace orvale
