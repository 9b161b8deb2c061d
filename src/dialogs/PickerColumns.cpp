#include "dialogs/PickerColumns.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QListView>
#include <QLocale>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {

// The columns of Qt's file system model.
enum Column { Name = 0, Size = 1, Type = 2, Modified = 3 };

// Qt's file list writes sizes and dates in the system's locale, not in the
// program's: these two columns are written anew.
class LocaleColumns : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        const auto *files = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (role != Qt::DisplayRole || !files || !index.isValid()) return QIdentityProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        switch (index.column()) {
        case Size: return files->isDir(source) ? QString() : pickerSizeText(files->size(source));
        case Modified: return pickerDateText(files->lastModified(source));
        default: return QIdentityProxyModel::data(index, role);
        }
    }
};

// Room for a text in a column: the text and the view's cell margins.
int widthFor(const QTreeView &view, const QString &text)
{
    const int margin = 2 * (view.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &view) + 1);
    return view.fontMetrics().horizontalAdvance(text) + margin + view.fontMetrics().averageCharWidth() * 2;
}

} // namespace

QString pickerSizeText(qint64 bytes)
{
    return QLocale().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
}

QString pickerDateText(const QDateTime &when)
{
    return QLocale().toString(when, QLocale::ShortFormat);
}

void setPickerColumns(QFileDialog &dlg)
{
    auto *columns = new LocaleColumns(&dlg);
    dlg.setProxyModel(columns);
    auto *view = dlg.findChild<QTreeView *>(QStringLiteral("treeView"));
    if (!view) return;
    QHeaderView *header = view->header();
    // Widths for the widest texts each column writes; a type is as long as
    // the names of the file types in the folder shown, so it widens to them
    // whenever a folder has been read.
    const QDateTime widestDate(QDate(2000, 12, 28), QTime(23, 58));
    int size = header->sectionSizeHint(Size);
    for (qint64 bytes : {qint64(1023), qint64(1048000), qint64(1073000000)})
        size = std::max(size, widthFor(*view, pickerSizeText(bytes)));
    const int type = std::max({widthFor(*view, QStringLiteral("テキストドキュメント")), header->sectionSizeHint(Type)});
    const int date = std::max(widthFor(*view, pickerDateText(widestDate)), header->sectionSizeHint(Modified));
    const int name = std::max(header->sectionSize(Name), view->fontMetrics().averageCharWidth() * 30);
    header->resizeSection(Name, name);
    header->resizeSection(Size, size);
    header->resizeSection(Type, type);
    header->resizeSection(Modified, date);
    // The dialog opens wide enough to show every column whole.
    view->setMinimumWidth(name + size + type + date + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
    // The places beside the list ("コンピュータ", the home folder) are read whole.
    if (auto *places = dlg.findChild<QListView *>(QStringLiteral("sidebar"))) {
        const QAbstractItemView &items = *places;
        places->setMinimumWidth(items.sizeHintForColumn(0) + 2 * places->frameWidth() + view->fontMetrics().averageCharWidth() * 2);
    }
    if (auto *files = qobject_cast<QFileSystemModel *>(columns->sourceModel())) {
        QObject::connect(files, &QFileSystemModel::directoryLoaded, view, [view] {
            // Wider, never narrower, and never so wide that it crowds out the names.
            const QAbstractItemView *items = view;
            const int fit = std::min(items->sizeHintForColumn(Type), view->fontMetrics().averageCharWidth() * 40);
            if (fit > view->header()->sectionSize(Type)) view->header()->resizeSection(Type, fit);
        });
    }
}
