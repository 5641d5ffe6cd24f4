// The citation builder "Armar referencia bíblica...": the user puts a
// reference together from a book, a chapter and a verse or a verse range
// instead of typing it, and the caller gets it back from BuildCitation.
//
// TfrmDlgCita is the window: the tree trwLibros of the testaments, their
// groups and books (full names); the book box cbxLibros with the 66 short
// names, which drops its list down as soon as the user types; the chapter,
// verse and range-end fields (0 to 150, not typed into); "&Aceptar", which
// builds Cita by the rules of CitaRules.h, and "&Cancelar", which empties it.
// Closing from the title bar leaves Cita as it was. Enter anywhere moves on
// as Tab does. Every control keeps its content between uses.
//
// TCitationBuilder keeps one window (made on first use, centred over the main
// window it is made for) for as long as it lives; BuildCitation below uses
// the program's own. The main window owns the dialog as its Qt parent;
// without one the dialog is deleted when the application quits.
//
// QObjects of the user-interface thread.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace mz {

class TSliderSpinBox;

class TfrmDlgCita : public QDialog {
    Q_OBJECT

public:
    static constexpr int kClientWidth = 344;
    static constexpr int kClientHeight = 303;

    explicit TfrmDlgCita(QWidget* mainWindow = nullptr);
    ~TfrmDlgCita() override;

    // The reference the last use left: what "&Aceptar" built, or empty text
    // after "&Cancelar" or before any use.
    const QString& Cita() const { return cita_; }

    // The level of a tree node: 0 testament, 1 group, 2 book.
    enum NodeKind { Testament, Group, Book };
    static NodeKind KindOf(const QTreeWidgetItem* node);

    QTreeWidget* const trwLibros;
    QComboBox* const cbxLibros;
    QLabel* const lblCapitulo;
    TSliderSpinBox* const edtCapitulo;
    QLabel* const lblVersiculo;
    TSliderSpinBox* const edtVersiculo;
    QLabel* const lblHasta;
    TSliderSpinBox* const edtHasta;
    QFrame* const bvlBotones;
    QPushButton* const btnAceptar;
    QPushButton* const btnCancelar;

    // Handlers, public for the tests that drive them as the events do.
    void trwLibrosClick();
    void cbxLibrosExit();
    void edtCapituloEnter();
    void edtVersiculoExit();
    void btnAceptarClick();
    void btnCancelarClick();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FillTree();
    void ExpandOnly(QTreeWidgetItem* node);
    void PlaceOver(QWidget* mainWindow);

    QString cita_;
};

class TCitationBuilder {
public:
    TCitationBuilder() = default;
    ~TCitationBuilder();
    TCitationBuilder(const TCitationBuilder&) = delete;
    TCitationBuilder& operator=(const TCitationBuilder&) = delete;

    // Shows the dialog modally, with the hourglass up while it is being made,
    // and returns its Cita once it closes. The dialog is made for
    // `mainWindow` on the first call; later calls show the same one, unless
    // its main window has gone since.
    QString BuildCitation(QWidget* mainWindow);

    // The dialog, or null before the first use.
    TfrmDlgCita* Dialog() const { return dialog_.data(); }

private:
    QPointer<TfrmDlgCita> dialog_;
};

// The program's citation builder, which lives for the whole run.
QString BuildCitation(QWidget* mainWindow);
TCitationBuilder& ProgramCitationBuilder();

} // namespace mz
