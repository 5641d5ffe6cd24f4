// The alert popup as assistive technology sees it.
//
// The popup paints everything itself, so Qt would publish it as an empty
// window. This unit gives it an accessible interface of its own: a
// notification named after the passage's heading, whose text is the current
// message as plain text (verse numbers included, MarkupPlainText.h), with
// one child per button a click can press now (close, previous, next, delete,
// menu; named after their hints) and one per link of the current message,
// each of them pressable through its action. The popup never takes the
// focus, and neither do its parts.
//
// The popup calls the two notify functions when a message is shown and when
// the shown message is replaced, so that a screen reader reads it where the
// focus is. InstallAlertAccessibility registers the interface with Qt; the
// popup does that before it is made, since Qt may ask for its interface
// while it is being made. It returns its argument.
//
// Qt's accessibility cache owns the interfaces. User-interface thread only.
#pragma once

#include <QString>

class QWidget;

namespace mz {

class TAlertWindow;

QWidget* InstallAlertAccessibility(QWidget* owner);

// The popup appeared with its current message.
void NotifyAlertShown(TAlertWindow* popup);
// The popup, already showing, now shows `text` in place of `previous`
// (both plain text).
void NotifyAlertReplaced(TAlertWindow* popup, const QString& previous, const QString& text);

} // namespace mz
