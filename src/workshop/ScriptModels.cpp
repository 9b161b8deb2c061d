#include "workshop/ScriptModels.h"

#include <algorithm>

namespace workshop {

void ScriptModel::setLines(std::vector<tape::TapeLine> lines)
{
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

void ScriptModel::insertLine(int at)
{
    at = std::clamp(at, 0, int(lines_.size()));
    beginInsertRows({}, at, at);
    lines_.insert(lines_.begin() + at, tape::TapeLine{});
    endInsertRows();
    emit edited();
}

void ScriptModel::removeLines(int at, int count)
{
    if (at < 0 || count <= 0 || at >= int(lines_.size())) return;
    count = std::min(count, int(lines_.size()) - at);
    beginRemoveRows({}, at, at + count - 1);
    lines_.erase(lines_.begin() + at, lines_.begin() + at + count);
    endRemoveRows();
    emit edited();
}

void ScriptModel::moveLine(int from, int to)
{
    const int n = int(lines_.size());
    if (from < 0 || to < 0 || from >= n || to >= n || from == to) return;
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    const tape::TapeLine line = lines_[size_t(from)];
    lines_.erase(lines_.begin() + from);
    lines_.insert(lines_.begin() + to, line);
    endMoveRows();
    emit edited();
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
    tape::TapeLine &l = lines_[size_t(index.row())];
    if (index.column() == Text) {
        l.text = value.toString();
    } else {
        bool ok = false;
        const int v = value.toString().trimmed().toInt(&ok);
        if (!ok || v < -32768 || v > 32767) return false;
        (index.column() == Step ? l.stepFlag : l.soundFlag) = std::int16_t(v);
    }
    emit dataChanged(index, index);
    emit edited();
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
    beginInsertRows({}, at, at);
    readings_.insert(readings_.begin() + at, sound::Reading{});
    endInsertRows();
    emit edited();
}

void ReadingsModel::removeEntries(int at, int count)
{
    if (at < 0 || count <= 0 || at >= int(readings_.size())) return;
    count = std::min(count, int(readings_.size()) - at);
    beginRemoveRows({}, at, at + count - 1);
    readings_.erase(readings_.begin() + at, readings_.begin() + at + count);
    endRemoveRows();
    emit edited();
}

int ReadingsModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(readings_.size()); }

int ReadingsModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant ReadingsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || size_t(index.row()) >= readings_.size()) return {};
    if (role != Qt::DisplayRole && role != Qt::EditRole) return {};
    const sound::Reading &r = readings_[size_t(index.row())];
    return index.column() == Written ? r.written : r.reading;
}

bool ReadingsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    sound::Reading &r = readings_[size_t(index.row())];
    (index.column() == Written ? r.written : r.reading) = value.toString();
    emit dataChanged(index, index);
    emit edited();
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
