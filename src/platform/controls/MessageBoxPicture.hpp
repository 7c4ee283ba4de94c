// The picture of a message box: its text and a default OK button drawn by the
// theme, on the button face. A backend shows it in a window of its own.
#pragma once

#include "graphics/Bitmap.hpp"

#include <string>
#include <vector>

class TMessageBoxPicture {
public:
    explicit TMessageBoxPicture(const std::string& text);
    const TBitmap& Picture() const { return picture_; }
    // Where the OK button lies in the picture.
    const TRect& Button() const { return button_; }
    // Draws the box with its button up or pressed.
    void Draw(bool pressed);

private:
    std::vector<std::string> lines_;
    int lineHeight_ = 0;
    TRect button_;
    TBitmap picture_;
};
