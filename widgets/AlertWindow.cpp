/*
 * Implements a frameless popup that shows one of a list of messages at a time, with navigation,
 * delete, close, menu and scroll buttons all painted by the widget itself. The messages live in
 * parallel lists of texts and image indexes. The 1-based position of scroller_ selects the shown
 * one, and 0 means no message. Every edit runs inside BeginUpdate/EndUpdate, whose outermost end
 * calls messagesChanged to refit the scroller, hide the navigation on a single message, close on
 * empty and announce the new text. Geometry always comes from Layout(), and text from DrawMarkup
 * in measure or hit-test mode. A mouse press marks a button, and the release performs its action.
 * The host's On* callbacks can veto closing, take over deleting and handle links.
 */
#include "widgets/AlertWindow.h"

#include "platform/LinkOpener.h"
#include "platform/PassageWindow.h"
#include "widgets/AlertAccessible.h"
#include "widgets/DrawMarkup.h"
#include "widgets/ImageList.h"
#include "widgets/MarkupPlainText.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QScreen>
#include <QToolTip>

#include <stdexcept>

namespace mz {

namespace {

// Pixels the message text moves per scroll step.
constexpr int kScrollStep = 4;
// Interval of the auto-repeat while a scroll button is held down.
constexpr int kRepeatMs = 100;
// An area this large stands in for an unbounded width or height when text is only measured.
constexpr int kMeasureExtent = 4096;
// What the widest popup leaves of the screen: the corner distances on both
// sides (5 + 2 pixels each).
constexpr int kScreenAllowance = 14;

// A glyph without an alpha channel is transparent where it has the colour of
// its bottom-left pixel, as classic transparent bitmaps are.
QImage transparentGlyph(const QImage& glyph) {
    // Glyphs that are null or already carry alpha pass through unchanged. Otherwise every pixel
    // equal to the bottom-left key becomes fully transparent.
    if (glyph.isNull() || glyph.hasAlphaChannel())
        return glyph;
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    const QRgb key = out.pixel(0, out.height() - 1);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x)
            if (out.pixel(x, y) == key)
                out.setPixel(x, y, qRgba(0, 0, 0, 0));
    return out;
}

// The disabled look: every pixel becomes the grey 128 + (r + g + b) / 3 / 2.
QImage greyed(const QImage& glyph) {
    if (glyph.isNull())
        return glyph;
    QImage out = glyph.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            const QRgb c = out.pixel(x, y);
            // Integer arithmetic throughout. For example, the pixel (200, 100, 0) sums to 300, /3
            // gives 100, /2 gives 50, and the grey is 178. Alpha is kept.
            const int g = 128 + (qRed(c) + qGreen(c) + qBlue(c)) / 3 / 2;
            out.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    return out;
}

} // namespace

// InstallAlertAccessibility runs inside the base-class argument, so the factory is registered
// before QWidget's constructor runs.
TAlertWindow::TAlertWindow(QWidget* owner) : QWidget(InstallAlertAccessibility(owner), PassageWindowFlags()) {
    // Placed where it asks, above other windows, never focused.
    MakePassageWindow(this);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
    // Default size until the host or auto-size changes it. The font is taken from the widget so
    // that an appearance without its own font still measures.
    resize(300, 100);
    look_.Font = font();
    // Any change of the shown message sends its text back to the top.
    scroller_.SetOnChange([this] { scrollOffset_ = 0; });
    repeat_.setInterval(kRepeatMs);
    // While a scroll button stays pressed, each tick scrolls one more step. Once neither is
    // pressed (leaving the button clears pressed_), the timer stops itself.
    connect(&repeat_, &QTimer::timeout, this, [this] {
        if (pressed_[btnScrollUp])
            scrollStep(btnScrollUp);
        else if (pressed_[btnScrollDown])
            scrollStep(btnScrollDown);
        else
            repeat_.stop();
    });
}

TAlertWindow::~TAlertWindow() {
    if (OnDestroy)
        OnDestroy(this);
}

// Appearance ------------------------------------------------------------------

void TAlertWindow::SetAppearance(const TAlertAppearance& look) {
    // Compared before look_ is overwritten, which would otherwise erase the difference.
    const bool topChanged = look.AlwaysOnTop != look_.AlwaysOnTop;
    look_ = look;
    // Glyphs are keyed to transparency once here rather than at every paint.
    look_.GlyphPrev = transparentGlyph(look.GlyphPrev);
    look_.GlyphNext = transparentGlyph(look.GlyphNext);
    look_.GlyphDelete = transparentGlyph(look.GlyphDelete);
    look_.GlyphClose = transparentGlyph(look.GlyphClose);
    look_.GlyphPopup = transparentGlyph(look.GlyphPopup);
    // The greying runs after the transparency step, so the grey copies keep the transparent
    // pixels. Only the previous and next glyphs get grey copies.
    makeGreyedGlyphs();
    if (topChanged) {
        const bool shown = isVisible();
        // Changing window flags hides a visible Qt window, so a popup that was shown is shown
        // again.
        setWindowFlag(Qt::WindowStaysOnTopHint, look_.AlwaysOnTop);
        if (shown)
            show();
    }
    update();
}

void TAlertWindow::SetColors(const TAlertColors& colors) {
    look_.Colors = colors;
    update();
}

// The format also feeds positionTextWidth(), so changing it can shift the layout, not only the
// painted text.
void TAlertWindow::SetPositionFormat(const QString& format) {
    look_.PositionFormat = format;
    update();
}

void TAlertWindow::SetAutoDelete(bool on) {
    look_.AutoDelete = on;
    update();
}

void TAlertWindow::SetShowDelete(bool on) {
    look_.ShowDelete = on;
    update();
}

void TAlertWindow::SetShowPopup(bool on) {
    look_.ShowPopup = on;
    update();
}

void TAlertWindow::makeGreyedGlyphs() {
    greyPrev_ = greyed(look_.GlyphPrev);
    greyNext_ = greyed(look_.GlyphNext);
}

// Sizing is applied at once with the current messages.
void TAlertWindow::SetAutoSize(bool on) {
    autoSize_ = on;
    RunAutoSize();
}

// Each message is laid out from the text area's top-left inside a 4096-pixel square. The result is
// the widest width and the tallest height over all messages, not only the shown one. An empty list
// gives 0 by 0.
QSize TAlertWindow::MeasureMessages() const {
    const AlertLayout l = Layout();
    const QRect area(l.text.topLeft(), QSize(kMeasureExtent, kMeasureExtent));
    MarkupCanvas canvas = markupCanvas();
    MarkupOptions o = markupOptions();
    o.measureOnly = true;
    int w = 0;
    int h = 0;
    for (const QString& text : std::as_const(texts_)) {
        MarkupResult r;
        DrawMarkup(canvas, text, area, o, &r);
        w = std::max(w, r.width);
        h = std::max(h, r.height);
    }
    return {w, h};
}

void TAlertWindow::RunAutoSize() {
    if (!autoSize_ && !look_.WidenToText)
        return;
    // The popup's natural size is computed from the measurement plus images, margins and which
    // buttons are shown.
    const QSize measured = MeasureMessages();
    AlertAutoSizeInput in;
    in.measuredWidth = measured.width();
    in.measuredHeight = measured.height();
    in.hasImages = look_.Images != nullptr;
    in.imagesWidth = look_.Images ? look_.Images->width() : 0;
    in.imagesHeight = look_.Images ? look_.Images->height() : 0;
    in.marginX = look_.MarginX;
    in.marginY = look_.MarginY;
    in.scrollerVisible = scroller_.Visible();
    in.showPopup = look_.ShowPopup;
    in.showDelete = look_.ShowDelete;
    in.maxWidth = look_.MaxWidth;
    in.maxHeight = look_.MaxHeight;
    const QSize natural = computeAlertAutoSize(in);
    if (autoSize_) {
        resize(natural);
        return;
    }
    // The fixed size stays, but a line the composer made must not break
    // again because this desktop's font is wider than the design's.
    int w = std::max(width(), natural.width());
    if (const QScreen* s = screen())
        w = std::min(w, std::max(width(), s->availableGeometry().width() - kScreenAllowance));
    if (w != width())
        resize(w, height());
}

// Messages ----------------------------------------------------------------------

void TAlertWindow::BeginUpdate() {
    // Calls nest. Only the outermost EndUpdate reacts.
    ++updates_;
}

void TAlertWindow::EndUpdate() {
    // An EndUpdate with no matching BeginUpdate leaves the counter at 0 and does nothing.
    if (updates_ > 0 && --updates_ == 0)
        messagesChanged();
}

// Clearing three lists under one update gives a single messagesChanged and a single announcement.
void TAlertWindow::ClearMessages() {
    BeginUpdate();
    texts_.clear();
    images_.clear();
    collection_.Clear();
    EndUpdate();
}

void TAlertWindow::AddMessage(const QString& joinedText, int imageIndex) {
    SetMessage(MessageCount(), joinedText, imageIndex);
}

void TAlertWindow::SetMessage(int index, const QString& joinedText, int imageIndex) {
    // An index equal to the count appends and a smaller one replaces, so AddMessage is SetMessage
    // at the end. Anything else throws before any state changes.
    if (index < 0 || index > MessageCount())
        throw std::out_of_range("Invalid Index");
    BeginUpdate();
    if (index == MessageCount()) {
        texts_.append(joinedText);
        images_.append(imageIndex);
    } else {
        texts_[index] = joinedText;
        images_[index] = imageIndex;
    }
    EndUpdate();
}

void TAlertWindow::DeleteMessage(int index) {
    if (index < 0 || index >= MessageCount())
        throw std::out_of_range("Invalid Index");
    BeginUpdate();
    texts_.removeAt(index);
    images_.removeAt(index);
    // collection_ may hold fewer entries than there are messages, so it only loses an entry it
    // has.
    if (index < collection_.Count())
        collection_.Delete(index);
    EndUpdate();
}

void TAlertWindow::SetCurrentPosition(int position) {
    scroller_.SetPosition(position);
    update();
    announce();
}

void TAlertWindow::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // The text reported by NotifyAlertShown is remembered, so announce() does not report it again
    // as a replacement.
    announced_ = markupPlainText(CurrentText()).text;
    NotifyAlertShown(this);
}

// A replacement is reported only while the popup is visible and only when the plain text differs.
// Moving between two messages with the same text stays silent.
void TAlertWindow::announce() {
    if (!isVisible())
        return;
    const QString text = markupPlainText(CurrentText()).text;
    if (text == announced_)
        return;
    const QString previous = announced_;
    announced_ = text;
    NotifyAlertReplaced(this, previous, text);
}

void TAlertWindow::messagesChanged() {
    const int count = MessageCount();
    // The range is 1..count with messages and 0..0 without them.
    scroller_.SetMax(count);
    if (count > 0) {
        scroller_.SetMin(1);
    } else {
        scroller_.SetMin(0);
        scroller_.SetPosition(0);
        scroller_.SetMax(0);
        // An empty popup closes itself, unless the emptying happens during an auto-hide.
        if (!autoHideInProgress_)
            CloseAlert();
    }
    // The first message after an empty list moves the position from 0 to 1.
    if (scroller_.Position() == 0 && scroller_.Min() > 0)
        scroller_.SetPosition(scroller_.Min());
    // A position past the end (after a delete) falls back to the last message.
    if (scroller_.Position() > scroller_.Max())
        scroller_.SetPosition(scroller_.Max());
    // Navigation is shown only with two or more messages.
    scroller_.SetVisible(count > 1);
    update();
    announce();
}

// Placement and closing -----------------------------------------------------------

void TAlertWindow::SetPopupPos(int left, int top) {
    // placed_ records that the position was set explicitly, as a drag also does.
    placed_ = true;
    move(left, top);
}

void TAlertWindow::CloseAlert() {
    // A hidden popup is left alone, except with AlwaysOnTop. OnCanClose can veto by clearing
    // canClose, and OnClose runs only after hide().
    if (!isVisible() && !look_.AlwaysOnTop)
        return;
    bool canClose = true;
    if (OnCanClose)
        OnCanClose(this, canClose);
    if (!canClose)
        return;
    hide();
    if (OnClose)
        OnClose(this);
}

// Geometry ------------------------------------------------------------------------

int TAlertWindow::positionTextWidth() const {
    // Measures the position text for the numbers Max()-1 and Max(), so the layout can reserve room
    // for it. QFontMetrics needs a non-const paint device, hence the const_cast.
    const QFontMetrics fm(look_.Font, const_cast<TAlertWindow*>(this));
    return fm.horizontalAdvance(formatPosition(look_.PositionFormat, scroller_.Max() - 1, scroller_.Max()));
}

// The layout is recomputed from the current size and state on every call, so callers always see
// the rectangles that match what is painted.
AlertLayout TAlertWindow::Layout() const {
    AlertLayoutInput in;
    in.width = width();
    in.height = height();
    in.hasImages = look_.Images != nullptr;
    in.imagesWidth = look_.Images ? look_.Images->width() : 0;
    in.marginX = look_.MarginX;
    in.marginY = look_.MarginY;
    in.showDelete = look_.ShowDelete;
    in.messageCount = MessageCount();
    in.scrollerVisible = scroller_.Visible();
    in.positionTextWidth = positionTextWidth();
    return computeAlertLayout(in);
}

int TAlertWindow::measureCurrent() const {
    // Position 1 is index 0. With no valid message the height is 0.
    const int index = scroller_.Position() - 1;
    if (index < 0 || index >= MessageCount())
        return 0;
    const QRect text = Layout().text;
    MarkupCanvas canvas = markupCanvas();
    MarkupOptions o = markupOptions();
    o.measureOnly = true;
    MarkupResult r;
    // The current message is measured at the text area's width with an unbounded height.
    DrawMarkup(canvas, texts_[index], QRect(text.left(), text.top(), text.width(), kMeasureExtent), o, &r);
    return r.height;
}

void TAlertWindow::updateScrollState() {
    canScrollUp_ = false;
    canScrollDown_ = false;
    messageHeight_ = measureCurrent();
    const int areaHeight = Layout().text.height();
    // Scrolling is offered only when ShowScrollers is set and the message is taller than the area.
    // For example, with area 60 and message 100, offset 0 enables down only, and offset 40 enables
    // up only.
    if (areaHeight < messageHeight_ && look_.ShowScrollers) {
        canScrollDown_ = messageHeight_ > areaHeight + scrollOffset_;
        canScrollUp_ = scrollOffset_ > 0;
    }
}

// Mouse -----------------------------------------------------------------------------

QString TAlertWindow::hint(Button b) const {
    switch (b) {
    case btnClose:
        return look_.HintCloseBtn;
    case btnPrev:
        return look_.HintPrevBtn;
    case btnNext:
        return look_.HintNextBtn;
    case btnDelete:
        return look_.HintDeleteBtn;
    case btnPopup:
        return look_.HintPopupBtn;
    // Scroll buttons have no hint, so they get no tooltip.
    default:
        return {};
    }
}

bool TAlertWindow::buttonShown(Button b) const {
    switch (b) {
    case btnPrev:
        // Previous and next are shown only with two or more messages, and only when they can move.
        // The close button (default) is always shown.
        return scroller_.CanGoBack() && scroller_.Visible();
    case btnNext:
        return scroller_.CanGoForward() && scroller_.Visible();
    case btnDelete:
        return look_.ShowDelete && MessageCount() > 0;
    case btnPopup:
        return look_.ShowPopup;
    case btnScrollUp:
        return canScrollUp_;
    case btnScrollDown:
        return canScrollDown_;
    default:
        return true;
    }
}

// A press only counts on a button that is there: the navigation buttons with
// more than one message, the others while they are shown. (A press where a
// hidden button would be belongs to the text under it.)
bool TAlertWindow::buttonPressable(Button b) const {
    switch (b) {
    case btnPrev:
    case btnNext:
        return MessageCount() > 1;
    default:
        return buttonShown(b);
    }
}

// Maps a button to its rectangle in the given layout. An unknown button gets an empty rectangle
// that contains nothing.
static QRect buttonRect(const AlertLayout& l, TAlertWindow::Button b) {
    switch (b) {
    case TAlertWindow::btnClose:
        return l.close;
    case TAlertWindow::btnPrev:
        return l.prev;
    case TAlertWindow::btnNext:
        return l.next;
    case TAlertWindow::btnDelete:
        return l.del;
    case TAlertWindow::btnPopup:
        return l.popup;
    case TAlertWindow::btnScrollUp:
        return l.scrollUp;
    case TAlertWindow::btnScrollDown:
        return l.scrollDown;
    default:
        return {};
    }
}

void TAlertWindow::mousePressEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // A press on a link is a click on it (the classic popup saw it when the
    // press gave it the focus, which it handed back at once).
    linkClick(pos);
    const AlertLayout l = Layout();
    if (l.caption.contains(pos)) {
        // The local press point is kept so that a later global position minus it gives the popup's
        // new top-left.
        pressPoint_ = pos;
        dragging_ = true;
        return;
    }
    dragging_ = false;
    for (int i = 0; i < btnCount; ++i) {
        const auto b = static_cast<Button>(i);
        // Buttons are only marked here. releasePressed() acts on them when the mouse is released.
        if (buttonPressable(b) && buttonRect(l, b).contains(pos)) {
            pressed_[b] = true;
            repaint(buttonRect(l, b));
            // The scroll buttons also start auto-repeat, while the release adds one step of its
            // own.
            if (b == btnScrollUp || b == btnScrollDown)
                repeat_.start();
        }
    }
}

void TAlertWindow::mouseMoveEvent(QMouseEvent* e) {
    const QPoint pos = e->position().toPoint();
    // Links are hit-tested on every move, even during a drag.
    linkHover(pos);
    if (OnMouseMove)
        OnMouseMove(this);
    if (dragging_) {
        // The popup follows the mouse only while the left button is held, so a drag ends quietly
        // if the button is released outside.
        if (e->buttons() & Qt::LeftButton) {
            move(e->globalPosition().toPoint() - pressPoint_);
            placed_ = true;
            if (look_.AlwaysOnTop)
                raise();
        }
        return;
    }
    const AlertLayout l = Layout();
    for (int i = 0; i < btnCount; ++i) {
        const auto b = static_cast<Button>(i);
        const QRect r = buttonRect(l, b);
        const bool inside = buttonShown(b) && r.contains(pos);
        if (inside && !hot_[b]) {
            hot_[b] = true;
            repaint(r);
            const QString h = hint(b);
            if (!h.isEmpty()) {
                setToolTip(h);
                // Hides a tip that may still show the previous hint.
                QToolTip::hideText();
            }
        } else if (!inside && (hot_[b] || pressed_[b])) {
            hot_[b] = false;
            pressed_[b] = false;
            repaint(r);
            if (!hint(b).isEmpty() && toolTip() == hint(b))
                setToolTip(QString());
        }
    }
}

void TAlertWindow::mouseReleaseEvent(QMouseEvent*) {
    repeat_.stop();
    // Ending a drag reports the move and performs no button action.
    if (dragging_) {
        dragging_ = false;
        if (OnWindowMoved)
            OnWindowMoved(this);
        return;
    }
    releasePressed();
}

void TAlertWindow::releasePressed() {
    // Only the first pressed button in this order is handled. current is the 0-based index of the
    // shown message.
    const int current = scroller_.Position() - 1;
    if (pressed_[btnClose]) {
        pressed_[btnClose] = false;
        // With AutoDelete, closing also removes the shown message, through the host's
        // OnDeleteMessage when one is set.
        if (look_.AutoDelete && current >= 0 && current < MessageCount()) {
            if (OnDeleteMessage)
                OnDeleteMessage(this, current);
            else
                DeleteMessage(current);
        }
        CloseAlert();
    } else if (pressed_[btnPrev]) {
        pressed_[btnPrev] = false;
        scrollOffset_ = 0;
        // The position moves only if it can, and OnPrevMessage runs only after a real move. The
        // same holds for next below.
        const bool back = scroller_.CanGoBack();
        if (back)
            scroller_.SetPosition(scroller_.Position() - 1);
        update();
        if (back && OnPrevMessage)
            OnPrevMessage(this);
    } else if (pressed_[btnNext]) {
        pressed_[btnNext] = false;
        scrollOffset_ = 0;
        const bool forward = scroller_.CanGoForward();
        if (forward)
            scroller_.SetPosition(scroller_.Position() + 1);
        update();
        if (forward && OnNextMessage)
            OnNextMessage(this);
    } else if (pressed_[btnDelete]) {
        pressed_[btnDelete] = false;
        scrollOffset_ = 0;
        if (current >= 0 && current < MessageCount()) {
            if (OnDeleteMessage)
                OnDeleteMessage(this, current);
            else
                DeleteMessage(current);
        }
        update();
    } else if (pressed_[btnPopup]) {
        pressed_[btnPopup] = false;
        repaint();
        const QRect r = Layout().popup;
        // The menu is reported at the top-right of the popup button, with the popup's own x() and
        // y() added to the button's rectangle.
        const QPoint at(x() + r.left() + r.width(), y() + r.top());
        if (OnPopupbtnClick)
            OnPopupbtnClick(this, at);
    } else if (pressed_[btnScrollUp]) {
        pressed_[btnScrollUp] = false;
        scrollStep(btnScrollUp);
    } else if (pressed_[btnScrollDown]) {
        pressed_[btnScrollDown] = false;
        scrollStep(btnScrollDown);
    } else if (OnAlertClick) {
        OnAlertClick(this);
    }
    // Catches a change of the shown text made by any branch above.
    announce();
}

QString TAlertWindow::ButtonName(Button b) const {
    // A non-empty hint is the name. Otherwise a fixed Spanish fallback is used, so assistive tools
    // never get an empty button name.
    const QString h = hint(b);
    if (!h.isEmpty())
        return h;
    switch (b) {
    case btnClose:
        return QStringLiteral("Cerrar");
    case btnPrev:
        return QStringLiteral("Anterior");
    case btnNext:
        return QStringLiteral("Siguiente");
    case btnDelete:
        return QStringLiteral("Quitar");
    case btnPopup:
        return QStringLiteral("Men\u00fa");
    case btnScrollUp:
        return QStringLiteral("Subir");
    case btnScrollDown:
        return QStringLiteral("Bajar");
    default:
        return {};
    }
}

QRect TAlertWindow::ButtonRect(Button b) const {
    return buttonRect(Layout(), b);
}

void TAlertWindow::PressButton(Button b) {
    // The same test a mouse press uses. Hot and pressed marks are cleared first so that
    // releasePressed() handles only this button.
    if (!buttonPressable(b))
        return;
    clearButtons();
    pressed_[b] = true;
    releasePressed();
}

void TAlertWindow::ActivateLink(const QString& anchor) {
    // The host receives the anchor and the 0-based index of the shown message. Without a handler
    // the link is opened directly.
    if (OnAnchorClick)
        OnAnchorClick(this, anchor, scroller_.Position() - 1);
    else
        openLink(anchor);
}

void TAlertWindow::scrollStep(Button b) {
    if (b == btnScrollUp) {
        // Up needs at least one full step of offset. Down continues while offset plus area height
        // is below the message height plus one step. For example, with area 60 and height 100,
        // offset 36 gives 96 < 104, so the offset becomes 40 and down then switches off.
        if (canScrollUp_ && scrollOffset_ > kScrollStep - 1)
            scrollOffset_ -= kScrollStep;
    } else if (canScrollDown_ && scrollOffset_ + Layout().text.height() < messageHeight_ + kScrollStep) {
        scrollOffset_ += kScrollStep;
    }
    updateScrollState();
    update();
}

void TAlertWindow::clearButtons() {
    hot_.fill(false);
    pressed_.fill(false);
}

// Leaving the popup cancels any drag, repeat, hover and press, so nothing carries over to the next
// entry.
void TAlertWindow::leaveEvent(QEvent*) {
    dragging_ = false;
    repeat_.stop();
    clearButtons();
    repaint();
    setToolTip(QString());
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// Links -----------------------------------------------------------------------------

MarkupCanvas TAlertWindow::markupCanvas() const {
    MarkupCanvas canvas;
    canvas.device = this;
    canvas.font = look_.Font;
    canvas.fontColor = look_.FontColor;
    return canvas;
}

// The same options are used for every pass, so the laid-out text agrees between them.
MarkupOptions TAlertWindow::markupOptions() const {
    // Measuring, hit-testing and drawing lay the text out alike.
    MarkupOptions o;
    o.linkColor = look_.URLColor;
    o.hoverStyle = look_.Hover;
    // Passing the hovered link lets drawing highlight it.
    o.hoverLink = hoverLink_;
    o.images = look_.Images;
    o.pictures = look_.Pictures;
    o.shadowColor = clGray;
    return o;
}

bool TAlertWindow::hitTest(const QPoint& pos, QString* anchor, int* link, QRect* rect) const {
    const int index = scroller_.Position() - 1;
    if (index < 0 || index >= MessageCount())
        return false;
    QRect area = Layout().text;
    // When the text is scrolled, the area is extended 1000 pixels down so that lines moved up into
    // view still take part in the layout.
    if (scrollOffset_ > 0)
        area.setBottom(area.bottom() + 1000);
    MarkupCanvas canvas = markupCanvas();
    MarkupOptions o = markupOptions();
    o.hitTest = true;
    // The point is moved into the unscrolled text's coordinates, and the hit rectangle is moved
    // back by the same offset.
    o.point = QPoint(pos.x(), pos.y() + scrollOffset_);
    MarkupResult r;
    if (!DrawMarkup(canvas, texts_[index], area, o, &r))
        return false;
    *anchor = r.anchor;
    *link = r.hitLink;
    *rect = r.hitRect.translated(0, -scrollOffset_);
    return true;
}

void TAlertWindow::linkHover(const QPoint& pos) {
    QString anchor;
    int link = -1;
    QRect rect;
    if (hitTest(pos, &anchor, &link, &rect)) {
        setCursor(Qt::PointingHandCursor);
        // Old and new link areas are repainted only with the Hover style. hoverLink_ is tracked
        // either way, since markupOptions() passes it on.
        if (link != hoverLink_ && look_.Hover) {
            if (hoverLink_ >= 0)
                update(hoverRect_);
            update(rect);
        }
        hoverLink_ = link;
        hoverRect_ = rect;
        return;
    }
    setCursor(Qt::ArrowCursor);
    if (hoverLink_ >= 0 && look_.Hover)
        update(hoverRect_);
    hoverLink_ = -1;
}

void TAlertWindow::linkClick(const QPoint& pos) {
    QString anchor;
    int link = -1;
    QRect rect;
    if (!hitTest(pos, &anchor, &link, &rect))
        return;
    // After activation the hover area is repainted, since the handler may have changed what is
    // shown.
    ActivateLink(anchor);
    if (hoverLink_ >= 0 && look_.Hover)
        update(hoverRect_);
}

} // namespace mz
