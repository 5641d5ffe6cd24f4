/*
 * A label that acts as a link. It switches between normal, visited and hover fonts and colours,
 * draws a focus frame, and turns a left click released inside it, or Return, Enter or Space, into
 * Click. Click hands the event to a connected clicked handler or an action when one exists;
 * otherwise it opens HyperLink. An accessibility interface presents the label as a link whose
 * press action takes the same path.
 */
#include "shell/LinkLabel.h"

#include "platform/AccessibleFactory.h"
#include "platform/Addresses.h"
#include "platform/DesktopStyle.h"
#include "platform/ErrorBox.h"
#include "platform/LinkOpener.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionFocusRect>

namespace mz {

namespace {

TextFont underlined(QFont font, std::uint32_t bgr) {
    font.setUnderline(true);
    return {font, colorFromBgr(bgr)};
}

// The label as a link for assistive technology.
class LinkLabelAccessible : public QAccessibleWidget {
public:
    explicit LinkLabelAccessible(LinkLabel* label) : QAccessibleWidget(label, QAccessible::Link) {
        addControllingSignal(QStringLiteral("clicked()"));
    }

    QString text(QAccessible::Text t) const override {
        // Without an explicit accessible name the visible text is used without its ampersands, so
        // "&Abrir" reads "Abrir".
        if (t == QAccessible::Name && widget()->accessibleName().isEmpty())
            return label()->text().remove(QLatin1Char('&'));
        // The value read out is the link target itself.
        if (t == QAccessible::Value)
            return label()->HyperLink();
        return QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.linked = true;
        // traversed follows Visited, so a reader can tell a followed link.
        s.traversed = label()->Visited();
        return s;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString& name) override {
        if (name != pressAction())
            return;
        // Later, from the event loop: a click may open a modal dialog, and
        // the reader waits for this call to return.
        QMetaObject::invokeMethod(
            label(),
            [l = QPointer<LinkLabel>(label())] {
                if (l)
                    l->Activate();
            },
            Qt::QueuedConnection);
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    LinkLabel* label() const { return static_cast<LinkLabel*>(widget()); }
};

QAccessibleInterface* linkLabelFactory(const QString& className, QObject* object) {
    // An interface is made only for LinkLabel widgets; any other class gets null, leaving it to
    // other factories.
    if (LinkLabel* label = WidgetOfClass<LinkLabel>(className, object, "mz::LinkLabel"))
        return new LinkLabelAccessible(label);
    return nullptr;
}

} // namespace

LinkLaunchError::LinkLaunchError() : std::runtime_error("No link for launching web browser.") {}

LinkLabel::LinkLabel(QWidget* parent)
    : QLabel(WithAccessibleFactory<linkLabelFactory>(parent)), m_hoverLinkFont(underlined(font(), 0xFF0000)),
      m_linkFont(underlined(font(), 0x800000)), m_visitedLinkFont(underlined(font(), 0x800080)),
      m_hyperLink(kWebSite) {
    setText(QStringLiteral("Sitio oficial Tarvelnix"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    UpdateLinkFont();
}

LinkLabel::~LinkLabel() = default;

void LinkLabel::setHoverLinkFont(const TextFont& font) {
    m_hoverLinkFont = font;
    UpdateLinkFont();
}

void LinkLabel::setLinkFont(const TextFont& font) {
    m_linkFont = font;
    UpdateLinkFont();
}

void LinkLabel::setVisitedLinkFont(const TextFont& font) {
    m_visitedLinkFont = font;
    UpdateLinkFont();
}

void LinkLabel::setHyperLink(const QString& link) {
    if (link == m_hyperLink)
        return;
    m_hyperLink = link;
    // A new target counts as not visited. The text is filled only when empty, so a caption already
    // set is kept.
    setVisited(false);
    if (text().isEmpty())
        setText(link);
}

void LinkLabel::setVisited(bool visited) {
    if (visited == m_visited)
        return;
    m_visited = visited;
    UpdateLinkFont();
}

void LinkLabel::setAction(QAction* action) {
    m_action = action;
}

void LinkLabel::Launch(const QString& text) {
    // Only HyperLink is ever opened, so a blank HyperLink leaves nothing to
    // open whatever the text says; marking the label visited then would
    // claim a visit that never happened.
    if (m_hyperLink.trimmed().isEmpty())
        throw LinkLaunchError();
    openLink(m_hyperLink); // a link the desktop cannot open is not reported
    // A blank text marks nothing visited. Click passes an empty text, so a plain click opens the
    // link without changing the visited look.
    if (!text.trimmed().isEmpty())
        setVisited(true);
}

void LinkLabel::UpdateLinkFont() {
    // Hover takes precedence over visited, and visited over the normal font.
    const TextFont& shown = m_hover ? m_hoverLinkFont : m_visited ? m_visitedLinkFont : m_linkFont;
    setFont(shown.font);
    QPalette colours = palette();
    // The colour goes into the palette's WindowText, the role a label's text is painted with.
    colours.setColor(QPalette::WindowText, shown.color);
    setPalette(colours);
}

void LinkLabel::enterEvent(QEnterEvent* event) {
    QLabel::enterEvent(event);
    m_hover = true;
    UpdateLinkFont();
}

void LinkLabel::leaveEvent(QEvent* event) {
    QLabel::leaveEvent(event);
    m_hover = false;
    UpdateLinkFont();
}

void LinkLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mousePressEvent(event);
        return;
    }
    // Accepting the press makes the label the receiver of the release.
    m_pressed = true;
    event->accept();
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QLabel::mouseReleaseEvent(event);
        return;
    }
    // A click needs both the press and the release on the label; releasing outside after pressing
    // inside only clears m_pressed.
    const bool click = m_pressed && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        Click();
}

void LinkLabel::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        // Return, Enter and Space click at once; every other key goes on to QLabel.
        event->accept();
        Click();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void LinkLabel::paintEvent(QPaintEvent* event) {
    QLabel::paintEvent(event);
    // The focus frame is drawn over the label's own painting, around the contents rectangle, only
    // while the label has focus.
    if (!hasFocus())
        return;
    QPainter p(this);
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = contentsRect();
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
}

bool LinkLabel::HasClickHandler() const {
    return isSignalConnected(QMetaMethod::fromSignal(&LinkLabel::clicked));
}

void LinkLabel::Click() {
    // A connected handler, an action or an empty link means the label only reports the click: the
    // action is triggered and clicked is emitted. Otherwise the link is opened. A link that is
    // blank but not empty still reaches Launch, which throws, and its message is shown in the
    // error box.
    if (HasClickHandler() || m_action || m_hyperLink.isEmpty()) {
        if (m_action)
            m_action->trigger();
        emit clicked();
        return;
    }
    try {
        Launch(QString());
    } catch (const LinkLaunchError& error) {
        showErrorBox(errorText(error));
    }
}

} // namespace mz
