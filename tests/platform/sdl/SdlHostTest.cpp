// imagora on the sdl backend, on a private X server, beside the same run headless.
#include "ImagoraFolder.hpp"
#include "XvfbDisplay.hpp"
#include "graphics/ImageFile.hpp"

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Runs imagora against the private X display while ImagoraFolder keeps its images, scripts and
// output files.
class SdlHost : public XvfbTest, protected ImagoraFolder {
protected:
    void SetUp() override {
        XvfbTest::SetUp();
        // When the display fixture skipped or failed, no folder is made; RemoveFolder then finds
        // dir_ empty and does nothing.
        if (IsSkipped() || HasFatalFailure())
            return;
        MakeFolder("sdl-host");
    }
    // Any failure keeps the folder so its shots and .out/.err files can be inspected.
    void TearDown() override { RemoveFolder(HasFailure()); }

    // Loads a picture, retrying while it is still being written.
    bool Await(const fs::path& path, TBitmap& picture) {
        std::string error;
        // The image load fails while the child is still writing the file, so it is retried until
        // the 15000 limit; its error text is dropped.
        return xvfb::WaitFor([&] { return LoadImageFile(path.string(), picture, error); }, 15000);
    }
};

TEST_F(SdlHost, TheEditorOpensInARealWindowShowingWhatHeadlessShows) {
    std::string images = Samples();
    fs::path headlessShot = dir_ / "headless.png", sdlShot = dir_ / "sdl.png";
    std::string headless = File("headless.txt", "wait 300\nshot " + headlessShot.string() + "\n");
    // On sdl the script runs in real time; the window stays up a while after the shot.
    std::string sdl = File("sdl.txt", "wait 300\nshot " + sdlShot.string() + "\nwait 3000\n");
    // The headless run finishes before system returns and yields the reference shot and output.
    ASSERT_EQ(std::system(Imagora("--headless --script " + headless + " " + images, "h").c_str()),
              0)
        << Err("h");

    // The sdl run goes in the background on the private display so its window can be found and
    // captured while it is still up.
    xvfb::Child run(display_->Name(), Imagora("--script " + sdl + " " + images, "s"));
    std::optional<xvfb::WindowInfo> window;
    // The script's final wait 3000 is what keeps this window open long enough to be found and
    // captured.
    ASSERT_TRUE(xvfb::WaitFor(
        [&] { return (window = display_->FindWindow("Tweenkit 1.2")).has_value(); }, 15000))
        << "no window titled \"Tweenkit 1.2\"\n"
        << Err("s");
    TBitmap expected, shot, screen;
    ASSERT_TRUE(Await(headlessShot, expected));
    ASSERT_TRUE(Await(sdlShot, shot)) << Err("s");
    std::string error;
    ASSERT_TRUE(display_->Capture(window->id, screen, error)) << error;
    // Waiting for exit only after the capture, since the window closes when the run ends.
    EXPECT_EQ(run.Wait(20000), 0) << Err("s");

    EXPECT_EQ(Out("s"), Out("h"));
    EXPECT_EQ(Err("s"), "");
    EXPECT_EQ(xvfb::FirstDifference(expected, shot), "") << "the shot taken through the backend";
    EXPECT_EQ(xvfb::FirstDifference(expected, screen), "") << "the window on the screen";
    // The client area has the form's size and sits centred on the 1280 x 1024 screen.
    EXPECT_EQ(window->width, expected.Width());
    EXPECT_EQ(window->height, expected.Height());
    // The window's centre must lie within 8 horizontally and 16 vertically of 640, 512, half of
    // 1280 by 1024.
    EXPECT_NEAR(window->x + window->width / 2, 640, 8);
    EXPECT_NEAR(window->y + window->height / 2, 512, 16);
}

TEST_F(SdlHost, AScriptedMorphSavesTheSameFramesAsHeadless) {
    const std::string images = Samples();
    const std::string script = std::string(DEMO_SCRIPT_PATH);
    const fs::path headlessOut = dir_ / "headless-out", sdlOut = dir_ / "sdl-out";
    // With --save both runs write their frames and sequence.txt into their own folders.
    ASSERT_EQ(std::system(Imagora("--headless --script " + script + " --save " +
                                      headlessOut.string() + " " + images,
                                  "h")
                              .c_str()),
              0)
        << Err("h");
    xvfb::Child run(
        display_->Name(),
        Imagora("--script " + script + " --save " + sdlOut.string() + " " + images, "s"));
    ASSERT_EQ(run.Wait(60000), 0) << Err("s");
    EXPECT_EQ(Out("s"), Out("h"));
    ASSERT_TRUE(fs::exists(headlessOut / "sequence.txt"));
    EXPECT_EQ(Slurp(sdlOut / "sequence.txt"), Slurp(headlessOut / "sequence.txt"));
    int frames = 0;
    // Every file of the headless folder must have a byte-equal twin under the same name in the sdl
    // folder.
    for (const auto& entry : fs::directory_iterator(headlessOut)) {
        const fs::path name = entry.path().filename();
        EXPECT_EQ(Slurp(sdlOut / name), Slurp(entry.path())) << name;
        ++frames;
    }
    // 25 files: 24 frames plus sequence.txt.
    EXPECT_EQ(frames, 25); // the demo's 24 frames and the listing
}

TEST_F(SdlHost, ARefusalsMessageBoxShowsAnswersItselfAndTheRunEndsAsHeadless) {
    // A script with no images makes imagora refuse with a message box; on sdl the test expects
    // that box to close on its own.
    std::string script = File("run.txt", "wait 100\n");
    ASSERT_EQ(std::system(Imagora("--headless --script " + script, "h").c_str()), 0);
    xvfb::Child run(display_->Name(), Imagora("--script " + script, "s"));
    std::optional<xvfb::WindowInfo> box;
    ASSERT_TRUE(
        xvfb::WaitFor([&] { return (box = display_->FindWindow("Tweenkit")).has_value(); }, 15000))
        << "no message box\n"
        << Err("s");
    TBitmap picture;
    std::string error;
    ASSERT_TRUE(display_->Capture(box->id, picture, error)) << error;
    EXPECT_EQ(run.Wait(20000), 0) << Err("s");

    EXPECT_EQ(Out("s"), "Tweenkit 1.2\nmessage: No image loaded/created, execution aborted!\n"
                        "result: -1\n");
    EXPECT_EQ(Out("s"), Out("h"));
    // A face-coloured box wide enough for its line, with text and a button drawn on it.
    TColor face = ColorToRGB(clBtnFace);
    // The box has the face colour at (1,1), is more than 250 wide, and has more than 200 pixels of
    // another colour for its text and button.
    EXPECT_EQ(picture.Pixel(1, 1), face);
    EXPECT_GT(picture.Width(), 250);
    int inked = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            inked += picture.Pixel(x, y) != face;
    EXPECT_GT(inked, 200);
}

TEST_F(SdlHost, WithoutAUsableDisplayTheHostRunsHeadless) {
    struct Case {
        std::string environment;
        std::string err;
    } cases[] = {
        {"env -u DISPLAY -u WAYLAND_DISPLAY", ""},
        {"env -u WAYLAND_DISPLAY DISPLAY=:9999",
         "imagora: cannot open the display; windows stay in memory (--headless)\n"},
    };
    for (const Case& c : cases) {
        // No script: only the headless backend answers the message box by itself.
        xvfb::Child run(display_->Name(), c.environment + " " + Imagora("", "r"));
        EXPECT_EQ(run.Wait(20000), 0) << c.environment;
        EXPECT_EQ(Out("r"), "Tweenkit 1.2\nmessage: No image loaded/created, execution aborted!\n"
                            "result: -1\n")
            << c.environment;
        EXPECT_EQ(Err("r"), c.err) << c.environment;
    }
}

} // namespace
