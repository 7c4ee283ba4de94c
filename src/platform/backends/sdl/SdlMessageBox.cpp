/*
 * Shows a message box picture in an SDL window of its own and runs a nested event loop until the
 * user answers it, or, when answerAfterMs is given, until that many milliseconds pass. Window
 * events for other windows go to redrawOthers so they keep painting, and other input for them is
 * dropped. With a time limit the box takes no answer from the user and ends only when the time
 * runs out.
 */
#include "SdlMessageBox.hpp"

#include "../../controls/MessageBoxPicture.hpp"
#include "SdlPicture.hpp"

#include <SDL.h>

namespace {

// Centred over the owner, else on the screen.
void PlaceOver(SDL_Window* box, SDL_Window* owner, int width, int height) {
    if (!owner) {
        SDL_SetWindowPosition(box, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        return;
    }
    int x, y, w, h;
    SDL_GetWindowPosition(owner, &x, &y);
    SDL_GetWindowSize(owner, &w, &h);
    // Example: owner at (100, 100) sized 400x300 and a box of 200x100 put the box at (200, 200).
    SDL_SetWindowPosition(box, x + (w - width) / 2, y + (h - height) / 2);
}

bool IsAnswerKey(SDL_Keycode key) {
    return key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_SPACE || key == SDLK_ESCAPE;
}

} // namespace

void RunMessageBox(const std::string& text, const std::string& caption, SDL_Window* owner,
                   std::optional<int> answerAfterMs,
                   const std::function<void(const SDL_Event&)>& redrawOthers) {
    TMessageBoxPicture box(text);
    const TBitmap& picture = box.Picture();
    SDL_Window* window =
        SDL_CreateWindow(caption.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         picture.Width(), picture.Height(), SDL_WINDOW_HIDDEN);
    if (!window)
        return; // no window to show it in: answered, as the caller cannot wait for it
    uint32_t boxId = SDL_GetWindowID(window);
    PlaceOver(window, owner, picture.Width(), picture.Height());
    if (owner)
        SDL_SetWindowModalFor(window, owner);
    SDL_ShowWindow(window);
    SDL_RaiseWindow(window);
    TRect all{0, 0, picture.Width(), picture.Height()};
    PresentPicture(window, picture, all);

    uint64_t end = answerAfterMs ? SDL_GetTicks64() + *answerAfterMs : 0;
    bool pressed = false, answered = false;
    while (!answered) {
        SDL_Event e;
        if (answerAfterMs) {
            // Signed, so a deadline already passed gives a negative value instead of wrapping: end
            // 5000 at tick 5010 gives -10 and the loop ends.
            int64_t left = static_cast<int64_t>(end) - static_cast<int64_t>(SDL_GetTicks64());
            if (left <= 0)
                break;
            // A timeout with no event goes back to the top, where the time left is worked out
            // again and reaches zero.
            if (!SDL_WaitEventTimeout(&e, static_cast<int>(left)))
                continue;
        } else if (!SDL_WaitEvent(&e)) {
            break;
        }
        bool forBox = false;
        switch (e.type) {
        case SDL_WINDOWEVENT:
            if (e.window.windowID != boxId) {
                redrawOthers(e);
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    SDL_RaiseWindow(window); // a click on the owner brings the box back on top
            } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                // Closing the box counts as an answer only when there is no time limit.
                answered = !answerAfterMs;
            } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                       e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                       e.window.event == SDL_WINDOWEVENT_RESTORED) {
                PresentPicture(window, picture, all); // the surface may be a new one
            }
            break;
        case SDL_KEYDOWN:
            answered = !answerAfterMs && e.key.windowID == boxId && IsAnswerKey(e.key.keysym.sym);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            forBox = e.button.windowID == boxId && e.button.button == SDL_BUTTON_LEFT;
            if (!forBox || answerAfterMs)
                break;
            bool onButton = box.Button().Contains({e.button.x, e.button.y});
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Works like a push button: pressed holds a left press that began on the button, and
            // only a release on the button after it answers. No motion events are handled, so
            // pressed changes only on a press or release; e.g. down on the button sets it, and up
            // off the button clears it without answering.
            answered = !down && pressed && onButton;
            if (pressed != (down && onButton)) {
                pressed = down && onButton;
                box.Draw(pressed);
                // Only the button's rectangle is presented, since nothing else changes.
                PresentPicture(window, picture, box.Button());
            }
            break;
        }
        default:
            break; // input for the windows below is dropped: the box is modal
        }
    }
    // Reached on every way out of the loop: answer, timeout or a failed wait.
    SDL_DestroyWindow(window);
}
