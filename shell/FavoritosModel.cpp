/*
 * Bind subscribes to the dataset's notifications, and Refresh recomputes the row count and the two
 * column positions while resetting the model; cells are read through those positions only when
 * asked for. Unbind, and with it the destructor, unsubscribes and resets the model to empty. A
 * view therefore never reads a dataset the model no longer follows.
 */
#include "shell/FavoritosModel.h"

#include "platform/QtText.h"
#include "sqlxml/XmlSqlDb.h"

namespace mz {

TFavoritosModel::TFavoritosModel(QObject* parent) : QAbstractTableModel(parent) {}

TFavoritosModel::~TFavoritosModel() {
    Unbind();
}

void TFavoritosModel::Bind(TXmlSqlDb& db) {
    // Unbinding first drops any earlier subscription, so binding twice never leaves two listeners.
    Unbind();
    db_ = &db;
    listener_ = db.Subscribe([this](TDataEvent event) {
        if (event == TDataEvent::Scrolled)
            emit CurrentRowChanged(CurrentRow());
        else
            Refresh();
    });
    Refresh();
}

void TFavoritosModel::Unbind() {
    if (!db_)
        return;
    db_->Unsubscribe(listener_);
    db_ = nullptr;
    Refresh();
}

void TFavoritosModel::Refresh() {
    beginResetModel();
    rows_ = 0;
    // -1 marks a column as absent. Both are filled only when both fields exist; otherwise rows_
    // stays 0 and nothing is shown.
    cols_[ColTitulo] = cols_[ColVersoID] = -1;
    if (db_ && db_->IsCursorOpen()) {
        const TField* t = db_->FindField("Titulo");
        const TField* v = db_->FindField("VersoID");
        if (t && v) {
            // FieldNo counts from 1 while Value takes a 0-based column, hence the minus one.
            cols_[ColTitulo] = t->FieldNo() - 1;
            cols_[ColVersoID] = v->FieldNo() - 1;
            rows_ = db_->RecordCount();
        }
    }
    endResetModel();
    emit CurrentRowChanged(CurrentRow());
}

int TFavoritosModel::CurrentRow() const {
    if (!db_ || rows_ == 0)
        return -1;
    // Bookmarks are 1-based record numbers, so bookmark 3 is row 2; anything outside 0 to rows_-1
    // means there is no current row.
    const int row = db_->GetBookmark() - 1;
    return row >= 0 && row < rows_ ? row : -1;
}

void TFavoritosModel::SetCurrentRow(int row) {
    if (!db_ || row < 0 || row >= rows_ || row == CurrentRow())
        return;
    // Records are tagged with their 1-based number.
    db_->GotoBookmark(row + 1);
}

int TFavoritosModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

int TFavoritosModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant TFavoritosModel::data(const QModelIndex& index, int role) const {
    if (!db_ || !index.isValid() || index.row() >= rows_ || index.column() > 1)
        return {};
    // While observers are suspended the dataset may have moved on; what it
    // no longer holds is not read.
    const int col = cols_[index.column()];
    if (!db_->IsCursorOpen() || index.row() >= db_->RecordCount() || col >= db_->FieldCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return fromCp1252(db_->Value(index.row(), col));
    return {};
}

Qt::ItemFlags TFavoritosModel::flags(const QModelIndex& index) const {
    // Shown and chosen, never edited in place.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

} // namespace mz
