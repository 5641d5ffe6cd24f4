/*
 * Converts file-system names from UTF-8 into Windows-1252 message text.
 */
#include "platform/ErrorText.h"

#include "platform/Win1252.h"

namespace mz {

std::string FileNameInText(std::string_view fileSystemName) {
    return utf8ToCp1252(fileSystemName);
}

} // namespace mz
