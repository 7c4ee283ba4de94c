// Which cursor an X server shows at the pointer now, as the XFixes extension
// reads it back: xwd captures windows without the cursor.
#pragma once

#include <string>

namespace desktop {

struct ShownCursor {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::string name; // the theme's name, where the cursor has one ("left_ptr")
    bool operator==(const ShownCursor&) const = default;
};

// The cursor shown on display (":N"); a cursor of size 0 when it cannot be read.
ShownCursor ReadShownCursor(const std::string& display);

std::string Describe(const ShownCursor& cursor);

} // namespace desktop
