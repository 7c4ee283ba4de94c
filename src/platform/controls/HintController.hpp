// THintController: shows the hovered control's short hint as a tool tip after the pointer has
// rested on it for HintPause, and takes it away after HintHidePause, when the pointer moves to
// another control, or at a press of a button or key. It follows the application's input as a
// listener; whoever sets up the desktop makes one (usually owned by the application).
#pragma once

#include "Application.hpp"
#include "Component.hpp"
#include "Timer.hpp"

#include <memory>
#include <string>

class TControl;
class THintWindow;

class THintController : public TComponent, private TInputListener {
public:
    explicit THintController(TComponent* owner);
    ~THintController() override;

    // Milliseconds of rest before the tip shows [500], before it hides again [2500], and before
    // the next control's tip shows while one is up [50].
    int HintPause = 500;
    int HintHidePause = 2500;
    int HintShortPause = 50;

    // The tip on screen, or null.
    THintWindow* Window() const { return window_; }
    // The text of the tip on screen, empty when none shows.
    std::string Text() const;

private:
    void HoverChanged(TControl* control) override;
    // A button or key was pressed: the tip goes and waits for the next hover.
    void InputPressed() override;
    void ControlGone(TControl* control) override;
    void Cancel();
    void Tick();
    void Hide();
    // The control whose hint applies at control: itself or the nearest parent with a hint.
    static TControl* HintSource(TControl* control);

    TTimer timer_;
    TControl* hovered_ = nullptr;
    THintWindow* window_ = nullptr;
    bool waitingToShow_ = false;
};
