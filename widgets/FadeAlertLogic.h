// The decisions of the alert window component, kept apart from its windows,
// threads and timers.
//
// TFadeAlertWindow wires its popup, its fade threads and its 10 ms countdown
// timer into this unit and carries out what it asks for; the tests drive it
// directly. It holds the fade, countdown and hover state and decides:
//   - what Show does: from hidden a full show with a fade-in from AlphaStart
//     (or at once when AlphaStart is not below AlphaEnd); while showing or
//     fading in, a refresh in place that keeps the opacity; during a
//     fade-out, a fresh fade-in; after the close button hid the popup during
//     its fade-in, a full show again; with no message, nothing new;
//   - how the countdown runs: only with AutoHide, never during a fade-in
//     (the display time counts from its end), and its expiry starts the
//     fade-out and raises the auto-hide event;
//   - what the mouse does: over the popup it is opaque, the fade stops and
//     the countdown waits; leaving shows it at AlphaEnd for a whole display
//     time again;
//   - what the end of a fade does: a fade-in starts the countdown, a
//     fade-out that ran to its end hides the popup.
//
// The hovered flag is read by fade workers on other threads, so it is an
// atomic; everything else, and every call, belongs to the user-interface
// thread. FadeAlertLogic does not own its host; the host must outlive it.
#pragma once

#include <atomic>

namespace mz {

// What the decisions set off; TFadeAlertWindow and the tests implement it.
class FadeAlertHost {
public:
    virtual ~FadeAlertHost() = default;
    virtual bool popupExists() const = 0;
    virtual bool popupVisible() const = 0;
    virtual int messageCount() const = 0;
    // The messages go over to the popup; its visibility stays as it was.
    virtual void copyMessages() = 0;
    // A showing popup, its messages just copied, is re-sized and re-placed.
    virtual void refreshInPlace() = 0;
    // Before a full show: the messages, the size, the appearance and the
    // place of the popup (creating it when needed).
    virtual void preparePopup() = 0;
    // Shows and raises the prepared popup at its place.
    virtual void showPopup() = 0;
    virtual void hidePopup() = 0;
    virtual void setOpacity(int opacity) = 0; // 0 to 255
    // Starts a fade on a worker; its steps and its end come back through
    // fadeStepApplied and fadeEnded.
    virtual void startFade(bool fadeIn) = 0;
    // The running fade stops at its next step; its end still counts.
    virtual void interruptFade() = 0;
    // The running fade stops and its end no longer counts.
    virtual void abandonFade() = 0;
    virtual void startCountdownTimer() = 0; // the 10 ms countdown tick
    virtual void stopCountdownTimer() = 0;
    // Around the auto-hide event: the popup knows the hide is automatic.
    virtual void setAutoHideInProgress(bool on) = 0;
    virtual void raiseAutoHide() = 0;
};

class FadeAlertLogic {
public:
    static constexpr int kTickMs = 10;

    explicit FadeAlertLogic(FadeAlertHost& host) : host_(host) {}
    FadeAlertLogic(const FadeAlertLogic&) = delete;
    FadeAlertLogic& operator=(const FadeAlertLogic&) = delete;

    // Settings, with the component's defaults; opacities are clamped to 0..255.
    bool autoHide() const { return autoHide_; } // on: the countdown starts afresh; off: it stops
    void setAutoHide(bool on);
    int displayTime() const { return displayTime_; } // milliseconds
    void setDisplayTime(int ms) { displayTime_ = ms; }
    int alphaStart() const { return alphaStart_; }
    void setAlphaStart(int v);
    int alphaEnd() const { return alphaEnd_; }
    void setAlphaEnd(int v);

    void show();
    void countdownTick();
    void mouseMove();
    void mouseLeave();
    // A step of the fade whose end counts (not stopped) was handed over.
    void fadeStepApplied(int opacity);
    // The fade whose end counts has ended; `completed`: it ran to its last step.
    void fadeEnded(bool fadeIn, bool completed);
    // Every fade was stopped and forgotten.
    void fadesStopped() { fadeRunning_ = false; }

    bool fadeRunning() const { return fadeRunning_; }
    bool fadingIn() const { return fadingIn_; }
    bool hovered() const { return hovered_.load(); }
    const std::atomic<bool>& hoveredFlag() const { return hovered_; }
    bool countdownActive() const { return countdownActive_; }
    int elapsed() const { return elapsed_; }
    int currentOpacity() const { return currentOpacity_; }

private:
    void fullShow();
    void applyOpacity();
    void startCountdown();
    void stopCountdown();

    FadeAlertHost& host_;
    bool autoHide_ = true;
    int displayTime_ = 5000;
    int alphaStart_ = 0;
    int alphaEnd_ = 180;

    int currentOpacity_ = 0;
    bool fadingIn_ = true;
    bool fadeRunning_ = false;
    std::atomic<bool> hovered_{false};
    bool countdownActive_ = false;
    int elapsed_ = 0;
};

} // namespace mz
