// Tool tips: the short hint shows after a rest of the pointer and goes on the next move or press.
#include "ControlsFixture.hpp"
#include "controls/HintController.hpp"
#include "controls/HintWindow.hpp"
#include "controls/SpeedButton.hpp"
#include "controls/Theme.hpp"

namespace {

// Fixture with hints switched on for the form and two speed buttons side by side; only button gets
// a hint, so other is a place where the pointer can rest without one, and the trailing '|' leaves
// the long part of button's hint empty.
class HintTest : public ControlsTest {
protected:
    HintTest() : button(&form), other(&form) {
        form.SetShowHint(true);
        button.SetParent(&form);
        button.SetBounds(10, 10, 84, 25);
        button.SetHint("Preview morphing|");
        other.SetParent(&form);
        other.SetBounds(150, 10, 84, 25);
    }
    // Reads the controller's current text; the tests treat an empty string as no tip showing.
    std::string Tip() { return hints.Text(); }
    THintController hints{nullptr};
    TSpeedButton button, other;
};

TEST_F(HintTest, TheShortHintShowsAfterAPauseOverTheControl) {
    std::string early, shown;
    TColor tipFace = 0;
    // The tip must still be empty after 400 and present after 600, which puts the show pause
    // somewhere between the two.
    Run({[&] {
             Mouse(InputKind::MouseMove, button, 20, 12);
             Wait(400);
         },
         [&] {
             early = Tip();
             Wait(200);
         },
         [&] {
             shown = Tip();
             THintWindow* tip = hints.Window();
             // Samples a pixel just inside the tip's lower-left corner to check that its face is
             // painted in the hint background colour; with no window this stays 0.
             tipFace = tip ? PixelAt(*tip, 2, tip->Height() - 2) : 0;
         }});
    EXPECT_EQ(early, "");
    EXPECT_EQ(shown, "Preview morphing");
    EXPECT_EQ(tipFace, Rgb(clInfoBk));
}

TEST_F(HintTest, TheTipGoesOnAPressAMoveAwayOrAfterTheHidePause) {
    struct Case {
        const char* what;
        std::function<void()> act;
        int wait;
    };
    // Press and move away act at once (wait 0), while the hide pause does nothing and waits 2600
    // so the tip must go by itself.
    const Case cases[] = {
        {"press", [this] { Mouse(InputKind::MouseDown, button, 20, 12, ssLeft); }, 0},
        {"move away", [this] { Mouse(InputKind::MouseMove, other, 5, 5); }, 0},
        {"hide pause", [] {}, 2600},
    };
    for (const Case& c : cases) {
        // after starts as "unset" so that a last step that never ran cannot pass as an empty tip.
        std::string before, after = "unset";
        Run({[&] {
                 Mouse(InputKind::MouseMove, button, 20, 12);
                 Wait(600);
             },
             [&] {
                 before = Tip();
                 c.act();
                 Wait(c.wait);
             },
             [&] { after = Tip(); }});
        EXPECT_EQ(before, "Preview morphing") << c.what;
        EXPECT_EQ(after, "") << c.what;
        EXPECT_EQ(hints.Window(), nullptr) << c.what;
    }
}

TEST_F(HintTest, WhichTextShows) {
    struct Case {
        const char* hint;
        bool showHint;
        const char* tip;
    };
    // A hint without '|' shows whole, only the part before '|' shows, the button's own ShowHint
    // false suppresses the tip even though the form's is on, and an empty short part shows
    // nothing.
    const Case cases[] = {{"Toggle addition /movement", true, "Toggle addition /movement"},
                          {"Zoom in|long text", true, "Zoom in"},
                          {"Zoom in|", false, ""},
                          {"|only long", true, ""}};
    for (const Case& c : cases) {
        button.SetHint(c.hint);
        button.SetShowHint(c.showHint);
        std::string tip = "unset";
        Run({[&] {
                 // Leaving for other first makes each case a fresh arrival over button, so the
                 // previous case's tip does not carry over.
                 Mouse(InputKind::MouseMove, other, 5, 5);
                 Mouse(InputKind::MouseMove, button, 20, 12);
                 Wait(600);
             },
             [&] { tip = Tip(); }});
        EXPECT_EQ(tip, c.tip) << c.hint;
    }
}

// The dialog lives only inside this block; once it is destroyed at the closing brace the
// controller must hold no tip window.
TEST_F(HintTest, ClosingTheFormTakesTheTipWithIt) {
    {
        TForm dialog(nullptr);
        dialog.SetShowHint(true);
        TSpeedButton b(&dialog);
        b.SetParent(&dialog);
        b.SetBounds(0, 0, 50, 20);
        b.SetHint("tip");
        // The steps run inside the modal loop started below, with the move posted straight to the
        // dialog's window id.
        Script({[&] {
                    InputEvent e;
                    e.kind = InputKind::MouseMove;
                    e.window = dialog.WindowId();
                    e.x = 5;
                    e.y = 5;
                    app_->PostInput(e);
                    Wait(600);
                },
                [&] { EXPECT_EQ(Tip(), "tip"); }});
        dialog.ShowModal();
    }
    EXPECT_EQ(hints.Window(), nullptr);
}

} // namespace
