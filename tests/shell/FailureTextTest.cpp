/*
 * Checks that FailureText turns each kind of failure the program can throw into the Spanish text
 * the user sees. TextOf runs a throwing call and hands what it catches to FailureText, and each
 * case pairs such a call with the exact text expected. The program's own Windows-1252 texts pass
 * unchanged, and a FileError is worded by whether it opened or created the file and by its errno.
 * The dataset's English messages are translated, and any other standard-library failure gets a
 * generic text, except for running out of memory.
 */
#include "shell/FailureText.h"

#include "scripture/LibPBbl.h"
#include "scripture/SettingsFile.h"
#include "shell/PassageComposer.h"
#include "sqlxml/XmlSqlDb.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <new>
#include <stdexcept>
#include <vector>

namespace mz {
namespace {

// Only std::exception is caught, so a case that throws anything else escapes and fails the test.
// When nothing is thrown, the failure is recorded and the empty text returned makes the comparison
// fail as well.
QString TextOf(const std::function<void()>& fail) {
    try {
        fail();
    } catch (const std::exception& failure) {
        return FailureText(failure);
    }
    ADD_FAILURE() << "nothing was thrown";
    return {};
}

TEST(FailureText, SpeaksSpanishForEveryKindOfFailure) {
    struct Case {
        std::function<void()> fail;
        QString text;
    };
    // An errno without its own wording, EXDEV here, shows as its number in "error del sistema %1".
    // A path that itself holds quotes comes through whole.
    const std::vector<Case> cases = {
        // The program's own texts pass unchanged (Windows-1252).
        {[] { throw EPassageError("El cat\xE1logo de pasajes est\xE1 vac\xEDo."); },
         QStringLiteral("El cat\u00e1logo de pasajes est\u00e1 vac\u00edo.")},
        {[] { RefBookAbbr(":::"); }, QStringLiteral("Referencia sin libro: \":::\"")},
        // The settings file, its path in Windows-1252 as every error text.
        {[] { throw FileError(ENOENT, "Cannot open file \"/home/jos\xE9/Kovrin.ini\""); },
         QStringLiteral("No se puede leer el archivo \"/home/jos\u00e9/Kovrin.ini\": no existe.")},
        {[] { throw FileError(EROFS, "Cannot create file \"/opt/mz/Kovrin.ini\""); },
         QStringLiteral(
             "No se puede escribir el archivo \"/opt/mz/Kovrin.ini\": el sistema de archivos es de solo "
             "lectura.")},
        {[] { throw FileError(EACCES, "Cannot create file \"/a \"b\"/Kovrin.ini\""); },
         QStringLiteral(
             "No se puede escribir el archivo \"/a \"b\"/Kovrin.ini\": no hay permiso para hacerlo.")},
        {[] { throw FileError(EXDEV, "Cannot open file \"/x\""); },
         QStringLiteral("No se puede leer el archivo \"/x\": error del sistema %1.").arg(EXDEV)},
        // The dataset's framework.
        {[] { throw EDatabaseError("No Records"); }, QStringLiteral("La tabla no tiene registros.")},
        {[] { throw EDatabaseError("Field 'VersoID' not found"); },
         QStringLiteral("La tabla no tiene el campo \"VersoID\".")},
        {[] { throw EConvertError("'x1' is not a valid integer value"); },
         QStringLiteral("\"x1\" no es un n\u00famero entero v\u00e1lido.")},
        // Faults of the program never show the library's English.
        {[] { std::vector<int>().at(2); }, QStringLiteral("Error inesperado.")},
        {[] { throw std::runtime_error("read error"); }, QStringLiteral("Error inesperado.")},
        {[] { throw std::invalid_argument("stoi"); }, QStringLiteral("Error inesperado.")},
        {[] { throw std::bad_alloc(); }, QStringLiteral("No queda memoria para terminar la operaci\u00f3n.")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.fail), c.text);
    // The same generic text as the unexpected standard-library failures above.
    EXPECT_EQ(UnknownFailureText(), QStringLiteral("Error inesperado."));
}

} // namespace
} // namespace mz
