/*
 * Presents one statement's result as a dataset that can be navigated. Opening builds a TStrGrid
 * and runs Sql through it; the grid's first row becomes the fields and the remaining rows become
 * records, each tagged with its 1-based number as its bookmark. A field holds only its column
 * index and reads through the owner's cursor, so moving the cursor changes what every field
 * returns. Opens, closes and moves are sent to subscribers unless controls are disabled.
 */
#include "sqlxml/XmlSqlDb.h"

#include "fsys/ExecutableDir.h"
#include "sqlxml/Eval.h"

#include <algorithm>

namespace mz {

namespace {
// Returned by reference when there is no current value, so it must outlive every caller.
const std::string kEmpty;
}

const std::string& TField::AsString() const {
    return owner_->CurrentValue(index_);
}

int32_t TField::AsInteger() const {
    const std::string& text = AsString();
    int32_t v = 0;
    // Throws EConvertError, quoting the text, when ReadInt32 rejects it.
    if (!ReadInt32(text, v))
        throw EConvertError("'" + text + "' is not a valid integer value");
    return v;
}

TXmlSqlDb::TXmlSqlDb(TFileLayer& files) : files_(files) {
    log_.SetPath(ExecutableDir());
    log_.FileName = "xmlsqldb.log";
    log_.MaxLines = 10;
}

TXmlSqlDb::~TXmlSqlDb() {
    listeners_.clear();
    // InternalClose is called directly rather than SetActive, so no Closed event is sent during
    // destruction.
    InternalClose();
}

void TXmlSqlDb::SetActive(bool active) {
    if (active == active_)
        return;
    if (active) {
        InternalOpen();
        // active_ is set before the notice so listeners see the dataset open; InternalOpen cannot
        // throw, so this step is always reached.
        active_ = true;
        Notify(TDataEvent::Opened);
    } else {
        InternalClose();
        active_ = false;
        Notify(TDataEvent::Closed);
    }
}

void TXmlSqlDb::InternalOpen() noexcept {
    fields_.clear();
    grid_.reset();
    // Nothing escapes an open: whatever fails on the way leaves the dataset
    // open without fields or records.
    try {
        log_.LastMessage.clear();
        grid_ = std::make_unique<TStrGrid>(log_, files_);
        grid_->DataBase = dataBase_;
        grid_->FastScan = fastScan_;
        std::vector<std::string> columns;
        // Row 0 of the result holds the column names; it is removed so that grid rows and records
        // match one to one.
        if (grid_->ExecSql(sql_) && grid_->ColCount > 0 && grid_->RowCount > 0) {
            for (int c = 0; c < grid_->ColCount; ++c)
                columns.push_back(grid_->Cell(c, 0));
            grid_->DeleteRow(0);
        }
        if (columns.empty()) {
            grid_->Clear();
        } else {
            for (int c = 0; c < static_cast<int>(columns.size()); ++c) {
                // A column "ID" with the values "7" and "123" gets width 3; with only "7" it gets
                // 2, the length of its name.
                size_t width = columns[static_cast<size_t>(c)].size();
                for (int r = 0; r < grid_->RowCount; ++r)
                    width = std::max(width, grid_->Cell(c, r).size());
                fields_.push_back(std::unique_ptr<TField>(
                    new TField(*this, c, columns[static_cast<size_t>(c)], static_cast<int>(width))));
            }
            // The bookmark of record r is r + 1, so 0 never names a record.
            for (int r = 0; r < grid_->RowCount; ++r)
                grid_->SetRowObject(r, r + 1);
        }
    } catch (...) {
        fields_.clear();
        if (grid_)
            grid_->Clear();
    }
    // A failed or empty open still leaves consistent state: cursor -1, with Bof and Eof both set.
    cursor_ = RecordCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = RecordCount() == 0;
}

void TXmlSqlDb::InternalClose() {
    fields_.clear();
    grid_.reset();
    cursor_ = -1;
    bof_ = true;
    eof_ = true;
}

void TXmlSqlDb::First() {
    cursor_ = RecordCount() > 0 ? 0 : -1;
    bof_ = true;
    eof_ = RecordCount() == 0;
    Notify(TDataEvent::Scrolled);
}

void TXmlSqlDb::Last() {
    // With no records the cursor becomes -1 and both flags are set.
    cursor_ = RecordCount() - 1;
    eof_ = true;
    bof_ = RecordCount() == 0;
    Notify(TDataEvent::Scrolled);
}

int TXmlSqlDb::MoveBy(int distance) {
    int moved = 0;
    // Forward moves at Eof and backward moves at Bof do nothing.
    if ((distance > 0 && eof_) || (distance < 0 && bof_) || distance == 0)
        return 0;
    bof_ = false;
    eof_ = false;
    // With 3 records and the cursor on the second, MoveBy(5) steps once, sets Eof and returns 1.
    // MoveBy(-5) from there then returns -2 and sets Bof.
    while (distance > 0) {
        if (cursor_ < RecordCount() - 1) {
            ++cursor_;
        } else {
            eof_ = true;
            break;
        }
        --distance;
        ++moved;
    }
    while (distance < 0) {
        if (cursor_ > 0) {
            --cursor_;
        } else {
            bof_ = true;
            break;
        }
        ++distance;
        --moved;
    }
    if (RecordCount() == 0) {
        bof_ = true;
        eof_ = true;
    }
    Notify(TDataEvent::Scrolled);
    return moved;
}

int TXmlSqlDb::RecNo() const {
    // An unpositioned cursor over records reads as record 1; an empty result gives 0.
    if (cursor_ == -1 && RecordCount() > 0)
        return 1;
    return cursor_ + 1;
}

void TXmlSqlDb::SetRecNo(int n) {
    if (n < 0 || n >= RecordCount() - 1)
        return;
    // With 5 records, n from 0 to 3 is accepted: 0 and 1 both select the first record, and 3
    // selects the third.
    cursor_ = n == 0 ? 0 : n - 1;
    bof_ = false;
    eof_ = false;
    Notify(TDataEvent::Scrolled);
}

TField& TXmlSqlDb::Fields(int index) {
    if (index < 0 || index >= FieldCount())
        throw EDatabaseError("Field index out of range");
    return *fields_[static_cast<size_t>(index)];
}

TField* TXmlSqlDb::FindField(std::string_view name) {
    // The first field whose name matches wins when names repeat.
    for (auto& f : fields_)
        if (EqualsNoCase(f->FieldName(), name))
            return f.get();
    return nullptr;
}

TField& TXmlSqlDb::FieldByName(std::string_view name) {
    if (TField* f = FindField(name))
        return *f;
    throw EDatabaseError("Field '" + std::string(name) + "' not found");
}

const std::string& TXmlSqlDb::Value(int row, int col) const {
    // The grid takes the column first.
    return grid_ ? grid_->Cell(col, row) : kEmpty;
}

const std::string& TXmlSqlDb::CurrentValue(int col) const {
    if (!grid_ || cursor_ < 0 || cursor_ >= RecordCount())
        return kEmpty;
    return grid_->Cell(col, cursor_);
}

TXmlSqlDb::TBookmark TXmlSqlDb::GetBookmark() const {
    // Returns 0 when nothing is current; GotoBookmark never finds 0 because bookmarks start at 1.
    if (!grid_ || cursor_ < 0 || cursor_ >= RecordCount())
        return 0;
    return grid_->RowObject(cursor_);
}

void TXmlSqlDb::GotoBookmark(TBookmark bookmark) {
    const int row = grid_ ? grid_->IndexOfObject(bookmark) : -1;
    if (row < 0)
        throw EDatabaseError("Bookmark not found");
    cursor_ = row;
    bof_ = false;
    eof_ = false;
    Notify(TDataEvent::Scrolled);
}

void TXmlSqlDb::Resync() {
    if (!grid_ || cursor_ < 0 || cursor_ >= RecordCount())
        throw EDatabaseError("No Records");
    Notify(TDataEvent::Scrolled);
}

void TXmlSqlDb::DisableControls() {
    ++disabled_;
}

void TXmlSqlDb::EnableControls() {
    // Only the enable that matches the first disable notifies; extra enables are ignored.
    if (disabled_ > 0 && --disabled_ == 0)
        Notify(TDataEvent::DataSetChanged);
}

int TXmlSqlDb::Subscribe(TListener listener) {
    // Ids count up from 1 and are never reused, so a stale id cannot remove a newer listener.
    const int id = nextListener_++;
    listeners_.emplace(id, std::move(listener));
    return id;
}

void TXmlSqlDb::Unsubscribe(int id) {
    listeners_.erase(id);
}

void TXmlSqlDb::Notify(TDataEvent event) {
    if (disabled_ > 0)
        return;
    // A listener may unsubscribe while it is told.
    const auto copy = listeners_;
    // Listeners are told in the order they subscribed. One that an earlier listener removed in the
    // same round is still told, because the copy still holds it.
    for (const auto& [id, listener] : copy)
        listener(event);
}

} // namespace mz
