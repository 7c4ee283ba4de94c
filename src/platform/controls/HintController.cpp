/*
 * Drives a tool tip from the application's input notifications: a hover change starts a one-shot
 * wait on timer_, the first tick creates a THintWindow under the pointer and arms the timer again
 * for the hide pause, and the next tick removes it. waitingToShow_ tells Tick whether it is the
 * show tick or the hide tick. Presses and vanishing controls cancel through Hide, which deletes
 * the window.
 */
#include "controls/HintController.hpp"

#include "Application.hpp"
#include "Form.hpp"
#include "controls/HintWindow.hpp"

THintController::THintController(TComponent* owner) : TComponent(owner), timer_(nullptr) {
    timer_.SetEnabled(false);
    timer_.OnTimer = [this](TObject*) { Tick(); };
    Application->AddInputListener(this);
}

THintController::~THintController() {
    Application->RemoveInputListener(this);
    timer_.OnTimer = nullptr;
    delete window_;
}

std::string THintController::Text() const {
    return window_ && window_->Visible() ? window_->Caption() : std::string();
}

TControl* THintController::HintSource(TControl* control) {
    // The first control up the chain with a hint decides; if it does not show hints, its parents
    // are not asked and the result is null.
    for (TControl* c = control; c; c = c->Parent())
        if (!c->Hint().empty())
            return c->ShowsHint() && !GetShortHint(c->Hint()).empty() ? c : nullptr;
    return nullptr;
}

void THintController::HoverChanged(TControl* control) {
    bool wasShowing = window_ != nullptr;
    Hide();
    hovered_ = control;
    if (!HintSource(control)) {
        timer_.SetEnabled(false);
        return;
    }
    waitingToShow_ = true;
    // A tip already up means the pointer moved between tipped controls, so the next shows after
    // the short pause (50 ms by default instead of 500).
    timer_.SetInterval(wasShowing ? HintShortPause : HintPause);
    timer_.SetEnabled(true);
}

void THintController::Cancel() {
    Hide();
    timer_.SetEnabled(false);
}

void THintController::InputPressed() {
    Cancel();
}

void THintController::ControlGone(TControl* control) {
    for (TControl* c = window_; c; c = c->Parent())
        if (c == control) {
            // The tip's form (or the tip itself) is going; the form deletes its children.
            window_ = nullptr;
            break;
        }
    for (TControl* c = hovered_; c; c = c->Parent())
        if (c == control) {
            Cancel();
            hovered_ = nullptr;
            break;
        }
}

void THintController::Hide() {
    waitingToShow_ = false;
    THintWindow* window = window_;
    // Cleared before the delete so that code reached during the deletion finds no tip and cannot
    // delete it again.
    window_ = nullptr;
    delete window;
}

void THintController::Tick() {
    timer_.SetEnabled(false);
    if (!waitingToShow_) {
        Hide();
        return;
    }
    TControl* source = HintSource(hovered_);
    TForm* form = hovered_ ? hovered_->Form() : nullptr;
    if (!source || !form || !hovered_->Showing())
        return;
    waitingToShow_ = false;
    window_ = new THintWindow(nullptr);
    TPoint pointer = Application->PointerPos();
    window_->ActivateHint(form, {pointer.x, pointer.y + 20}, GetShortHint(source->Hint()));
    timer_.SetInterval(HintHidePause);
    timer_.SetEnabled(true);
}
