/*
 * Two table models, one for broadcast lines and one for readings, whose edits are undone by
 * putting whole lists back. An edit copies the list, changes it, tells the attached views through
 * the begin and end calls or dataChanged, and then hands the copy to record. That pushes a
 * ListCommand with the old and new lists, and undo or a later redo returns one of them through
 * restore. Lists given to setLines and setReadings go in without a step, as do edits made while no
 * undo stack is set.
 */
#include "workshop/ScriptModels.h"

#include <QUndoCommand>
#include <QUndoStack>
#include <algorithm>

namespace workshop {

// One edit of a list: the list before and after. The edit is made when the
// step is pushed, so its first redo has nothing to do.
template <class Model, class Item> class ListCommand : public QUndoCommand {
public:
    ListCommand(Model &model, std::vector<Item> before, std::vector<Item> after, const QString &what)
        : QUndoCommand(what), model_(model), before_(std::move(before)), after_(std::move(after)) {}
    void redo() override
    {
        // QUndoStack::push calls redo at once. Restoring there would reset the model, and views
        // would lose their selection and current cell right after the edit.
        if (!done_) done_ = true;
        else model_.restore(after_);
    }
    void undo() override { model_.restore(before_); }

private:
    // Held by reference, so the model must outlive the steps that name it.
    Model &model_;
    std::vector<Item> before_, after_;
    bool done_ = false;
};

// Called after the change, since lines_ is taken as the new state. An edit that leaves the list
// equal, such as a cell committed with its old text, pushes nothing, so no undo step is without
// effect.
void ScriptModel::record(std::vector<tape::TapeLine> before, const QString &what)
{
    if (undo_ && before != lines_) undo_->push(new ListCommand<ScriptModel, tape::TapeLine>(*this, std::move(before), lines_, what));
}

// The two lists may differ in length and in any row, so the whole model is reset. It does not go
// through record, because undo and redo must not push steps of their own.
void ScriptModel::restore(const std::vector<tape::TapeLine> &lines)
{
    beginResetModel();
    lines_ = lines;
    endResetModel();
}

// With nothing to add, the announced range would end before it starts, hence the early return.
// Adding 2 lines to 3 announces rows 3 to 4. The argument must not be the model's own list, as a
// vector cannot insert a range of itself.
void ScriptModel::appendLines(const std::vector<tape::TapeLine> &lines, const QString &what)
{
    if (lines.empty()) return;
    std::vector<tape::TapeLine> before = lines_;
    beginInsertRows({}, int(lines_.size()), int(lines_.size() + lines.size()) - 1);
    lines_.insert(lines_.end(), lines.begin(), lines.end());
    endInsertRows();
    record(std::move(before), what);
}

void ReadingsModel::record(std::vector<sound::Reading> before, const QString &what)
{
    if (undo_ && before != readings_) undo_->push(new ListCommand<ReadingsModel, sound::Reading>(*this, std::move(before), readings_, what));
}

void ReadingsModel::restore(const std::vector<sound::Reading> &readings)
{
    beginResetModel();
    readings_ = readings;
    endResetModel();
}

void ScriptModel::setLines(std::vector<tape::TapeLine> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void ScriptModel::insertLine(int at)
{
    // -1 inserts at the top, and an index past the end appends.
    at = std::clamp(at, 0, int(lines_.size()));
    std::vector<tape::TapeLine> before = lines_;
    beginInsertRows({}, at, at);
    lines_.insert(lines_.begin() + at, tape::TapeLine{});
    endInsertRows();
    record(std::move(before), tr("放送の行の挿入"));
}

void ScriptModel::removeLines(int at, int count)
{
    if (at < 0 || count <= 0 || at >= int(lines_.size())) return;
    // Cuts the count to the rows that remain: with 5 lines, at 3 and count 4 it becomes 2, and
    // rows 3 to 4 go.
    count = std::min(count, int(lines_.size()) - at);
    std::vector<tape::TapeLine> before = lines_;
    beginRemoveRows({}, at, at + count - 1);
    lines_.erase(lines_.begin() + at, lines_.begin() + at + count);
    endRemoveRows();
    record(std::move(before), tr("放送の行の削除"));
}

void ScriptModel::moveLine(int from, int to)
{
    const int n = int(lines_.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    std::vector<tape::TapeLine> before = lines_;
    // Qt wants the row to insert before, counted while the moved row is still in place. Of 4
    // lines, moving 1 to 3 passes 4, while moving 3 to 1 passes 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    const tape::TapeLine line = lines_[size_t(from)];
    lines_.erase(lines_.begin() + from);
    // The list is one shorter here, so the index is the final place in either direction: A B C D,
    // moving 1 to 3, becomes A C D and then A C D B.
    lines_.insert(lines_.begin() + to, line);
    endMoveRows();
    record(std::move(before), tr("放送の行の移動"));
}

int ScriptModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(lines_.size()); }

int ScriptModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ScriptModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= lines_.size()) return {};
    const tape::TapeLine &l = lines_[size_t(index.row())];
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Text: return l.text;
        case Step: return int(l.stepFlag);
        case Chime: return int(l.soundFlag);
        default: return {};
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Step) return tr("1: この行でデータ送りもする");
    if (role == Qt::ToolTipRole && index.column() == Chime) return tr("1〜3: 放送前に鳴らすサウンド、それ以外: 鳴らさない");
    return {};
}

bool ScriptModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    std::vector<tape::TapeLine> before = lines_;
    tape::TapeLine &l = lines_[size_t(index.row())];
    if (index.column() == Text) {
        l.text = value.toString();
    } else {
        bool ok = false;
        const int v = value.toString().trimmed().toInt(&ok);
        // Checked before the narrowing cast, which would turn 40000 into -25536. A refused value
        // leaves the line unchanged and records no step.
        if (!ok || v < -32768 || v > 32767) return false;
        (index.column() == Step ? l.stepFlag : l.soundFlag) = std::int16_t(v);
    }
    emit dataChanged(index, index);
    record(std::move(before), tr("放送の変更"));
    return true;
}

Qt::ItemFlags ScriptModel::flags(const QModelIndex &index) const { return QAbstractTableModel::flags(index) | Qt::ItemIsEditable; }

QVariant ScriptModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case Text: return tr("放送文");
    case Step: return tr("データ送り");
    case Chime: return tr("チャイム");
    default: return {};
    }
}

void ReadingsModel::setReadings(std::vector<sound::Reading> readings)
{
    beginResetModel();
    readings_ = std::move(readings);
    endResetModel();
}

void ReadingsModel::insertEntry(int at)
{
    at = std::clamp(at, 0, int(readings_.size()));
    std::vector<sound::Reading> before = readings_;
    beginInsertRows({}, at, at);
    readings_.insert(readings_.begin() + at, sound::Reading{});
    endInsertRows();
    record(std::move(before), tr("読みの挿入"));
}

void ReadingsModel::removeEntries(int at, int count)
{
    if (at < 0 || count <= 0 || at >= int(readings_.size())) return;
    count = std::min(count, int(readings_.size()) - at);
    std::vector<sound::Reading> before = readings_;
    beginRemoveRows({}, at, at + count - 1);
    readings_.erase(readings_.begin() + at, readings_.begin() + at + count);
    endRemoveRows();
    record(std::move(before), tr("読みの削除"));
}

int ReadingsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(readings_.size()); }

int ReadingsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReadingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= readings_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const sound::Reading &r = readings_[size_t(index.row())];
    // Display and edit roles give the same text, so an editor opens on what the cell shows.
    return index.column() == Written ? r.written : r.reading;
}

bool ReadingsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    std::vector<sound::Reading> before = readings_;
    // Any text is accepted, even an empty one.
    sound::Reading &r = readings_[size_t(index.row())];
    (index.column() == Written ? r.written : r.reading) = value.toString();
    emit dataChanged(index, index);
    record(std::move(before), tr("読みの変更"));
    return true;
}

Qt::ItemFlags ReadingsModel::flags(const QModelIndex &index) const { return QAbstractTableModel::flags(index) | Qt::ItemIsEditable; }

QVariant ReadingsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    return section == Written ? tr("表記") : tr("読み");
}

} // namespace workshop
