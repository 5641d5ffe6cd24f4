// When the news panel of the resources page covers the page, and how the
// loaded document is adjusted, without the widgets.
//
// The panel lies at its design place, out of sight, until the resources page
// is made active while the machine is online: then it is aligned to fill the
// page. Making the page active while offline sets the alignment to none,
// which leaves the panel where it is: out of sight if it never filled the
// page, still covering it if it did. Changes to other pages do nothing.
//
// The panel shows only a document that loaded: a load that fails hides it,
// so the static content shows, and the next load that succeeds shows it
// again.
//
// When a load completes, the body loses its border only if the resources
// page is active at that moment; its scroll bars go always.
//
// The state outlives the browser: a browser made for the next opening of the
// window takes the alignment the page had. Plain C++, no threads.
#pragma once

#include <optional>

namespace mz {

enum class TNewsAlign { None, Client };

// What to do to the body of a document that finished loading.
struct TBodySteps {
    bool BorderNone = false;
    bool OverflowHidden = false;

    bool operator==(const TBodySteps&) const = default;
};

class TNewsPanelLogic {
public:
    // The active page changed; returns the alignment to set, or nothing.
    std::optional<TNewsAlign> PageChanged(bool recursosActive, bool online);
    TNewsAlign Align() const { return align_; }

    // A load ended; returns the steps for the document, none after a failure.
    TBodySteps DocumentComplete(bool ok, bool recursosActive);
    // The panel has a document to show.
    bool Loaded() const { return loaded_; }

    // A new browser starts without a document.
    void BrowserMade() { loaded_ = false; }

private:
    TNewsAlign align_ = TNewsAlign::None;
    bool loaded_ = false;
};

} // namespace mz
