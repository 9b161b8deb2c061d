// The console's captions and faces in their colours.
#include "panel/frmCtl.h"

#include "panel/FramedLabel.h"
#include "panel/PanelColours.h"

#include "ui_frmCtl.h"

#include <QApplication>

void frmCtl::setUpColours()
{
    using namespace panelcolours;
    const QColor white(Qt::white), black(Qt::black);
    for (QLabel *caption : {ui->Label5, ui->Label7, ui->Label3_0, ui->Label3_1, ui->Label4, ui->lblCompany})
        setCaption(*caption, white);
    setCaption(*ui->Label6, white, black);
    setFace(*ui->Picture1, black);
    setFace(*ui->Frame6, black);
    // The sliders in it keep the standard face.
    for (QScrollBar *slider : {ui->HScroll1_0, ui->HScroll1_1}) {
        QPalette standard = slider->palette();
        standard.setColor(QPalette::All, QPalette::Window, QApplication::palette(slider).color(QPalette::Window));
        slider->setPalette(standard);
    }

    // The route display: amber digits, the dash between them on black.
    const QColor amber(0xFF, 0x80, 0x00);
    setCaption(*ui->Label2_0, amber);
    setCaption(*ui->Label2_1, amber, black);
    setCaption(*ui->Label2_2, amber);
    ui->Label9->setBorder(QColor(0xC0, 0xC0, 0xC0));

    // The scroll settings' values in framed windows.
    for (FramedLabel *value : {ui->Label1_0, ui->Label1_1}) {
        setCaption(*value, QColor(0xFF, 0xC0, 0x80), black);
        value->setBorder(QColor(0x80, 0x80, 0x80));
    }
    setCaption(*ui->Check2, QColor(0xFF, 0xFF, 0xC0), QColor(0x00, 0x00, 0x80));
}
