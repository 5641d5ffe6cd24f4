// The options page "  Mis favoritos  ": the user's own list of passages,
// each a title "Título" (at most 35 characters) and a reference
// "Referencia" (at most 15), kept in the table Favoritos.
//
// The grid grdFavoritos in the panel pnlDBGrid shows the dataset the page is
// bound to (Bind, while the options window is open) through TFavoritosModel:
// the grid's current row is the dataset's current record, both ways. The
// arrows, Home/End and Page Up/Down move it; Delete asks to delete it.
// "Adicionar" adds the two boxes as a new favourite; "Modificar" copies the
// current favourite into the boxes and turns "Adicionar" into "Actualizar",
// which rewrites that favourite; entering the grid abandons a change and
// empties the boxes; "Eliminar" deletes the current favourite after asking.
// The button beside the reference box (or F4, or Alt+Down, in the box) opens
// the citation builder, whose text replaces the box's, an empty text
// included.
//
// A text no statement can carry is refused before anything is written, with
// a message naming the character, and the boxes keep it for correcting
// (TFavoritosEditor). A failed statement is reported; the grid then shows
// what the table holds. Failures go to OnFailure (the error box when unset).
//
// The page keeps the order of the steps; the statements are the editor's. A
// QWidget of the user-interface thread; the page control owns it, and the
// dataset it is bound to must outlive the binding.
#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;

namespace mz {

class TFavoritosModel;
class TXmlSqlDb;

class TTabFavoritos : public QWidget {
    Q_OBJECT

public:
    static constexpr const char* kCaption = "  Mis favoritos  ";
    static constexpr int kTituloMaxLength = 35;
    static constexpr int kRefIDMaxLength = 15;
    static constexpr int kTituloWidth = 198;
    static constexpr int kVersoIDWidth = 85;
    static constexpr unsigned kAlternateRowColour = 0xFFF5F0; // 0xBBGGRR
    static constexpr unsigned kPanelColour = 0xA2A2A2;

    static QString DeleteQuestionCaption() { return QStringLiteral("Confirme..."); }
    static QString DeleteQuestion();
    static QString AddCaption() { return QStringLiteral("Adicionar"); }
    static QString UpdateCaption() { return QStringLiteral("Actualizar"); }

    explicit TTabFavoritos(QWidget* parent = nullptr);
    ~TTabFavoritos() override;

    // Shows `db` in the grid; it must be open on the favourites (or about to
    // be opened) and outlive the binding.
    void Bind(TXmlSqlDb& db);
    void Unbind();

    // Where a failure is reported; the error box by default.
    std::function<void(const QString&)> OnFailure;
    // Where the reference's button gets its text; the program's citation
    // builder by default.
    std::function<QString(QWidget* mainWindow)> CitationSource;

    QLabel* const lblTitulo;
    QLineEdit* const edtTitulo;
    QLabel* const lblRefID;
    QLineEdit* const edtRefID;
    QToolButton* const btnRefID; // the reference box's ellipsis button
    QFrame* const pnlDBGrid;
    QTableView* const grdFavoritos;
    QPushButton* const btnAlta;
    QPushButton* const btnCamb;
    QPushButton* const btnBaja;

    TFavoritosModel& Model() const { return *model_; }

    // Handlers, named after their control and event.
    void edtTituloChange();
    void grdFavoritosEnter();
    void btnCambClick();
    void btnAltaClick();
    void btnBajaClick();
    void edtRefIDButtonClick();
    void edtRefIDExit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ClearFavouriteEdits();
    void CopyFavouriteToEdits();
    void Add();
    void Update();
    bool RefuseUnstorable();
    // Reopens the favourites and lets the grid follow again.
    void Reopen();
    void Report(const QString& message);
    // Runs a handler; a failure it throws is reported.
    void Guarded(const std::function<void()>& handler);
    bool HasRecord() const;

    TFavoritosModel* const model_;
    TXmlSqlDb* db_ = nullptr;
    bool syncing_ = false;
};

} // namespace mz
