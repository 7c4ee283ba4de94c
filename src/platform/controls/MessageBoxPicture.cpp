/*
 * Lays out and paints a message box into its own bitmap: text lines from the top-left margin, then
 * an OK button centred below them. The constructor measures the text on a 1x1 probe bitmap, sizes
 * button_ and picture_, and draws once; Draw repaints the whole picture with the button up or
 * pressed.
 */
#include "controls/MessageBoxPicture.hpp"

#include "controls/Theme.hpp"

#include <algorithm>
#include <sstream>

namespace {

constexpr int kMargin = 16;
constexpr int kButtonWidth = 75;
constexpr int kButtonHeight = 23;

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    // Empty text still gives one line of height.
    if (lines.empty())
        lines.push_back("");
    return lines;
}

} // namespace

TMessageBoxPicture::TMessageBoxPicture(const std::string& text) : lines_(Lines(text)) {
    TBitmap probe(1, 1);
    TCanvas& c = probe.Canvas();
    lineHeight_ = c.TextHeight("Ag");
    int textWidth = 0;
    for (const std::string& line : lines_)
        textWidth = std::max(textWidth, c.TextWidth(line));
    // Example: a widest line of 100 gives 132, the button needs 107, and the floor of 180 wins.
    int width = std::max({textWidth + 2 * kMargin, kButtonWidth + 2 * kMargin, 180});
    int textBottom = kMargin + lineHeight_ * static_cast<int>(lines_.size());
    // Example: two lines of height 15 give textBottom 46, a button at (52, 62) to (127, 85), and a
    // picture 97 high.
    button_ = Bounds((width - kButtonWidth) / 2, textBottom + kMargin, kButtonWidth, kButtonHeight);
    picture_.SetSize(width, button_.Bottom + 12);
    Draw(false);
}

void TMessageBoxPicture::Draw(bool pressed) {
    TCanvas& c = picture_.Canvas();
    c.Brush.Color = clBtnFace;
    c.Brush.Style = bsSolid;
    c.FillRect({0, 0, picture_.Width(), picture_.Height()});
    c.Brush.Style = bsClear;
    c.Font.Color = clWindowText;
    for (size_t i = 0; i < lines_.size(); ++i)
        c.TextOut(kMargin, kMargin + lineHeight_ * static_cast<int>(i), lines_[i]);
    // The default button, drawn by the one theme like every other button.
    theme::TPressState state;
    state.pressed = pressed;
    state.focused = true;
    theme::DrawButtonFace(c, button_, state, theme::TButtonFrame::Always, clBtnFace);
    c.Font.Color = clBtnText;
    theme::DrawButtonContent(c, button_, nullptr, "OK", c.Font, state, 0);
}
