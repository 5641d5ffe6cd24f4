/*
 * Draws one passage per call. It reseeds the random source, then has the composer show a catalogue
 * entry, a favourite read from the favourites table, or a random verse of the whole Bible, a
 * testament or one book. The draw is recorded in draw_, and the result pairs the composed text
 * with whether it fits the line width. Failures are thrown as EPassageError carrying a Spanish
 * message.
 */
#include "shell/DisplayTick.h"

#include "platform/ErrorText.h"
#include "scripture/LibPBbl.h"
#include "shell/PassageComposer.h"
#include "sqlxml/XmlSqlDb.h"

namespace mz {

// Reseed starts as Randomize; ShowNextPassage skips it when it is empty. The dataset and the
// composer are references the tick does not own, so both must outlive it.
TDisplayTick::TDisplayTick(TXmlSqlDb& db, TPassageComposer& composer)
    : Reseed(&Randomize), xmlDB(db), composer_(composer) {}

// True when there are no more lines than lineWidth, and never for a negative width: 4 lines at
// width 5 fit, 6 do not.
bool TDisplayTick::AutoSizeFor(std::size_t lineCount, int lineWidth) {
    return lineWidth >= 0 && lineCount <= static_cast<std::size_t>(lineWidth);
}

TTickResult TDisplayTick::ShowNextPassage(const TSourceChoice& source) {
    if (Reseed)
        Reseed();
    // Cleared first so that no field of an earlier draw survives into this one.
    draw_ = TDraw{};
    draw_.Fuente = source.Fuente;
    switch (source.Fuente) {
    case TFuente::Promesas:
    case TFuente::Temas:
    case TFuente::Contextos:
    case TFuente::Jovenes:
    case TFuente::Matrimonios:
    case TFuente::Historias:
        PickCatalogueEntry(PasajesDeFuente(FuenteKey(source.Fuente)));
        break;
    case TFuente::Favoritos:
        ShowFavourite();
        break;
    case TFuente::Biblia:
        ShowRandomVerse("Bbl");
        break;
    case TFuente::AT:
        ShowRandomVerse("AT");
        break;
    case TFuente::NT:
        ShowRandomVerse("NT");
        break;
    case TFuente::Libro: {
        const std::string abbr = FullNameToAbbr(source.Libro);
        // No verse number belongs to an unknown book; say which name it was.
        if (abbr.empty())
            throw EPassageError("El libro \"" + source.Libro +
                                "\" no est\xE1 en la lista de libros de la Biblia.");
        ShowRandomVerse(abbr);
        break;
    }
    }
    return {composer_.Text, AutoSizeFor(composer_.Text.size(), composer_.LineWidth)};
}

void TDisplayTick::ShowRandomVerse(std::string_view key) {
    draw_.VerseNumber = RandomVerseID(key);
    composer_.ShowVerse(draw_.VerseNumber);
}

void TDisplayTick::PickCatalogueEntry(std::span<const TPasaje> catalogue) {
    draw_.Catalogue = catalogue;
    if (catalogue.empty())
        throw EPassageError("El cat\xE1logo de pasajes est\xE1 vac\xEDo.");
    draw_.Index = RandomIndex(catalogue.size());
    const TPasaje& p = catalogue[draw_.Index];
    draw_.Titulo = p.Titulo;
    draw_.Referencia = p.Referencia;
    composer_.ShowReference(p.Referencia, p.Titulo);
}

void TDisplayTick::ShowFavourite() {
    // Any earlier result is closed before the favourites statement is set, and the table is opened
    // from ExeDir.
    xmlDB.Close();
    xmlDB.SetDataBase(ExeDir);
    xmlDB.SetSql("select * from " + std::string(kFavouritesTable));
    xmlDB.Open();
    // The references are read from the verse table next.
    xmlDB.SetDataBase(WindowsDir);
    // Missing either column means the table could not be read as favourites; a Result field, when
    // present, carries the statement's own message into the error.
    if (!xmlDB.FindField("Titulo") || !xmlDB.FindField("VersoID")) {
        std::string why;
        if (TField* result = xmlDB.FindField("Result"))
            why = ": " + result->AsString();
        throw EPassageError("No se pudo leer la tabla de favoritos " + std::string(kFavouritesTable) +
                            " en \"" + FileNameInText(ExeDir) + "\"" + why);
    }
    // With no record the index is 0 and the title and reference read empty.
    draw_.Index = RandomIndex(static_cast<std::size_t>(xmlDB.RecordCount()));
    // First, then MoveBy(index), reaches the drawn record, counting from zero.
    xmlDB.First();
    xmlDB.MoveBy(static_cast<int>(draw_.Index));
    draw_.Titulo = xmlDB.FieldByName("Titulo").AsString();
    draw_.Referencia = xmlDB.FieldByName("VersoID").AsString();
    composer_.ShowReference(draw_.Referencia, draw_.Titulo);
}

} // namespace mz
