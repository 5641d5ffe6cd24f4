/*
 * Carries out what FadeAlertLogic decides, as its FadeAlertHost: it fills and places the popup,
 * applies opacity, runs fades on TFadeThread workers and drives the 10 ms countdown timer.
 * messages_ is the master list, and each show or live update copies it into the popup's own list.
 * Each fade thread is owned by threads_, while current_ marks the one fade whose steps and end are
 * passed on to the logic. The popup's events are forwarded to the component's callbacks with the
 * component as sender, and its position can be saved in the user store.
 */
#include "widgets/FadeAlertWindow.h"

#include "platform/SystemColors.h"
#include "platform/UserStore.h"
#include "platform/WindowOpacity.h"
#include "widgets/AlertLayout.h"
#include "widgets/AlertStyles.h"
#include "widgets/AlertWindow.h"
#include "widgets/FadeThread.h"
#include "widgets/UiHandoff.h"

#include <QApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QScreen>

#include <algorithm>
#include <stdexcept>
#include <thread>

namespace mz {

namespace {

// Used when RegistryKey is empty.
const QString kDefaultRegistryKey = QStringLiteral("FadeAlertWindow");

int clampAlpha(int v) {
    return std::clamp(v, 0, 255);
}

} // namespace

TFadeAlertWindow::TFadeAlertWindow(QObject* owner)
    : QObject(owner), handoff_(new UiHandoff(this)), clock_(std::make_shared<SteadyFadeClock>()) {
    // SetStyle needs look_ already in place; popup_ is still null here, so the style only changes
    // look_.
    look_.Font = QApplication::font();
    // The constructor's own colours (TAlertColors' defaults), then the
    // default style, which replaces all nine.
    look_.Colors = TAlertColors{};
    SetStyle(asOffice2003Blue);
    autoThemeAdapt_ = false;

    // The logic adds kTickMs for each timeout, so the display time stays accurate only while ticks
    // come close to every 10 ms.
    countdown_.setInterval(FadeAlertLogic::kTickMs);
    countdown_.setTimerType(Qt::PreciseTimer);
    connect(&countdown_, &QTimer::timeout, this, &TFadeAlertWindow::CountdownTick);

    // A changed message reaches the popup at once through liveUpdate.
    messages_.SetOnChange([this](TMsgCollectionItem*) { liveUpdate(); });
    messages_.SetOnDelete([this](int index) {
        // Mirrors a deletion into the popup's copy. The copy may be shorter than messages_, hence
        // the bound; during destruction nothing is mirrored.
        if (popup_ && !destroying_ && index < popup_->MessageCount())
            popup_->DeleteMessage(index);
    });

    // The workers are stopped before the application tears down. The guard covers a component
    // built without an application object.
    if (QCoreApplication::instance())
        connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
                &TFadeAlertWindow::stopFades);
}

// destroying_ is set first so that message callbacks and liveUpdate stop touching the popup. The
// fades stop before the handoff shuts down, because stopFades releases waiting workers through the
// handoff.
TFadeAlertWindow::~TFadeAlertWindow() {
    destroying_ = true;
    countdown_.stop();
    stopFades();
    handoff_->Shutdown();
    if (popup_) {
        // Only the destroy event may still reach this component (it saves
        // the position when asked to).
        TAlertWindow* popup = popup_;
        popup->OnCanClose = nullptr;
        popup->OnClose = nullptr;
        popup->OnMouseLeave = nullptr;
        popup->OnMouseMove = nullptr;
        delete popup;
    }
}

QString TFadeAlertWindow::Version() const {
    return QStringLiteral("1.0.0.0");
}

// Properties ---------------------------------------------------------------------

void TFadeAlertWindow::SetAutoHide(bool on) {
    logic_.setAutoHide(on);
}

void TFadeAlertWindow::SetAutoDelete(bool on) {
    look_.AutoDelete = on;
    if (popup_)
        popup_->SetAutoDelete(on);
}

void TFadeAlertWindow::SetPositionFormat(const QString& f) {
    look_.PositionFormat = f;
    if (popup_)
        popup_->SetPositionFormat(f);
}

void TFadeAlertWindow::SetShowDelete(bool on) {
    look_.ShowDelete = on;
    if (popup_)
        popup_->SetShowDelete(on);
}

void TFadeAlertWindow::SetShowPopup(bool on) {
    look_.ShowPopup = on;
    if (popup_)
        popup_->SetShowPopup(on);
}

void TFadeAlertWindow::SetAlphaEnd(int v) {
    logic_.setAlphaEnd(v);
}

void TFadeAlertWindow::SetAlphaStart(int v) {
    logic_.setAlphaStart(v);
}

void TFadeAlertWindow::SetFadeStep(int v) {
    fadeStep_ = clampAlpha(v);
}

void TFadeAlertWindow::SetStyle(TFadeAlertWindowStyle s) {
    style_ = s;
    // styleColors gives no value for asCustom, which leaves the colours and the gradient as they
    // are. A hidden popup gets the new look at its next prepare.
    if (const auto colors = styleColors(s)) {
        look_.Colors = *colors;
        look_.GradientDirection = gdVertical;
    }
    if (popup_ && popup_->isVisible())
        popup_->SetAppearance(look_);
}

int TFadeAlertWindow::PopupLeft() const {
    // Before the popup has been placed, the preset is returned.
    return popup_ && popup_->Placed() ? popup_->Left() : presetLeft_;
}

int TFadeAlertWindow::PopupTop() const {
    return popup_ && popup_->Placed() ? popup_->Top() : presetTop_;
}

void TFadeAlertWindow::SetPopupLeft(int v) {
    presetLeft_ = v;
    // Only the left coordinate changes; the popup keeps its current y.
    if (popup_ && popup_->isVisible())
        popup_->SetPopupPos(v, popup_->y());
}

void TFadeAlertWindow::SetPopupTop(int v) {
    presetTop_ = v;
    if (popup_ && popup_->isVisible())
        popup_->SetPopupPos(popup_->x(), v);
}

void TFadeAlertWindow::SetOwnerWindow(QWidget* owner) {
    owner_ = owner;
}

TAlertWindow* TFadeAlertWindow::Popup() const {
    return popup_;
}

QMenu* TFadeAlertWindow::PopupMenu() const {
    return popupMenu_;
}

void TFadeAlertWindow::SetPopupMenu(QMenu* menu) {
    popupMenu_ = menu;
}

void TFadeAlertWindow::SetFadeClock(std::shared_ptr<FadeClock> clock) {
    // A null clock is ignored, and the current one stays.
    if (clock)
        clock_ = std::move(clock);
}

int TFadeAlertWindow::CurrentMessage() const {
    return popup_ ? popup_->CurrentPosition() : 0;
}

void TFadeAlertWindow::SetCurrentMessage(int position) {
    if (popup_)
        popup_->SetCurrentPosition(position);
}

void TFadeAlertWindow::Loaded() {
    if (persistPosition_)
        LoadPosition();
}

// The popup ------------------------------------------------------------------------

void TFadeAlertWindow::createPopup() {
    // The popup is created once, with the owner window set at that moment, so a later
    // SetOwnerWindow does not affect it.
    if (popup_)
        return;
    auto* p = new TAlertWindow(owner_);
    popup_ = p;
    p->OnAlertClick = [this](TAlertWindow*) {
        if (OnAlertClick)
            OnAlertClick(this);
    };
    p->OnAnchorClick = [this](TAlertWindow*, const QString& anchor, int index) {
        // The popup's message index is turned into the component's item.
        if (OnAnchorClick)
            OnAnchorClick(this, anchor, messages_.Item(index));
    };
    p->OnDeleteMessage = [this](TAlertWindow*, int index) { popupDeleteMessage(index); };
    p->OnMouseLeave = [this](TAlertWindow*) { logic_.mouseLeave(); };
    p->OnMouseMove = [this](TAlertWindow*) { logic_.mouseMove(); };
    p->OnWindowMoved = [this](TAlertWindow* w) {
        // After the user drags the popup, placement switches to the preset at the dragged
        // position, so later shows keep it there.
        windowPosition_ = wpPreset;
        presetLeft_ = w->x();
        presetTop_ = w->y();
    };
    p->OnClose = [this](TAlertWindow*) {
        if (OnClose)
            OnClose(this);
    };
    p->OnCanClose = [this](TAlertWindow*, bool& canClose) {
        if (OnCanClose)
            OnCanClose(this, canClose);
    };
    p->OnNextMessage = [this](TAlertWindow*) {
        if (OnNextMessage)
            OnNextMessage(this);
    };
    p->OnPrevMessage = [this](TAlertWindow*) {
        if (OnPrevMessage)
            OnPrevMessage(this);
    };
    p->OnPopupbtnClick = [this](TAlertWindow*, const QPoint& at) {
        // A menu takes precedence, and OnPopupClick is raised only without one.
        if (popupMenu_)
            popupMenu_->popup(at);
        else if (OnPopupClick)
            OnPopupClick(this);
    };
    p->OnCustomPaint = [this](TAlertWindow*, QPainter& canvas, const QRect& rect, bool& defaultDraw) {
        if (OnCustomPaint)
            OnCustomPaint(this, canvas, rect, defaultDraw);
    };
    // This is the one handler the destructor leaves connected, so deleting the popup can still
    // save its position.
    p->OnDestroy = [this](TAlertWindow*) {
        if (persistPosition_)
            SavePosition();
    };
}

// Rebuilds both of the popup's lists from messages_: the text and image for drawing, and a full
// copy of each item. BeginUpdate and EndUpdate batch the changes.
void TFadeAlertWindow::copyMessagesToPopup() {
    createPopup();
    const bool wasVisible = popup_->isVisible();
    popup_->BeginUpdate();
    popup_->ClearMessages();
    for (int i = 0; i < messages_.Count(); ++i) {
        const TMsgCollectionItem* item = messages_.Item(i);
        popup_->AddMessage(item->Text().Joined(), item->ImageIndex());
        popup_->Messages().Add()->Assign(*item);
    }
    popup_->EndUpdate();
    popup_->RunAutoSize();
    if (OnShowMessage)
        OnShowMessage(this);
    // Puts back the visibility the popup had before the rebuild. This is done only when there are
    // messages.
    if (messages_.Count() > 0 && popup_ && popup_->isVisible() != wasVisible)
        popup_->setVisible(wasVisible);
}

void TFadeAlertWindow::liveUpdate() {
    if (destroying_ || !popup_)
        return;
    // Clamps the 1-based current position; for example, position 5 with 3 messages becomes 3.
    const int count = messages_.Count();
    if (count < popup_->CurrentPosition())
        popup_->SetCurrentPosition(count);
    // A hidden popup gets only the clamp; its lists are rebuilt at the next show.
    if (!popup_->isVisible())
        return;
    popup_->BeginUpdate();
    for (int i = 0; i < count; ++i) {
        const TMsgCollectionItem* item = messages_.Item(i);
        if (i <= popup_->MessageCount())
            popup_->SetMessage(i, item->Text().Joined(), item->ImageIndex());
        TMsgCollectionItem* copy = popup_->Messages().Item(i);
        // Adds a copy where the popup's item list is shorter than messages_.
        if (!copy)
            copy = popup_->Messages().Add();
        copy->Assign(*item);
    }
    popup_->EndUpdate();
}

void TFadeAlertWindow::popupDeleteMessage(int index) {
    bool canDelete = true;
    // A handler can veto the deletion by clearing canDelete, and then nothing is removed or
    // raised.
    if (OnCanDeleteMessage)
        OnCanDeleteMessage(this, index, canDelete);
    if (!canDelete)
        return;
    if (index >= 0 && index < messages_.Count())
        messages_.Delete(index); // drops the popup's copy too
    else if (popup_ && index >= 0 && index < popup_->MessageCount())
        popup_->DeleteMessage(index);
    // Raised for every deletion that was not vetoed.
    if (OnDeleteMessage)
        OnDeleteMessage(this, index);
    if (popup_)
        popup_->update();
}

void TFadeAlertWindow::DeleteMessage(int index) {
    // The public path checks the index against messages_ only; the popup's delete button goes
    // straight to popupDeleteMessage.
    if (index < 0 || index >= messages_.Count())
        throw std::out_of_range("Invalid Index");
    popupDeleteMessage(index);
}

// Show -------------------------------------------------------------------------------

void TFadeAlertWindow::Show() {
    // Whatever happens, the keyboard focus goes back where it was.
    const QPointer<QWidget> focus = QApplication::focusWidget();
    // Runs on every exit from Show, exceptions included. The QPointer skips a focus widget
    // destroyed in the meantime.
    const auto restoreFocus = qScopeGuard([&] {
        if (focus && QApplication::focusWidget() != focus)
            focus->setFocus();
    });
    logic_.show();
}

bool TFadeAlertWindow::popupExists() const {
    return popup_ != nullptr;
}

bool TFadeAlertWindow::popupVisible() const {
    return popup_ && popup_->isVisible();
}

int TFadeAlertWindow::messageCount() const {
    return messages_.Count();
}

void TFadeAlertWindow::copyMessages() {
    copyMessagesToPopup();
}

void TFadeAlertWindow::refreshInPlace() {
    // The refresh takes the current AutoSize, so that it is sized like a
    // fresh show: without auto size a long passage starts from the preset
    // size, scrolls instead of growing, and is widened to its widest line.
    if (!popup_)
        return;
    // Without auto size the popup returns to the preset size, so text left from an earlier show
    // does not carry its size over.
    if (!autoSize_)
        popup_->resize(popupWidth_, popupHeight_);
    popup_->SetAutoSize(autoSize_);
    place();
}

// The order matters here. Copying creates the popup; then it gets the preset size and position,
// then the appearance before the auto size; an adapted theme may change the style, so the
// appearance is applied again; last comes placement.
void TFadeAlertWindow::preparePopup() {
    copyMessagesToPopup();
    popup_->resize(popupWidth_, popupHeight_);
    popup_->SetPopupPos(presetLeft_, presetTop_);
    // The whole appearance goes over before the auto size runs, so that the
    // first show is sized like every later one.
    popup_->SetAppearance(look_);
    popup_->SetAutoSize(autoSize_);
    if (autoThemeAdapt_)
        SetStyle(styleForColorScheme(visualThemeColorScheme()));
    popup_->SetAppearance(look_);
    showTop_ = place();
}

void TFadeAlertWindow::showPopup() {
    popup_->show();
    popup_->raise();
    // Sets the top again after showing while keeping x, so the popup ends at the y that place
    // computed.
    popup_->SetPopupPos(popup_->x(), showTop_);
}

void TFadeAlertWindow::hidePopup() {
    if (popup_)
        popup_->hide();
}

void TFadeAlertWindow::interruptFade() {
    // current_ is kept, so this fade's end still reaches the logic.
    if (current_)
        current_->RequestStop();
}

void TFadeAlertWindow::abandonFade() {
    if (current_)
        current_->RequestStop();
    // With current_ cleared, fadeStep and fadeDone ignore this thread from now on.
    current_ = nullptr;
}

void TFadeAlertWindow::startCountdownTimer() {
    // In manual mode the logic's countdown is still marked active, but only explicit CountdownTick
    // calls advance it.
    if (!manualCountdown_)
        countdown_.start();
}

void TFadeAlertWindow::stopCountdownTimer() {
    countdown_.stop();
}

void TFadeAlertWindow::setAutoHideInProgress(bool on) {
    if (popup_)
        popup_->SetAutoHideInProgress(on);
}

void TFadeAlertWindow::raiseAutoHide() {
    if (OnAutoHide)
        OnAutoHide(this);
}

QRect TFadeAlertWindow::workArea() const {
    // An installed provider comes first, then the primary screen, and an empty rectangle when
    // there is no screen.
    if (workArea_)
        return workArea_();
    if (const QScreen* s = QGuiApplication::primaryScreen())
        return s->availableGeometry();
    return {};
}

int TFadeAlertWindow::place() {
    if (!popup_)
        return 0;
    AlertPlacementInput in;
    in.position = windowPosition_;
    in.workArea = workArea();
    in.popup = popup_->size();
    in.screenMarginX = screenMarginX_;
    in.screenMarginY = screenMarginY_;
    in.preset = QPoint(presetLeft_, presetTop_);
    const QPoint at = computePlacement(in);
    // Returns the computed top, which preparePopup keeps for showPopup.
    popup_->SetPopupPos(at.x(), at.y());
    return at.y();
}

// Opacity and fading ---------------------------------------------------------------------

void TFadeAlertWindow::setOpacity(int opacity) {
    // Desktops that cannot make windows translucent show the popup opaque.
    setWindowOpacityNow(popup_, opacity / 255.0);
    // Called with the integer opacity that was just applied.
    if (opacityObserver_)
        opacityObserver_(opacity);
}

void TFadeAlertWindow::startFade(bool fadeIn) {
    // The fade takes a snapshot of the settings; changing them later does not affect a running
    // fade.
    FadeParams params;
    params.fadeIn = fadeIn;
    params.alphaStart = logic_.alphaStart();
    params.alphaEnd = logic_.alphaEnd();
    params.fadeStep = fadeStep_;
    params.fadeTime = fadeTime_;
    auto thread = std::make_unique<TFadeThread>(
        params, *handoff_, *clock_, logic_.hoveredFlag(),
        [this](TFadeThread* t, int opacity) { fadeStep(t, opacity); },
        [this](TFadeThread* t) { fadeDone(t); });
    // current_ is set before Start, so the check in fadeStep already accepts the first step.
    current_ = thread.get();
    threads_.push_back(std::move(thread));
    current_->Start();
}

void TFadeAlertWindow::fadeStep(TFadeThread* thread, int opacity) {
    // A step of a fade that was stopped or replaced is not applied.
    if (thread != current_ || thread->StopRequested())
        return;
    logic_.fadeStepApplied(opacity);
}

void TFadeAlertWindow::fadeDone(TFadeThread* thread) {
    // These are read before the erase, because erasing the unique_ptr destroys the thread.
    const bool counts = thread == current_;
    const bool fadeIn = thread->FadeIn();
    const bool completed = thread->Completed();
    const auto it =
        std::find_if(threads_.begin(), threads_.end(), [&](const auto& t) { return t.get() == thread; });
    if (it != threads_.end())
        threads_.erase(it); // joins; the worker has already let go
    // A replaced or abandoned fade is only cleaned up; the logic never hears of it.
    if (!counts)
        return;
    current_ = nullptr;
    logic_.fadeEnded(fadeIn, completed);
}

void TFadeAlertWindow::stopFades() {
    // Each worker is asked to stop first, so that none starts a new wait.
    for (const auto& t : threads_)
        t->RequestStop();
    // Workers may be waiting for this thread: release them (their steps are
    // dropped) until every one has left its routine; never block on them.
    for (;;) {
        const bool allFinished =
            std::all_of(threads_.begin(), threads_.end(), [](const auto& t) { return t->Finished(); });
        // Drops queued steps each round, releasing any worker blocked on this thread. The loop
        // ends only after a drop made once all the workers had finished.
        handoff_->DropPending();
        if (allFinished)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    threads_.clear();
    current_ = nullptr;
    // Clears the logic's running flag, since no fadeEnded will arrive.
    logic_.fadesStopped();
}

// Countdown ---------------------------------------------------------------------

void TFadeAlertWindow::SetManualCountdown(bool on) {
    manualCountdown_ = on;
    // Leaving manual mode restarts the timer only if the logic's countdown is active.
    if (on)
        countdown_.stop();
    else if (logic_.countdownActive())
        countdown_.start();
}

void TFadeAlertWindow::CountdownTick() {
    logic_.countdownTick();
}

// Position persistence ------------------------------------------------------------------------

QString TFadeAlertWindow::registryPath() const {
    // For example, an empty key gives "\SOFTWARE\FadeAlertWindow\ALERT".
    const QString key = registryKey_.isEmpty() ? kDefaultRegistryKey : registryKey_;
    return QStringLiteral("\\SOFTWARE\\") + key + QStringLiteral("\\") + QStringLiteral("ALERT");
}

UserStore& TFadeAlertWindow::store() const {
    // Uses the shared instance when no store was set.
    return store_ ? *store_ : UserStore::instance();
}

void TFadeAlertWindow::LoadPosition() {
    const QString path = registryPath();
    // A value that cannot be read leaves that coordinate unchanged. Values that are read move a
    // visible popup at once.
    if (const auto x = store().readInt(path, QStringLiteral("X")))
        SetPopupLeft(*x);
    if (const auto y = store().readInt(path, QStringLiteral("Y")))
        SetPopupTop(*y);
}

void TFadeAlertWindow::SavePosition() {
    const QString path = registryPath();
    // Y is written only when writing X succeeded.
    if (store().writeInt(path, QStringLiteral("X"), PopupLeft()))
        store().writeInt(path, QStringLiteral("Y"), PopupTop());
}

} // namespace mz
