// Where the user's own files live: the settings "Kovrin.ini" and the
// favourites "Favoritos.xml", and beside them the help page "leeme.htm".
//
// An installation of the user's own keeps them beside the executable, which
// the user may write. A system installation (a Debian package under /usr)
// cannot be written by its users: there each user gets copies of the
// installed defaults in the user's data directory
// (~/.local/share/morvek-zefra/, or $XDG_DATA_HOME/morvek-zefra/), made on
// the first start and never overwritten afterwards, so what the user changed
// stays. The help page is refreshed from the installation at every start,
// being no user's file.
//
// Plain functions over directory paths spelt as the file system spells them,
// with a trailing "/". User-interface thread; UserDataDirectory needs the
// application object.
#pragma once

#include <string>

namespace mz {

inline constexpr const char* kUserFileNames[] = {"Kovrin.ini", "Favoritos.xml"};
inline constexpr const char* kHelpFileName = "leeme.htm";

// The user's data directory for the program, with its trailing "/".
std::string UserDataDirectory();

// Whether the program may create and replace files in `dir`.
bool DirectoryWritable(const std::string& dir);

// The directory the program keeps its user files in: `programDir` when it
// is writable; else `userDir`, created and filled from `programDir` as
// described above. When `userDir` cannot be made, `programDir` (the program
// then reports what it cannot write as it does anywhere).
std::string SettleUserFiles(const std::string& programDir, const std::string& userDir,
                            bool programDirWritable);

} // namespace mz
