// A window given another size than it asks for from outside (`xdotool windowsize`,
// as a window manager or a person does), or refused one by the window manager (a
// dialog under openbox): the form takes the size its window has, the screen shows
// what its picture holds at that size, it keeps answering, and the session ends as
// usual.
#include "DesktopSession.hpp"

namespace desktop {
namespace {

using DesktopResize = DesktopTest;

TEST_P(DesktopResize, WindowsTakeTheSizeTheyAreGivenAndStayWhole) {
    // The script runs in real time; its shots are the pictures each window holds.
    const std::string script =
        File("run.txt", "wait 2500\nclick WarpMeshG_btn\nclick MorphPreview_btn\nwait 2500\n"
                        "shot " +
                            (dir_ / "player.png").string() +
                            " frmMorphPlayer\n"
                            "shot " +
                            (dir_ / "editor.png").string() +
                            " frmTweenkit\n"
                            "wait 8000\n");
    StartImagora("--script " + script + " " + Samples());
    std::string editor = AwaitWindow("Tweenkit 1.2");
    ASSERT_FALSE(editor.empty()) << Err("s");
    Xdo("windowsize --sync " + editor + " 540 280");
    std::string player = AwaitWindow("Morph Preview");
    ASSERT_FALSE(player.empty()) << Err("s");
    // Not --sync: openbox refuses a dialog another size, and the player keeps its own.
    Xdo("windowsize " + player + " 260 210");

    TBitmap editorShot, playerShot;
    std::string error;
    ASSERT_TRUE(xvfb::WaitFor(
        [&] {
            return LoadImageFile((dir_ / "editor.png").string(), editorShot, error) &&
                   LoadImageFile((dir_ / "player.png").string(), playerShot, error);
        },
        kPatienceMs))
        << Err("s");
    EXPECT_EQ(Size(editor), std::make_pair(540, 280));
    EXPECT_EQ(std::make_pair(editorShot.Width(), editorShot.Height()), Size(editor));
    EXPECT_EQ(std::make_pair(playerShot.Width(), playerShot.Height()), Size(player));
    EXPECT_EQ(AwaitPicture(player, playerShot), "") << "the player at the size it was given";
    EXPECT_EQ(AwaitPicture(editor, editorShot, {Over(player, editor)}), "")
        << "the editor at the size it was given";
    EXPECT_EQ(app_->Wait(30000), 0) << Err("s");
    EXPECT_EQ(Err("s"), "");
}

INSTANTIATE_TEST_SUITE_P(Desktop, DesktopResize, ::testing::Bool(), Name);

} // namespace
} // namespace desktop
