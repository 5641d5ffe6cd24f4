// FailureText: what the error box says about a failure that ended an event.
//
// The user reads Spanish. The program's own failures already speak it and
// pass unchanged (decoded by errorText): a passage that cannot be composed, a
// reference without a book. The others are put into Spanish here:
//   - a settings file that cannot be read or written names the file and the
//     reason ("no existe", "el sistema de archivos es de solo lectura", ...);
//   - the dataset's framework errors ("No Records", a missing field, a value
//     that is no integer) get their Spanish wording;
//   - running out of memory says so;
//   - anything else is a fault of the program, whose text (a standard
//     library's English, such as "vector::_M_range_check") means nothing to
//     the user: it reads "Error inesperado." with no library text.
// Plain function; any thread.
#pragma once

#include <QString>

#include <exception>

namespace mz {

QString FailureText(const std::exception& failure);

// The text for a failure that is not even a std::exception.
QString UnknownFailureText();

} // namespace mz
