// The embedded browser of the resources page, as the program sees it.
//
// The program itself links no web engine: a browser runs in the helper
// process "morvek-zefra-noticias" beside the executable
// (NewsBrowserProcess.h) while the options window is open, or is a test's
// fake. Without one the page shows its static content only.
//
// A browser is a window onto one page: it shows what Navigate asked for, and
// nothing the page does can take it elsewhere, open windows, download, read
// files, ask for permissions or show dialogs. A link the user follows away
// from the page is handed to OnLeave (the program opens it in the user's own
// browser) and the panel stays where it was.
//
// The browser owns its view (a child of the parent given to the maker) and
// everything the engine made for it; destroying the browser ends them all.
// Its callbacks and answers never come after it was destroyed.
// User-interface thread only.
#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace mz {

class TNewsBrowser {
public:
    virtual ~TNewsBrowser() = default;

    // The view to place on the page.
    virtual QWidget* View() = 0;
    // Loads `url` as the one page the browser shows.
    virtual void Navigate(const QUrl& url) = 0;
    // Adjusts the loaded document through its document object model: when
    // `borderNone`, an HTML document with a body gets the body's border style
    // "none"; when `overflowHidden`, an HTML document with a body gets the
    // body's overflow "hidden". A document without a body is left untouched.
    virtual void AdjustBody(bool borderNone, bool overflowHidden) = 0;
    // Answers, perhaps later, whether the current document exists and is an
    // HTML document.
    virtual void HasHtmlDocument(std::function<void(bool)> answer) = 0;

    // A load ended: `ok` is false when the page could not be loaded.
    std::function<void(bool ok)> OnDocumentComplete;
    // The user followed a link away from the page.
    std::function<void(const QUrl&)> OnLeave;
};

// Makes a browser for the page, or nothing when there is none to make.
using NewsBrowserMaker = std::function<std::unique_ptr<TNewsBrowser>(QWidget* parent)>;

} // namespace mz
