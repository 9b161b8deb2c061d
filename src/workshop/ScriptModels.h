#pragma once
// The announcements of a route as lists the window edits: the broadcast
// script (text, step flag, chime) and the route's reading list (表記 → 読み).
#include "sound/ReadingList.h"
#include "sound/TapeScript.h"

#include <QAbstractTableModel>
#include <vector>

namespace workshop {

class ScriptModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Text, Step, Chime, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<tape::TapeLine> &lines() const { return lines_; }
    void setLines(std::vector<tape::TapeLine> lines);
    void insertLine(int at);
    void removeLines(int at, int count);
    void moveLine(int from, int to);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void edited();

private:
    std::vector<tape::TapeLine> lines_;
};

class ReadingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Written, Reading, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    const std::vector<sound::Reading> &readings() const { return readings_; }
    void setReadings(std::vector<sound::Reading> readings);
    void insertEntry(int at);
    void removeEntries(int at, int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    void edited();

private:
    std::vector<sound::Reading> readings_;
};

} // namespace workshop
