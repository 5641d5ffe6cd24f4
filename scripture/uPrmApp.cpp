/*
 * Holds the shared settings record and the two default records, and maps the record's eight fields
 * to the INI sections Fuente, Frecuencia and ZefraWnd. The program directory and the settings list
 * are function-local statics created on first use. SetProgramDirectory updates both; otherwise the
 * list's file name comes from the directory as it is at the list's first use.
 */
#include "scripture/uPrmApp.h"

#include "fsys/ExecutableDir.h"

namespace mz {

TPrmApp PrmApp;

// The defaults live here and nowhere else.
const TPrmApp kPrmDefaults{.FuenteVersos = "Proverbios",
                           .Segundos = 900,
                           .Posicion = 1,
                           .Amplitud = 40,
                           .Estilo = 3,
                           .Icono = 0,
                           .AutoHide = true,
                           .Desplegado = 10};

// Defined after kPrmDefaults in this file, so kPrmDefaults is already initialized when its fields
// are copied here.
const TPrmApp kPrmPredeterminado{.FuenteVersos = "Promesas",
                                 .Segundos = 600,
                                 .Posicion = kPrmDefaults.Posicion,
                                 .Amplitud = kPrmDefaults.Amplitud,
                                 .Estilo = kPrmDefaults.Estilo,
                                 .Icono = kPrmDefaults.Icono,
                                 .AutoHide = kPrmDefaults.AutoHide,
                                 .Desplegado = kPrmDefaults.Desplegado};

namespace {

std::string& programDirectory() {
    static std::string dir = ExecutableDir();
    return dir;
}

} // namespace

std::string ProgramDirectory() {
    return programDirectory();
}

// "/opt/k" becomes "/opt/k/", and the list's file becomes "/opt/k/Kovrin.ini"; an empty text stays
// empty, leaving the bare file name.
void SetProgramDirectory(std::string_view dir) {
    std::string d(dir);
    if (!d.empty() && d.back() != '/')
        d += '/';
    programDirectory() = d;
    PrmIniList().SetIniFilename(d + std::string(kPrmFileName));
}

TIniList& PrmIniList() {
    static TIniList list;
    // Runs once, on the first call; the file name uses the program directory as it is at that
    // moment.
    static const bool ready = [] {
        list.SetTitle(kPrmTitle);
        list.SetIniFilename(programDirectory() + std::string(kPrmFileName));
        return true;
    }();
    (void)ready;
    return list;
}

void LoadPrmApp(TPrmApp& prm) {
    LoadPrmApp(prm, PrmIniList());
}

void SavePrmApp(const TPrmApp& prm) {
    SavePrmApp(prm, PrmIniList());
}

void LoadPrmApp(TPrmApp& prm, TIniList& ini) {
    // If this throws, prm is untouched, because the fields are gathered in r and assigned only at
    // the end. With an empty file name nothing is loaded, and the list's current lines are read.
    ini.LoadFile();
    // Integers keep the low bits that fit the field, as a narrowing store does.
    TPrmApp r;
    r.FuenteVersos = ini.ReadString("Fuente", "FuenteVersos", kPrmDefaults.FuenteVersos);
    r.Segundos = static_cast<std::uint16_t>(ini.ReadInteger("Frecuencia", "Segundos", kPrmDefaults.Segundos));
    r.Posicion = static_cast<std::uint8_t>(ini.ReadInteger("ZefraWnd", "Posicion", kPrmDefaults.Posicion));
    r.Amplitud = static_cast<std::uint8_t>(ini.ReadInteger("ZefraWnd", "Amplitud", kPrmDefaults.Amplitud));
    r.Estilo = static_cast<std::uint8_t>(ini.ReadInteger("ZefraWnd", "Estilo", kPrmDefaults.Estilo));
    r.Icono = static_cast<std::uint8_t>(ini.ReadInteger("ZefraWnd", "Icono", kPrmDefaults.Icono));
    r.AutoHide = ini.ReadBool("ZefraWnd", "AutoHide", kPrmDefaults.AutoHide);
    r.Desplegado =
        static_cast<std::uint16_t>(ini.ReadInteger("ZefraWnd", "Desplegado", kPrmDefaults.Desplegado));
    prm = std::move(r);
}

// A section missing from the list is appended, and each missing key goes directly below its
// header. In a fresh file the six ZefraWnd keys therefore stand in reverse order, Desplegado
// first.
void SavePrmApp(const TPrmApp& prm, TIniList& ini) {
    ini.WriteString("Fuente", "FuenteVersos", prm.FuenteVersos);
    ini.WriteInteger("Frecuencia", "Segundos", prm.Segundos);
    ini.WriteInteger("ZefraWnd", "Posicion", prm.Posicion);
    ini.WriteInteger("ZefraWnd", "Amplitud", prm.Amplitud);
    ini.WriteInteger("ZefraWnd", "Estilo", prm.Estilo);
    ini.WriteInteger("ZefraWnd", "Icono", prm.Icono);
    ini.WriteBool("ZefraWnd", "AutoHide", prm.AutoHide);
    ini.WriteInteger("ZefraWnd", "Desplegado", prm.Desplegado);
    ini.SaveFile();
}

} // namespace mz
