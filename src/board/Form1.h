#pragma once
// The board window: a borderless picture of the fare board's front panel
// with the 24 fare cells, the 24 small auxiliary digits and the stop-name
// column on it. Its load brings up the rest of the application.
#include "board/CriticalBox.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>

class AppContext;
class ChimeiCtl_B;
class M_Degit;
class QLabel;
namespace settings {
struct Panel;
}

class Form1 : public QWidget {
    Q_OBJECT
public:
    explicit Form1(AppContext &ctx);

    // The start-up sequence; runs once when the board is first touched.
    void Load();

    // Display set-up of the board.
    void InitDegits();
    void InitDisplayDefaults();

    // The board's background picture (the panel image of the backlight mode).
    void setPicture(const QImage &picture);
    const QImage &picture() const { return picture_; }

    // Numbering style of the ticket-number labels (Form1TicketLabels.cpp).
    void SeirikenNumSet(std::int16_t style, std::int16_t twoDigit);
    // Backlight mode m (0 OFF, 1 ON1, 2 ON2): its panel picture and label
    // colour from the panel settings (Form1Backlight.cpp).
    void switchBacklight(std::int16_t mode, const settings::Panel &panel);
    // Error boxes of the board; tests replace it to read them.
    CriticalBox criticalBox = showCriticalBox;

    std::array<M_Degit *, 25> Degit{};   // 1 to 24 used; 0 a hidden spare
    std::array<M_Degit *, 25> S_Degit{}; // likewise
    std::array<M_Degit *, 2> TimeDegit{};
    ChimeiCtl_B *ChimeiCtl = nullptr;
    std::array<QLabel *, 33> lblSeiriNum{};
    std::array<QImage, 3> imgRes;        // built-in panel pictures
    QTimer Timer1;

protected:
    void paintEvent(QPaintEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    void buildLayout();
    // The clock: hour and minute of the current time.
    void Timer1_Timer();
    // Per-digit settings: a fare cell's dialog applies to all 24 fare cells.
    void Degit_DblClick(int index);

    AppContext &ctx_;
    QImage picture_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};
