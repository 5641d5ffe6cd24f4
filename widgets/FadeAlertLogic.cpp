#include "widgets/FadeAlertLogic.h"

#include <algorithm>

namespace mz {

void FadeAlertLogic::setAutoHide(bool on) {
    autoHide_ = on;
    if (on)
        startCountdown();
    else
        stopCountdown();
}

void FadeAlertLogic::setAlphaStart(int v) {
    alphaStart_ = std::clamp(v, 0, 255);
}

void FadeAlertLogic::setAlphaEnd(int v) {
    alphaEnd_ = std::clamp(v, 0, 255);
}

void FadeAlertLogic::show() {
    elapsed_ = 0;
    if (fadeRunning_ && fadingIn_ && host_.popupExists() && !host_.popupVisible()) {
        // The close button hid the popup during its fade-in: show it afresh
        // rather than refresh a window nobody sees.
        host_.abandonFade();
        fadeRunning_ = false;
    } else if (fadeRunning_ && !fadingIn_) {
        // A fade-out turns into a new fade-in; the old fade ends at its next
        // step and its end no longer counts.
        host_.copyMessages();
        fadingIn_ = true;
        fadeRunning_ = false;
        host_.abandonFade();
    } else if ((fadeRunning_ && fadingIn_) ||
               (!fadeRunning_ && host_.popupExists() && host_.popupVisible())) {
        // A showing popup is refreshed in place and keeps its opacity; the
        // countdown goes on from 0.
        host_.copyMessages();
        host_.refreshInPlace();
        return;
    }
    if (host_.messageCount() == 0)
        return;
    fullShow();
}

void FadeAlertLogic::fullShow() {
    host_.preparePopup();
    stopCountdown();
    if (autoHide_ && !hovered_)
        startCountdown();
    currentOpacity_ = alphaStart_;
    applyOpacity();
    fadingIn_ = true;
    host_.showPopup();
    if (alphaStart_ < alphaEnd_) {
        fadeRunning_ = true;
        host_.startFade(true);
    }
}

void FadeAlertLogic::countdownTick() {
    if (!countdownActive_)
        return;
    // The display time counts from the end of the fade-in (whose end restarts
    // the countdown), so a fade-out never starts during a fade-in.
    if (fadeRunning_ && fadingIn_)
        return;
    elapsed_ += kTickMs;
    if (elapsed_ < displayTime_)
        return;
    elapsed_ = 0;
    if (host_.popupExists()) {
        host_.setAutoHideInProgress(true);
        fadingIn_ = false;
        fadeRunning_ = true;
        host_.startFade(false);
    }
    stopCountdown();
    if (host_.popupExists()) {
        host_.raiseAutoHide();
        // The event handler may have destroyed the popup.
        if (host_.popupExists())
            host_.setAutoHideInProgress(false);
    }
}

void FadeAlertLogic::mouseMove() {
    currentOpacity_ = 255;
    applyOpacity();
    if (hovered_)
        return;
    // Opaque with the fade stopped: the opacity is applied once more with the
    // hover not yet counted, because applyOpacity keeps a hovered popup as
    // it is.
    hovered_ = true;
    if (fadeRunning_)
        host_.interruptFade();
    hovered_ = false;
    currentOpacity_ = 255;
    applyOpacity();
    hovered_ = true;
    stopCountdown();
}

void FadeAlertLogic::mouseLeave() {
    if (!hovered_)
        return;
    hovered_ = false;
    host_.setOpacity(alphaEnd_);
    startCountdown();
}

void FadeAlertLogic::fadeStepApplied(int opacity) {
    currentOpacity_ = opacity;
    applyOpacity();
}

void FadeAlertLogic::fadeEnded(bool fadeIn, bool completed) {
    if (fadeIn) {
        if (!hovered_)
            startCountdown();
    } else if (!hovered_ && completed && host_.popupExists()) {
        // Only a fade-out that ran to its end hides the popup: one stopped by
        // the mouse leaves it to the hover.
        host_.hidePopup();
    }
    fadeRunning_ = false;
}

void FadeAlertLogic::applyOpacity() {
    if (!host_.popupExists())
        return;
    if (hovered_ && alphaStart_ != 255)
        return;
    host_.setOpacity(currentOpacity_);
}

void FadeAlertLogic::startCountdown() {
    if (!autoHide_)
        return;
    elapsed_ = 0;
    countdownActive_ = true;
    host_.startCountdownTimer();
}

void FadeAlertLogic::stopCountdown() {
    countdownActive_ = false;
    host_.stopCountdownTimer();
}

} // namespace mz
