// The favourites grid's view of the dataset: a table model whose rows are the
// dataset's records and whose two columns are its fields Titulo and VersoID.
//
// Nothing is copied: every cell is read from the dataset when it is asked
// for. The dataset's change notifications drive the model: an open, a close
// or the end of a DisableControls block resets it; a move of the current
// record is signalled as CurrentRowChanged. SetCurrentRow makes a row the
// dataset's current record, so a view and the dataset agree on it both ways.
// A result without those two fields (a statement's "Result", or a closed
// dataset) shows no rows.
//
// Bind attaches the model to a dataset that must outlive the binding; Unbind
// (also the destructor) detaches it. A QObject of the user-interface thread.
#pragma once

#include <QAbstractTableModel>

namespace mz {

class TXmlSqlDb;

class TFavoritosModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColTitulo = 0, ColVersoID = 1 };

    explicit TFavoritosModel(QObject* parent = nullptr);
    ~TFavoritosModel() override;

    void Bind(TXmlSqlDb& db);
    void Unbind();
    bool Bound() const { return db_ != nullptr; }

    // The dataset's current record as a row, or -1 without one.
    int CurrentRow() const;
    // Makes `row` the dataset's current record; rows outside the result are
    // ignored.
    void SetCurrentRow(int row);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    void CurrentRowChanged(int row);

private:
    void Refresh();

    TXmlSqlDb* db_ = nullptr;
    int listener_ = 0;
    int rows_ = 0;
    int cols_[2] = {-1, -1};
};

} // namespace mz
