/*
 * Puts two Qt table models over one RouteDocument, a stop list and a square grid of cells between
 * stops. Text is read from the document at each data() call, and setData() hands edits back to it.
 * Neither setData() emits dataChanged, so a repaint rests on the document's own signals, which the
 * constructors connect. Only the stop list holds state besides the document: the findings given to
 * setFindings(), which a structure change drops, so the check column stays empty until that method
 * is called again.
 */
#include "workshop/TableModels.h"

#include "authoring/StopName.h"

#include <QBrush>
#include <QColor>
#include <QGuiApplication>
#include <QPalette>

namespace workshop {

StopListModel::StopListModel(RouteDocument &doc, QObject *parent) : QAbstractTableModel(parent), doc_(doc)
{
    // Findings are filed by row number, so after a structure change they could stand beside the
    // wrong stop. They are cleared inside the reset, before views read the model again.
    connect(&doc_, &RouteDocument::structureChanged, this, [this] {
        beginResetModel();
        findings_.clear();
        endResetModel();
    });
    connect(&doc_, &RouteDocument::stopsChanged, this,
            [this](int first, int last) { emit dataChanged(index(first, 0), index(last, ColumnCount - 1)); });
}

int StopListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : doc_.stopCount(); }

int StopListModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant StopListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= doc_.stopCount()) return {};
    const Stop &s = doc_.stop(index.row());
    const std::vector<Finding> none;
    // findings_ is shorter than the stop list before the first setFindings() and after a reset.
    // Rows beyond its end then read the empty local vector, which has to outlive the reference.
    const std::vector<Finding> &found = size_t(index.row()) < findings_.size() ? findings_[size_t(index.row())] : none;
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        switch (index.column()) {
        case Name: return s.name;
        // Numbers as text, so that the editor is a line edit that takes "３" too.
        case Ticket: return s.ticket ? QString::number(s.ticket) : QString();
        case Reading: return s.reading;
        // The cell has room for one finding, and setFindings() has sorted the row so that the
        // lowest kind comes first. With three findings it shows the first text followed by （ほか 2
        // 件）; the tooltip lists all three.
        case Check: return found.empty() ? QString() : found.front().text + (found.size() > 1 ? tr("（ほか %1 件）").arg(found.size() - 1) : QString());
        default: return {};
        }
    }
    if (role == Qt::ToolTipRole && index.column() == Check && !found.empty()) {
        QStringList lines;
        for (const Finding &f : found) lines << f.text;
        return lines.join(u'\n');
    }
    if (role == Qt::ForegroundRole && index.column() == Check && !found.empty()) {
        // The lowest kind value decides the colour, so a row with one Error and two Warnings is
        // dark red.
        const Finding::Kind worst = std::min_element(found.begin(), found.end(), [](const Finding &a, const Finding &b) { return a.kind < b.kind; })->kind;
        return QBrush(worst == Finding::Error ? QColor(0xC0, 0, 0) : worst == Finding::Warning ? QColor(0xA0, 0x60, 0) : QColor(0x50, 0x50, 0x50));
    }
    if (role == Qt::TextAlignmentRole && index.column() == Ticket) return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool StopListModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole) return false;
    switch (index.column()) {
    case Name: doc_.setStopName(index.row(), value.toString()); return true;
    case Reading: doc_.setReading(index.row(), value.toString()); return true;
    case Ticket: {
        // Text that parseCell() can't read leaves the document untouched. A blank becomes ticket
        // 0, the value data() shows as empty text.
        const std::optional<int> v = parseCell(value.toString());
        if (!v) return false;
        doc_.setTicket(index.row(), *v == kBlank ? 0 : *v);
        return true;
    }
    default: return false;
    }
}

Qt::ItemFlags StopListModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() != Check) f |= Qt::ItemIsEditable;
    return f;
}

QVariant StopListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole) return {};
    if (orientation == Qt::Vertical) return section + 1;
    switch (section) {
    case Name: return tr("停留所名");
    case Ticket: return tr("整理券");
    case Reading: return tr("読み");
    case Check: return tr("確認");
    default: return {};
    }
}

// Regroups the flat list by stop, so that data() finds a row's findings by index. The old set is
// replaced whole: a stop without findings in the new list loses its earlier ones.
void StopListModel::setFindings(const std::vector<Finding> &findings)
{
    std::vector<std::vector<Finding>> perRow(size_t(doc_.stopCount()));
    // A finding whose row is not a present stop, such as -1, is dropped and shows nowhere in the
    // table.
    for (const Finding &f : findings)
        if (f.row >= 0 && f.row < doc_.stopCount()) perRow[size_t(f.row)].push_back(f);
    // The stable sort keeps findings of equal kind in the order they came.
    for (auto &row : perRow)
        std::stable_sort(row.begin(), row.end(), [](const Finding &a, const Finding &b) { return a.kind < b.kind; });
    findings_ = std::move(perRow);
    // With no stops the last row would be -1, which gives no valid index, so nothing is emitted.
    if (doc_.stopCount() > 0) emit dataChanged(index(0, Check), index(doc_.stopCount() - 1, Check));
}

FareGridModel::FareGridModel(RouteDocument &doc, Grid grid, QObject *parent) : QAbstractTableModel(parent), doc_(doc), grid_(grid)
{
    // The grid caches nothing, so the reset only makes views ask again for the size and all cells.
    connect(&doc_, &RouteDocument::structureChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    // The signal names the grid but not the cells, so the whole square is repainted. That also
    // refreshes the mirrored cell above the diagonal.
    connect(&doc_, &RouteDocument::cellsChanged, this, [this](Grid g) {
        if (g == grid_ && doc_.stopCount() > 0) emit dataChanged(index(0, 0), index(doc_.stopCount() - 1, doc_.stopCount() - 1));
    });
    // Stop names and tickets appear here in the headers, not in the cells.
    connect(&doc_, &RouteDocument::stopsChanged, this, [this](int first, int last) {
        emit headerDataChanged(Qt::Horizontal, first, last);
        emit headerDataChanged(Qt::Vertical, first, last);
    });
}

int FareGridModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : doc_.stopCount(); }

int FareGridModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : doc_.stopCount(); }

QVariant FareGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid()) return {};
    const int r = index.row(), c = index.column();
    if (role == Qt::DisplayRole || role == Qt::EditRole) {
        // As text, so that the editor takes "180円" and "１８０" as typed.
        const int v = doc_.cell(grid_, r, c);
        return v == kBlank ? QString() : QString::number(v);
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignRight | Qt::AlignVCenter);
    // Above the diagonal the table mirrors the half that is edited.
    if (role == Qt::ForegroundRole && c > r) return QBrush(QColor(0x90, 0x90, 0x90));
    // The diagonal is shaded too, since a stop has no editable cell with itself; the grey text
    // above starts one column further right.
    if (role == Qt::BackgroundRole && c >= r) return QBrush(QGuiApplication::palette().color(QPalette::Window));
    // Ordering the pair gives a cell and its mirror the same text: row 5, column 2 and row 2,
    // column 5 both name stop 2 first.
    if (role == Qt::ToolTipRole && r != c)
        return tr("%1 と %2 の間").arg(doc_.stop(std::min(r, c)).name, doc_.stop(std::max(r, c)).name);
    return {};
}

// Only cells below the diagonal take a value: row 3, column 1 is accepted, while row 1, column 3
// and row 2, column 2 return false without a signal. flags() applies the same condition, so change
// both together.
bool FareGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.column() >= index.row()) return false;
    const std::optional<int> v = parseCell(value.toString());
    if (!v) {
        emit refused(tr("「%1」は運賃として読めません。").arg(stopname::quoted(value.toString())));
        return false;
    }
    // Unlike a ticket, a blank goes to the document as kBlank itself, so an empty cell stays
    // distinct from a fare of 0.
    doc_.setCells(grid_, {{index.row(), index.column(), *v}}, grid_ == Grid::Fares ? tr("運賃の変更") : tr("小さい数字の変更"));
    return true;
}

Qt::ItemFlags FareGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() < index.row()) f |= Qt::ItemIsEditable;
    return f;
}

QVariant FareGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Guards the stop() lookups below against a section outside the present stops.
    if (section < 0 || section >= doc_.stopCount()) return {};
    if (role == Qt::DisplayRole) {
        const QString name = doc_.stop(section).name;
        // Rows carry a number counted from 1, so section 0 reads "1" and the name; columns show
        // the name alone.
        return orientation == Qt::Vertical ? QStringLiteral("%1 %2").arg(section + 1).arg(name) : name;
    }
    if (role == Qt::ToolTipRole) {
        const int t = doc_.stop(section).ticket;
        return t ? tr("%1（整理券 %2）").arg(doc_.stop(section).name).arg(t) : doc_.stop(section).name;
    }
    return {};
}

} // namespace workshop
