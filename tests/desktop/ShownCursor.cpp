/*
 * Reads the cursor the X server shows now by opening its own connection, asking XFixes for the
 * cursor image and copying its size, hot spot and name before freeing the image and closing.
 * Describe puts one on a single line for failure messages.
 */
#include "ShownCursor.hpp"

#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

namespace desktop {

ShownCursor ReadShownCursor(const std::string& display) {
    ShownCursor shown;
    ::Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return shown;
    if (XFixesCursorImage* image = XFixesGetCursorImage(connection)) {
        // A cursor with no theme name gets an empty name here, so two unnamed cursors of the same
        // size and hot spot compare equal.
        shown = {image->width, image->height, image->xhot, image->yhot,
                 image->name ? image->name : ""};
        XFree(image);
    }
    XCloseDisplay(connection);
    return shown;
}

std::string Describe(const ShownCursor& cursor) {
    return std::to_string(cursor.width) + "x" + std::to_string(cursor.height) + " hot " +
           std::to_string(cursor.hotX) + "," + std::to_string(cursor.hotY) + " '" + cursor.name +
           "'";
}

} // namespace desktop
