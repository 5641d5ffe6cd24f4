// The program's rule for the text of an error.
//
// Every failure the program reports carries Windows-1252 text in what(): the
// engine's messages, the settings' file errors, the passage errors and the
// shell's own. Text that comes from elsewhere is converted when the message
// is made, never later:
// - fixed words written in the source (UTF-8) through utf8ToCp1252;
// - a file or directory name, which the file system spells in UTF-8, through
//   FileNameInText below; a character the code page lacks becomes '?';
// - table and settings values are Windows-1252 already and go in as they are.
// The error box decodes what() as Windows-1252 (fromCp1252) and nothing else,
// so every message shows as it was meant whatever its origin.
//
// Plain functions without state; any thread may call them. No Qt.
#pragma once

#include <string>
#include <string_view>

namespace mz {

// A file-system name (UTF-8) as Windows-1252 text for a message.
std::string FileNameInText(std::string_view fileSystemName);

} // namespace mz
