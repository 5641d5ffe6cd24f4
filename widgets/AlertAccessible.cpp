/*
 * Gives the self-painted alert popup an accessible tree. The factory wraps each TAlertWindow in an
 * AlertAccessible, which lists one child per available button and per link of the current message.
 * Children are identified by integer keys, and their interfaces are created lazily, registered
 * with Qt's accessibility cache and remembered by id, so repeated queries return the same object.
 * Each part holds a guarded pointer to the popup and re-derives its name, area and presence from
 * the popup on every call, so a part left over from an earlier message reports itself invalid. The
 * two notify functions send Qt events when the popup is shown or its message replaced.
 */
#include "widgets/AlertAccessible.h"

#include "platform/AccessibleFactory.h"
#include "widgets/AlertWindow.h"
#include "widgets/MarkupPlainText.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QWindow>

#include <vector>

namespace mz {

namespace {

// The buttons published, in the order a reader meets them.
constexpr TAlertWindow::Button kButtons[] = {TAlertWindow::btnClose, TAlertWindow::btnPrev,
                                             TAlertWindow::btnNext, TAlertWindow::btnDelete,
                                             TAlertWindow::btnPopup};
// Keys of the children: a button's number, or kLinkKey + the link's index.
constexpr int kLinkKey = 100;

// The plain form is rebuilt from the current message on every call. Nothing is cached, so the
// answers always follow the message now shown.
MarkupPlain plainOf(const TAlertWindow* w) {
    return markupPlainText(w->CurrentText());
}

// A button or a link of the popup: painted, so it has no widget of its own.
class AlertPartAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    // The key is fixed for the life of the part, but what it denotes is looked up again each time.
    // Link key 101 means whatever the second link of the current message is.
    AlertPartAccessible(TAlertWindow* popup, int key) : popup_(popup), key_(key) {}

    // The popup pointer is tested before present(), because present() dereferences it.
    bool isValid() const override { return popup_ && present(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return popup_ ? popup_->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>>
    relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(popup_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // Only the name is published. A link with empty text is named after its anchor, and a button
    // uses the popup's name for it, which is its hint or a fallback.
    QString text(QAccessible::Text t) const override {
        if (!popup_ || t != QAccessible::Name)
            return {};
        if (isLink()) {
            const MarkupLink l = link();
            return l.text.isEmpty() ? l.anchor : l.text;
        }
        return popup_->ButtonName(button());
    }
    void setText(QAccessible::Text, const QString&) override {}

    // Links share the whole text area, since their exact position within the painted text is not
    // tracked here. The area is converted to global coordinates.
    QRect rect() const override {
        if (!popup_)
            return {};
        // A link is somewhere in the text: its whole area stands for it.
        const QRect r = isLink() ? popup_->Layout().text : popup_->ButtonRect(button());
        return QRect(popup_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return isLink() ? QAccessible::Link : QAccessible::Button; }
    QAccessible::State state() const override {
        QAccessible::State s;
        // A part is reported invisible and offscreen when the popup is gone or hidden, or when its
        // button or link is no longer present.
        s.invisible = !popup_ || !popup_->isVisible() || !present();
        s.offscreen = s.invisible;
        if (isLink())
            s.linked = true;
        return s;
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    // Presence is checked again at press time. A stale part, such as a link key past the end of a
    // shorter new message, does nothing.
    void doAction(const QString& name) override {
        if (!popup_ || name != pressAction() || !present())
            return;
        if (isLink())
            popup_->ActivateLink(link().anchor);
        else
            popup_->PressButton(button());
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

private:
    bool isLink() const { return key_ >= kLinkKey; }
    TAlertWindow::Button button() const { return static_cast<TAlertWindow::Button>(key_); }
    // QList::value yields a default link for an index out of range, so a stale key gives an empty
    // link rather than failing.
    MarkupLink link() const { return plainOf(popup_).links.value(key_ - kLinkKey); }
    bool present() const {
        if (isLink())
            return key_ - kLinkKey < plainOf(popup_).links.size();
        return popup_->ButtonAvailable(button());
    }

    QPointer<TAlertWindow> popup_;
    const int key_;
};

class AlertAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    // The popup is published with the Notification role.
    explicit AlertAccessible(TAlertWindow* popup) : QAccessibleWidget(popup, QAccessible::Notification) {}
    // Every part created by part() was registered with Qt's cache, and its id was kept. They are
    // all deleted here so that no part outlives its parent interface.
    ~AlertAccessible() override {
        for (const QAccessible::Id id : std::as_const(parts_))
            QAccessible::deleteAccessibleInterface(id);
    }

    TAlertWindow* popup() const { return static_cast<TAlertWindow*>(widget()); }

    QString text(QAccessible::Text t) const override {
        switch (t) {
        case QAccessible::Name:
            // The heading of the current message becomes the name, and its body becomes the
            // description.
            return plainOf(popup()).heading;
        case QAccessible::Description:
            return plainOf(popup()).text;
        default:
            return QAccessibleWidget::text(t);
        }
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        // The popup never takes the focus, so the state forces focusable and focused off whatever
        // the base reports. It is marked read-only multi-line text.
        s.focusable = false;
        s.focused = false;
        s.readOnly = true;
        s.multiLine = true;
        return s;
    }

    // Children are recounted from the popup each time, so the count follows buttons appearing and
    // messages changing.
    int childCount() const override { return static_cast<int>(keys().size()); }
    QAccessibleInterface* child(int index) const override {
        const std::vector<int> k = keys();
        if (index < 0 || index >= static_cast<int>(k.size()))
            return nullptr;
        return part(k[static_cast<size_t>(index)]);
    }
    // Only parts already created can be found. A child that was never asked for cannot be the
    // interface passed in, so -1 is correct for it.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const std::vector<int> k = keys();
        for (size_t i = 0; i < k.size(); ++i)
            if (parts_.contains(k[i]) && QAccessible::accessibleInterface(parts_.value(k[i])) == child)
                return static_cast<int>(i);
        return -1;
    }
    // Only buttons are hit-tested. Every link's area is the whole text area, so including links
    // would make them cover the text.
    QAccessibleInterface* childAt(int x, int y) const override {
        for (int i = 0; i < childCount(); ++i)
            if (QAccessibleInterface* c = child(i);
                c && c->role() == QAccessible::Button && c->rect().contains(x, y))
                return c;
        return nullptr;
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }

    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The text: the whole message, read only, without selection or caret.
    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    // An end that is negative or past the size means the end of the text, and the start is clamped
    // into 0..end. For example, with 10 characters, text(3, -1) returns the 7 characters from 3.
    QString text(int start, int end) const override {
        const QString all = plainOf(popup()).text;
        if (end < 0 || end > all.size())
            end = static_cast<int>(all.size());
        start = std::clamp(start, 0, end);
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(plainOf(popup()).text.size()); }
    // Character positions are not tracked, so every offset reports the whole text area.
    QRect characterRect(int) const override {
        const QRect r = popup()->Layout().text;
        return QRect(popup()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    // No attributes: each offset is reported as an empty run at that offset.
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

private:
    // The order is fixed: available buttons in kButtons order, then one key per link. A child
    // index therefore changes meaning when a button comes or goes.
    std::vector<int> keys() const {
        std::vector<int> k;
        for (const TAlertWindow::Button b : kButtons)
            if (popup()->ButtonAvailable(b))
                k.push_back(b);
        const auto links = plainOf(popup()).links.size();
        for (int i = 0; i < links; ++i)
            k.push_back(kLinkKey + i);
        return k;
    }
    // Parts are created on first request and registered with Qt, which owns them. Only the id is
    // stored. parts_ is mutable because this is reached from const getters.
    QAccessibleInterface* part(int key) const {
        if (!parts_.contains(key)) {
            auto* iface = new AlertPartAccessible(popup(), key);
            parts_.insert(key, QAccessible::registerAccessibleInterface(iface));
        }
        return QAccessible::accessibleInterface(parts_.value(key));
    }

    mutable QHash<int, QAccessible::Id> parts_;
};

QAccessibleInterface* alertFactory(const QString& className, QObject* object) {
    // An interface is made only for objects that WidgetOfClass resolves to a TAlertWindow for this
    // class name. Any other object gets nullptr, so Qt falls back to its default.
    if (TAlertWindow* popup = WidgetOfClass<TAlertWindow>(className, object, "mz::TAlertWindow"))
        return new AlertAccessible(popup);
    return nullptr;
}

} // namespace

QWidget* InstallAlertAccessibility(QWidget* owner) {
    // The factory is installed through WithAccessibleFactory, and the owner is returned so the
    // call can sit in a base-class initializer.
    return WithAccessibleFactory<alertFactory>(owner);
}

void NotifyAlertShown(TAlertWindow* popup) {
    // Nothing is sent while no assistive technology is active.
    if (!QAccessible::isActive())
        return;
    // Readers announce an alert where the focus is; the name and the text
    // follow, since a reader may have asked for them before the show.
    QAccessibleEvent alert(popup, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
    QAccessibleEvent name(popup, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
}

void NotifyAlertReplaced(TAlertWindow* popup, const QString& previous, const QString& text) {
    if (!QAccessible::isActive())
        return;
    // The name change and the text update (the whole text, from offset 0, previous to new) go out
    // before the Alert, so the alert is raised after the content has already changed.
    QAccessibleEvent name(popup, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&name);
    QAccessibleTextUpdateEvent update(popup, 0, previous, text);
    QAccessible::updateAccessibility(&update);
    QAccessibleEvent alert(popup, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

} // namespace mz
