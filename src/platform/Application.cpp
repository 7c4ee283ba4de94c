/*
 * Runs a single-threaded message loop over the registered forms: each HandleMessage call does one
 * unit of work, in this order: a queued call, a repaint of the dirty visible forms, a script step,
 * or a wait on the backend for an event or the next timer deadline. forms_ is kept bottom to top,
 * and modal_ stacks the modal forms; AcceptsInput lets only the innermost modal form and the forms
 * above it take input. Due timers become queued ticks, which liveTicks_ guards so that a cancelled
 * timer does not tick. Mouse input goes through capture_ and hover_, which ForgetControl clears
 * when a control goes away.
 */
#include "Application.hpp"

#include "Control.hpp"
#include "Dialogs.hpp"
#include "Form.hpp"
#include "Screen.hpp"
#include "Timer.hpp"
#include "Utf8.hpp"

#include <algorithm>
#include <iostream>
#include <stdexcept>

// Set by the constructor and cleared by the destructor, so at most one application exists at a
// time.
TApplication* Application = nullptr;

// Throws before registering when another application already exists, so the global pointer is
// never overwritten.
TApplication::TApplication(std::unique_ptr<Backend> backend)
    : TComponent(nullptr), backend_(std::move(backend)) {
    if (Application)
        throw std::logic_error("only one application object per process");
    Application = this;
}

TApplication::~TApplication() {
    MarkDestroying();
    // Forms owned by the application go first, while the backend still exists.
    DestroyComponents();
    Application = nullptr;
}

// BringFormToTop appends, so the last entry is the topmost. Scanning from the back returns the
// topmost visible form, or nullptr when none is visible.
TForm* TApplication::TopForm() const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if ((*it)->Visible())
            return *it;
    return nullptr;
}

// When several visible forms share a name, the topmost one wins. Hidden forms never match.
TForm* TApplication::FindForm(const std::string& name) const {
    for (auto it = forms_.rbegin(); it != forms_.rend(); ++it)
        if ((*it)->Name() == name && (*it)->Visible())
            return *it;
    return nullptr;
}

void TApplication::AddForm(TForm* form) {
    forms_.push_back(form);
}

// Also drops the form from the modal stack, so AcceptsInput never looks for a modal form that has
// gone from forms_.
void TApplication::RemoveForm(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
}

// Remove, then append: a form that was not registered yet is added on top.
void TApplication::BringFormToTop(TForm* form) {
    forms_.erase(std::remove(forms_.begin(), forms_.end(), form), forms_.end());
    forms_.push_back(form);
}

void TApplication::EnterModal(TForm* form) {
    if (ModalDepth() >= kMaxModalDepth)
        throw std::runtime_error("modal windows nested too deeply");
    // Releases any mouse capture so that a drag begun below the new modal form stops there. When
    // there is no capture, ForgetControl does nothing.
    ForgetControl(capture_);
    modal_.push_back(form);
}

void TApplication::LeaveModal(TForm* form) {
    modal_.erase(std::remove(modal_.begin(), modal_.end(), form), modal_.end());
    UpdateCursor();
}

bool TApplication::AcceptsInput(TForm* form) const {
    if (!form->Visible() || !form->Enabled())
        return false;
    if (modal_.empty())
        return true;
    // The innermost modal form, and windows shown above it, take input.
    auto modalPos = std::find(forms_.begin(), forms_.end(), modal_.back());
    // Example: with forms_ = [main, dialog, tip] and dialog modal, main (index 0 < 1) is refused
    // and tip (index 2) is accepted.
    auto formPos = std::find(forms_.begin(), forms_.end(), form);
    return formPos >= modalPos;
}

void TApplication::Post(std::function<void()> call) {
    queue_.push_back(std::move(call));
}

void TApplication::PostInput(const InputEvent& event) {
    // The event is copied into the call, which runs later through HandleMessage and so gets its
    // failures reported.
    queue_.push_back([this, event] { Dispatch(event); });
}

void TApplication::ScheduleTimer(TTimer* timer, int64_t deadline) {
    // A timer holds one deadline; scheduling it again replaces the earlier one.
    timers_[timer] = deadline;
}

void TApplication::CancelTimer(TTimer* timer) {
    // Also erasing the live mark makes a tick that is already queued for this timer do nothing.
    timers_.erase(timer);
    liveTicks_.erase(timer);
}

// The earliest of the script's wait and all timer deadlines; empty when there is neither.
std::optional<int64_t> TApplication::NextDeadline() const {
    std::optional<int64_t> next = scriptWait_;
    for (const auto& [timer, deadline] : timers_)
        if (!next || deadline < *next)
            next = deadline;
    return next;
}

void TApplication::FireDueTimers() {
    int64_t now = backend_->NowMs();
    // Once the script's wait has passed, HandleMessage steps the script again.
    if (scriptWait_ && *scriptWait_ <= now)
        scriptWait_.reset();
    // Due timers in deadline order, each as its own event.
    std::vector<std::pair<int64_t, TTimer*>> due;
    for (const auto& [timer, deadline] : timers_)
        if (deadline <= now)
            due.emplace_back(deadline, timer);
    // Example: A due at 120 and B at 100, with now = 130, queue B then A. stable_sort keeps the
    // map's order for equal deadlines.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [deadline, timer] : due) {
        // Erased here, so a timer fires once per scheduling until it is scheduled again.
        timers_.erase(timer);
        queue_.push_back([this, timer = timer] {
            // The timer may have gone or been rescheduled meanwhile: only live ones tick.
            if (TimerAlive(timer))
                timer->Tick();
        });
        liveTicks_.insert(timer);
    }
}

bool TApplication::TimerAlive(TTimer* timer) {
    // Consumes the mark, so each queued tick runs at most once and only if nothing cancelled it
    // meanwhile.
    return liveTicks_.erase(timer) > 0;
}

namespace {

// Runs one event's work; a failure that its handler let through is reported in a
// message box and the loop goes on, as a desktop application's loop does.
void RunReporting(const std::function<void()>& work) {
    try {
        work();
    } catch (const std::bad_alloc&) {
        ShowMessage("Not enough memory for this operation.");
    } catch (const std::length_error&) {
        ShowMessage("Not enough memory for this operation.");
    } catch (const std::exception& error) {
        ShowMessage(error.what());
    }
}

} // namespace

// Returns after each unit, so the caller's loop rechecks from the top: queued calls always run
// before painting, and painting runs before the script and the wait.
void TApplication::HandleMessage() {
    if (!queue_.empty()) {
        auto call = std::move(queue_.front());
        queue_.pop_front();
        RunReporting(call);
        return;
    }
    bool painted = false;
    // Iterates over a copy, so painting may add or remove forms safely.
    for (TForm* form : std::vector<TForm*>(forms_))
        if (form->Visible() && form->Dirty()) {
            form->PaintDirty();
            painted = true;
        }
    if (painted)
        return;
    if (script_ && !scriptDone_ && !scriptWait_) {
        // Step returning false ends the script for good.
        scriptDone_ = !script_->Step();
        return;
    }
    InputEvent event;
    switch (backend_->WaitEvent(NextDeadline(), event)) {
    case WaitResult::Event:
        RunReporting([&] { Dispatch(event); });
        return;
    case WaitResult::Timeout:
        FireDueTimers();
        return;
    case WaitResult::NoInput:
        // The backend has no input left; closing the top form moves the loop on, or throws when
        // nothing is open.
        CloseTopForm();
        return;
    }
}

void TApplication::ProcessMessages() {
    // Also runs calls that queued calls post, until the queue is empty; it never waits, steps the
    // script or fires timers.
    while (!queue_.empty()) {
        auto call = std::move(queue_.front());
        queue_.pop_front();
        RunReporting(call);
    }
    for (TForm* form : std::vector<TForm*>(forms_))
        if (form->Visible() && form->Dirty())
            form->PaintDirty();
}

void TApplication::CloseTopForm() {
    // Input has run out: close the windows from the top, as a user would.
    TForm* top = TopForm();
    if (!top)
        throw std::logic_error("message loop has nothing to wait for: no input, timer or window");
    top->Close();
    // If the form is still shown with no modal result after Close, it is forced to close: a modal
    // form gets mrCancel, any other form is hidden.
    if (top->Visible() && top->ModalResult() == mrNone) {
        // The form refused to close; with no input left it must go anyway.
        if (top->Modal())
            top->SetModalResult(mrCancel);
        else
            top->Hide();
    }
}

void TApplication::SetScript(std::unique_ptr<TInputScript> script) {
    script_ = std::move(script);
    // With no script, scriptDone_ is true and HandleMessage never steps one.
    scriptDone_ = !script_;
    backend_->SetScripted(script_ != nullptr);
}

void TApplication::Fail(const std::string& message, int exitCode) {
    // Keeps only the first failure's message and exit code; any failure stops the script and its
    // wait.
    if (exitCode_ == 0) {
        std::cerr << message << '\n';
        exitCode_ = exitCode;
    }
    scriptDone_ = true;
    scriptWait_.reset();
}

void TApplication::Dispatch(const InputEvent& event) {
    TForm* form = nullptr;
    // When window ids repeat, the last, topmost form wins. Events for unknown windows are dropped.
    for (TForm* f : forms_)
        if (f->WindowId() == event.window)
            form = f;
    if (!form)
        return;
    // The window manager's news holds for every shown window, modal loop or not.
    if (event.kind == InputKind::Resize && form->Visible()) {
        form->SetClientSize(event.width, event.height);
        return;
    }
    if (event.kind == InputKind::Expose && form->Visible()) {
        form->InvalidateRect(form->ClientRect());
        return;
    }
    if (!AcceptsInput(form)) {
        // A press or a key on a window below a modal one brings the modal one back up.
        bool person = event.kind == InputKind::MouseDown || event.kind == InputKind::KeyDown;
        // Raises the modal window only when the modal form has a nonnegative window id.
        if (person && !modal_.empty() && modal_.back()->WindowId() >= 0)
            backend_->RaiseWindow(modal_.back()->WindowId());
        return;
    }
    switch (event.kind) {
    case InputKind::MouseDown:
    case InputKind::MouseUp:
    case InputKind::MouseMove:
    case InputKind::MouseWheel:
        DispatchMouse(form, event);
        break;
    case InputKind::KeyDown:
    case InputKind::Text:
        DispatchKey(form, event);
        break;
    case InputKind::Close:
        form->Close();
        break;
    case InputKind::Expose:
    case InputKind::Resize:
        break;
    }
}

void TApplication::DispatchMouse(TForm* form, const InputEvent& event) {
    pointer_ = {event.x, event.y};
    TControl* hit = form->ControlAtPos({event.x, event.y});
    if (!hit)
        hit = form;
    // While a button is held, moves and the release go to the control that was pressed; hover
    // still follows the control under the pointer.
    TControl* target = capture_ ? capture_ : hit;
    TPoint local = target->FormToClient({event.x, event.y});
    switch (event.kind) {
    case InputKind::MouseMove:
        SetHover(hit);
        target->MouseMove(event.shift, local.x, local.y);
        break;
    case InputKind::MouseDown: {
        SetHover(hit);
        NotifyPressed(); // after the hover: a press puts tips off until the pointer moves on
        capture_ = hit;
        for (TControl* c = hit; c; c = c->Parent())
            if (TWinControl* w = dynamic_cast<TWinControl*>(c); w && w->TabStop()) {
                w->SetFocus();
                break;
            }
        local = hit->FormToClient({event.x, event.y});
        // SetFocus can run code that calls ForgetControl and clears capture_; the press is then
        // not delivered.
        if (capture_)
            hit->MouseDown(event.button, event.shift, local.x, local.y);
        break;
    }
    case InputKind::MouseUp:
        // Capture is released before MouseUp, and hover is recomputed afterwards, because the
        // pointer may have left the pressed control.
        capture_ = nullptr;
        target->MouseUp(event.button, event.shift, local.x, local.y);
        SetHover(form->ControlAtPos({event.x, event.y}));
        break;
    case InputKind::MouseWheel:
        NotifyPressed();
        hit->MouseWheel(event.shift, event.delta, local.x, local.y);
        break;
    default:
        break;
    }
}

void TApplication::DispatchKey(TForm* form, const InputEvent& event) {
    NotifyPressed();
    TControl* target = form->ActiveControl() ? form->ActiveControl() : form;
    if (event.kind == InputKind::Text) {
        // Each decoded code point becomes its own KeyPress.
        for (char32_t ch : DecodeUtf8(event.text))
            target->KeyPress(ch);
        return;
    }
    int key = event.key;
    if (form->KeyPreview() && target != form) {
        // With KeyPreview the form sees the key first and can set it to 0 to stop it from reaching
        // the target.
        form->KeyDown(key, event.shift);
        if (key == 0)
            return;
    }
    target->KeyDown(key, event.shift);
    // Tab moves focus after the target has had the key, and only if the target left it as VK_TAB;
    // Shift reverses the direction.
    if (key == VK_TAB)
        form->SelectNext(target, (event.shift & ssShift) == 0);
}

void TApplication::SetHover(TControl* control) {
    if (control == hover_)
        return;
    // The old control is told it was left before the new one is told it was entered; then the
    // listeners are told, then the cursor is updated.
    TControl* old = hover_;
    hover_ = control;
    if (old)
        old->MouseLeave();
    if (control)
        control->MouseEnter();
    // By index: a listener may remove itself while it is told.
    for (size_t i = 0; i < inputListeners_.size(); ++i)
        inputListeners_[i]->HoverChanged(control);
    UpdateCursor();
}

void TApplication::AddInputListener(TInputListener* listener) {
    if (std::find(inputListeners_.begin(), inputListeners_.end(), listener) ==
        inputListeners_.end())
        inputListeners_.push_back(listener);
}

void TApplication::RemoveInputListener(TInputListener* listener) {
    inputListeners_.erase(std::remove(inputListeners_.begin(), inputListeners_.end(), listener),
                          inputListeners_.end());
}

void TApplication::NotifyPressed() {
    for (size_t i = 0; i < inputListeners_.size(); ++i)
        inputListeners_[i]->InputPressed();
}

void TApplication::ForgetControl(TControl* control) {
    if (!control)
        return;
    for (size_t i = 0; i < inputListeners_.size(); ++i)
        inputListeners_[i]->ControlGone(control);
    // Capture and hover are cleared when they are the control itself or lie anywhere inside it.
    auto inside = [control](TControl* c) {
        for (; c; c = c->Parent())
            if (c == control)
                return true;
        return false;
    };
    if (inside(capture_))
        capture_ = nullptr;
    if (inside(hover_)) {
        hover_ = nullptr;
        UpdateCursor();
    }
}

void TApplication::UpdateCursor() {
    // A non-default Screen cursor overrides everything; otherwise the nearest control, from the
    // hovered one up through its parents, with a non-default cursor decides.
    int id = Screen ? Screen->Cursor() : crDefault;
    if (id == crDefault)
        for (TControl* c = hover_; c && id == crDefault; c = c->Parent())
            id = c->Cursor();
    if (id == shownCursor_)
        return;
    shownCursor_ = id;
    // The backend is called only on a change; a shape is passed only for positive ids.
    backend_->SetCursor(id, id > 0 && Screen ? Screen->CursorShape(id) : nullptr);
}
