// The ticket preview strip, seen only in the wide form, with the company
// list under it.
#include "panel/frmCtl.h"

#include "gui/Twips.h"
#include "panel/WideFormPlacement.h"
#include "settings/Settings.h"

#include "ui_frmCtl.h"

#include <QApplication>
#include <QClipboard>
#include <QMenu>

namespace {

constexpr int kNarrowWidth = 5295; // client width in twips; the wide form adds the preview strip
constexpr int kWideExtra = 9000 - 5385;
// The company row under the preview: its caption, then the list.
constexpr int kCompanyTop = 2160;

} // namespace

void frmCtl::setUpPreview()
{
    connect(previewToggle(), &QPushButton::toggled, this, &frmCtl::onPreviewToggled);
    connect(ticketView(), &QWidget::customContextMenuRequested, this, &frmCtl::onTicketMenu);
    ticket_ = QImage(ticketView()->size(), QImage::Format_RGB32);
    clearTicket();
    connect(companyList(), &QComboBox::activated, this, [this](int index) {
        rememberedCompany_ = companyList()->itemText(index);
        emit companyChosen(rememberedCompany_);
    });
}

void frmCtl::keepOnScreenWhenWidened() { new WideFormPlacement(this, previewToggle()); }

void frmCtl::onPreviewToggled(bool wide)
{
    emit previewOpenChanged(wide);
    setFixedWidth(tw(kNarrowWidth + (wide ? kWideExtra : 0)));
    previewToggle()->setText(wide ? QStringLiteral("<<") : QStringLiteral(">>"));
    previewToggle()->setToolTip(wide ? QStringLiteral("整理券プレビューを隠します") : QStringLiteral("整理券プレビューを開きます"));
}

void frmCtl::restorePreviewOpen() { previewToggle()->setChecked(settings_.console.previewOpen); }

void frmCtl::onTicketMenu(const QPoint &pos)
{
    QMenu menu(this);
    QAction *copy = menu.addAction(QStringLiteral("コピー(&C)"));
    copy->setObjectName(QStringLiteral("MnuHideCopy"));
    if (menu.exec(ticketView()->mapToGlobal(pos)) == copy) {
        QApplication::clipboard()->clear();
        QApplication::clipboard()->setImage(ticket_);
    }
}

QRect frmCtl::previewRoom()
{
    // From the strip's left edge to the wide panel's right edge, and down to
    // the company row, a few pixels clear of both.
    const QRect strip = twRect(5415, 390, 0, 0);
    const int right = tw(kNarrowWidth + kWideExtra) - 4;
    const int bottom = tw(kCompanyTop) - 4;
    return QRect(strip.left(), strip.top(), right - strip.left(), bottom - strip.top());
}

void frmCtl::setPreviewSize(const QSize &size)
{
    ticket_ = QImage(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    const QSize room = previewRoom().size();
    ticketView()->resize(size.width() <= room.width() && size.height() <= room.height()
                                    ? size
                                    : size.scaled(room, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    clearTicket();
}

QImage frmCtl::blankTicket() const
{
    QImage paper(ticket_.size(), QImage::Format_RGB32);
    paper.fill(Qt::white);
    return paper;
}

void frmCtl::showTicket(const QImage &ticket)
{
    ticket_ = ticket;
    showPreview();
}

void frmCtl::clearTicket()
{
    ticket_.fill(Qt::white);
    showPreview();
}

void frmCtl::showPreview()
{
    // The ticket whole: scaled down smoothly when the strip has less room.
    const QSize shown = ticketView()->size();
    ticketView()->setPixmap(QPixmap::fromImage(
        ticket_.size() == shown ? ticket_ : ticket_.scaled(shown, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

int frmCtl::companyIndex() const { return companyList()->currentIndex(); }

void frmCtl::clearCompanies() { companyList()->clear(); }

void frmCtl::addCompanies(const QStringList &companies)
{
    int chosen = companyList()->currentIndex();
    if (chosen < 0 && !rememberedCompany_.isEmpty() && companies.contains(rememberedCompany_))
        chosen = companyList()->count() + int(companies.indexOf(rememberedCompany_));
    companyList()->addItems(companies);
    // Adding to an empty list would choose its first entry.
    companyList()->setCurrentIndex(chosen);
}

void frmCtl::setRememberedCompany(const QString &name) { rememberedCompany_ = name; }
