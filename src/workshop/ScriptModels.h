#pragma once
// The announcements of a route as lists the window edits: the broadcast
// script (text, step flag, chime) and the route's reading list (表記 → 読み).
// Each edit is a step of the undo stack they are given (the table's, so that
// one Ctrl+Z walks back through every edit of the route in order); a step
// holds the list before and after, which for lists this short is little.
#include "sound/ReadingList.h"
#include "sound/TapeScript.h"

#include <QAbstractTableModel>
#include <vector>

class QUndoStack;

namespace workshop {

template <class Model, class Item> class ListCommand;

class ScriptModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Text, Step, Chime, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setUndoStack(QUndoStack *stack) { undo_ = stack; }
    const std::vector<tape::TapeLine> &lines() const { return lines_; }
    // A new script, as loaded: not a step of its own.
    void setLines(std::vector<tape::TapeLine> lines);
    void appendLines(const std::vector<tape::TapeLine> &lines, const QString &what);
    void insertLine(int at);
    void removeLines(int at, int count);
    void moveLine(int from, int to);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    friend class ListCommand<ScriptModel, tape::TapeLine>;
    void record(std::vector<tape::TapeLine> before, const QString &what);
    void restore(const std::vector<tape::TapeLine> &lines);
    std::vector<tape::TapeLine> lines_;
    QUndoStack *undo_ = nullptr;
};

class ReadingsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Written, Reading, ColumnCount };
    using QAbstractTableModel::QAbstractTableModel;

    void setUndoStack(QUndoStack *stack) { undo_ = stack; }
    const std::vector<sound::Reading> &readings() const { return readings_; }
    // A new list, as loaded: not a step of its own.
    void setReadings(std::vector<sound::Reading> readings);
    void insertEntry(int at);
    void removeEntries(int at, int count);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    friend class ListCommand<ReadingsModel, sound::Reading>;
    void record(std::vector<sound::Reading> before, const QString &what);
    void restore(const std::vector<sound::Reading> &readings);
    std::vector<sound::Reading> readings_;
    QUndoStack *undo_ = nullptr;
};

} // namespace workshop
