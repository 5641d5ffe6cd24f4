// Publishing a widget class to assistive technology through an interface of
// the program's own.
//
// Qt asks for a widget's accessible interface while the widget is being made,
// so the factory that makes it must be installed before: a constructor passes
// its parent through WithAccessibleFactory<factory>, which installs the
// factory once for the whole process and returns the parent unchanged.
// WidgetOfClass tells a factory whether Qt asks about the class it serves.
//
// User-interface thread only; Qt owns the interfaces the factories make.
#pragma once

#include <QAccessible>
#include <QLatin1String>
#include <QObject>
#include <QWidget>

namespace mz {

template <QAccessible::InterfaceFactory Factory> QWidget* WithAccessibleFactory(QWidget* parent) {
    static const bool installed = [] {
        QAccessible::installFactory(Factory);
        return true;
    }();
    (void)installed;
    return parent;
}

// `object` as a widget when it is one of the class Qt names `className`
// (such as "mz::LinkLabel"), else null.
template <class Widget> Widget* WidgetOfClass(const QString& className, QObject* object, const char* wanted) {
    if (className != QLatin1String(wanted) || !object || !object->isWidgetType())
        return nullptr;
    return static_cast<Widget*>(object);
}

} // namespace mz
