// Where the running executable lies.
//
// ExecutableDir answers the directory of the running program's executable,
// symbolic links resolved, with a trailing "/", spelled as the file system
// spells it; empty text when the system cannot say. Any thread.
#pragma once

#include <string>

namespace mz {

std::string ExecutableDir();

} // namespace mz
