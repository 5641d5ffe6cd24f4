/*
 * Maps a caught exception to the Spanish sentence the error box shows, testing its dynamic type in
 * turn. The program's own passage and reference errors pass through errorText. Settings-file
 * errors are rebuilt from their English text and error code, and dataset errors are matched
 * against known framework wordings. Memory exhaustion gets its own sentence, and anything else
 * gets the generic text.
 */
#include "shell/FailureText.h"

#include "platform/ErrorBox.h"
#include "platform/QtText.h"
#include "scripture/LibPBbl.h"
#include "scripture/SettingsFile.h"
#include "shell/PassageComposer.h"
#include "sqlxml/XmlSqlDb.h"

#include <cerrno>
#include <new>
#include <string_view>

namespace mz {

namespace {

// Spanish wording for common errno values; any other value is shown by its number after "error del
// sistema".
QString Reason(int error) {
    switch (error) {
    case ENOENT:
        return QStringLiteral("no existe");
    case EACCES:
    case EPERM:
        return QStringLiteral("no hay permiso para hacerlo");
    case EROFS:
        return QStringLiteral("el sistema de archivos es de solo lectura");
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("no queda espacio en el disco");
    case EISDIR:
        return QStringLiteral("es un directorio");
    case ENOTDIR:
        return QStringLiteral("una parte de la ruta no es un directorio");
    case ENAMETOOLONG:
        return QStringLiteral("el nombre es demasiado largo");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("hay demasiados archivos abiertos");
    case EIO:
        return QStringLiteral("error de lectura o escritura en el disco");
    default:
        return QStringLiteral("error del sistema %1").arg(error);
    }
}

// The settings file's errors say "Cannot open file "PATH"" or "Cannot
// create file "PATH"", followed by the system's reason (Windows-1252).
QString FileFailure(const FileError& failure) {
    const std::string_view text = failure.what();
    const bool reading = text.starts_with("Cannot open file \"");
    const bool writing = text.starts_with("Cannot create file \"");
    // The path runs from the first double quote to the last quote followed by colon and space, so
    // a path that itself holds quotes stays whole. For example, Cannot open file "a.ini": followed
    // by a reason yields the path a.ini.
    const size_t open = text.find('"');
    const size_t close = text.rfind("\": ");
    // Any other shape, or a closing quote before the opening one, falls back to the plain decoded
    // text.
    if (!(reading || writing) || close == std::string_view::npos || close <= open)
        return errorText(failure);
    const std::string_view path = text.substr(open + 1, close - open - 1);
    const QString what = reading ? QStringLiteral("No se puede leer el archivo")
                                 : QStringLiteral("No se puede escribir el archivo");
    // The error code's value is read as an errno value for Reason.
    return QStringLiteral("%1 \"%2\": %3.").arg(what, fromCp1252(path), Reason(failure.code().value()));
}

// The text between the first pair of single quotes, or nothing.
QString Quoted(std::string_view text) {
    // Takes the text from the first to the last single quote, so inner quotes are kept; fewer than
    // two quotes gives an empty string.
    const size_t open = text.find('\'');
    const size_t close = text.rfind('\'');
    if (open == std::string_view::npos || close <= open)
        return {};
    return fromCp1252(text.substr(open + 1, close - open - 1));
}

QString DatasetFailure(std::string_view text, bool conversion) {
    // For a conversion failure, the quoted part of the framework's message is taken as the value
    // that could not be read.
    if (conversion)
        return QStringLiteral("\"%1\" no es un n\u00famero entero v\u00e1lido.").arg(Quoted(text));
    if (text == "No Records")
        return QStringLiteral("La tabla no tiene registros.");
    if (text == "Bookmark not found")
        return QStringLiteral("No se encuentra el registro marcado.");
    if (text == "Field index out of range")
        return QStringLiteral("El n\u00famero de campo est\u00e1 fuera de rango.");
    // Only these exact framework wordings are recognised; any other dataset message becomes the
    // generic text.
    if (text.starts_with("Field '") && text.ends_with("' not found"))
        return QStringLiteral("La tabla no tiene el campo \"%1\".").arg(Quoted(text));
    return UnknownFailureText();
}

} // namespace

QString FailureText(const std::exception& failure) {
    if (dynamic_cast<const EPassageError*>(&failure) || dynamic_cast<const EReferenceError*>(&failure))
        return errorText(failure);
    if (const auto* file = dynamic_cast<const FileError*>(&failure))
        return FileFailure(*file);
    if (dynamic_cast<const EDatabaseError*>(&failure))
        return DatasetFailure(failure.what(), false);
    if (dynamic_cast<const EConvertError*>(&failure))
        return DatasetFailure(failure.what(), true);
    if (dynamic_cast<const std::bad_alloc*>(&failure))
        return QStringLiteral("No queda memoria para terminar la operaci\u00f3n.");
    return UnknownFailureText();
}

QString UnknownFailureText() {
    return QStringLiteral("Error inesperado.");
}

} // namespace mz
