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

#include "settings/Settings.h"

class ChimeiCtl_B;
class M_Degit;
class QLabel;
namespace operation { struct SectionDisplay; }

class Form1 : public QWidget {
    Q_OBJECT
public:
    // The board keeps the fare digits' display rules in the settings.
    explicit Form1(Settings &settings);

    // Display set-up of the board at start-up.
    void InitDegits();
    void InitDisplayDefaults();

    // What the route operation shows.
    void showSection(const operation::SectionDisplay &section);
    void setStopName(const QString &name);
    // Every segment of the 48 cells lit and "系統選別中" on the stop-name column.
    void startLampTest();
    // The 48 cells showing 0 (the end of the lamp test).
    void zeroCells();
    // Display clear: the stop name, the 48 cells and the clock blank.
    void clearBoard();
    // After display clear: the clock runs again where it is shown.
    void restoreClock();

    // The options that reach the board.
    void applyDigitColors(const settings::DigitColors &colors);
    void applyStopNameStyle(const settings::StopName &style);
    void setScroll(std::int16_t speed, std::int32_t startWait);
    void setTicketLabelsVisible(bool visible);
    void setTicketLabelColor(std::uint32_t bgr);
    // The settings file's restore of the board: the fare digits' display
    // rules (each through the digit's own rules, what they took kept in the
    // settings), their colours and blank values; the clock's and the stop
    // name's colours.
    void restoreFareDigits();
    void restoreClockColors();
    void restoreStopNameColors();
    // The fare digits' display rules as the digits hold them, into the settings.
    void storeFareDigitRules();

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

signals:
    // The window's close box: the application ends only from the panel.
    void closeRequested();
    // A fare digit's settings dialog opens (true) or has closed (false).
    void digitDialogShown(bool shown);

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

    Settings &settings_;
    QImage picture_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};
