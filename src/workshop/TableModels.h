#pragma once
// The views' models on a RouteDocument: the stop list (name, ticket,
// reading and the checks' findings on the stop) and a triangle of cells
// (fares or small numbers). Edits go to the document, so each one is a step
// of its undo stack; the models only show what the document holds.
#include "workshop/RouteDocument.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

namespace workshop {

class StopListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Name, Ticket, Reading, Check, ColumnCount };
    explicit StopListModel(RouteDocument &doc, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // The findings of the last build, shown beside their stops.
    void setFindings(const std::vector<Finding> &findings);

private:
    RouteDocument &doc_;
    std::vector<std::vector<Finding>> findings_; // per stop
};

class FareGridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    FareGridModel(RouteDocument &doc, Grid grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    Grid grid() const { return grid_; }

signals:
    // A typed value that is not a fare.
    void refused(const QString &why);

private:
    RouteDocument &doc_;
    Grid grid_;
};

} // namespace workshop
