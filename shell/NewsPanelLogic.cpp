/*
 * Records the panel's alignment when the active page changes and the load result when a load ends;
 * Align and Loaded read them back.
 */
#include "shell/NewsPanelLogic.h"

namespace mz {

std::optional<TNewsAlign> TNewsPanelLogic::PageChanged(bool recursosActive, bool online) {
    if (!recursosActive)
        return std::nullopt;
    align_ = online ? TNewsAlign::Client : TNewsAlign::None;
    return align_;
}

TBodySteps TNewsPanelLogic::DocumentComplete(bool ok, bool recursosActive) {
    loaded_ = ok;
    if (!ok)
        return {};
    return {recursosActive, true};
}

} // namespace mz
