#pragma once
// The board window: a borderless picture of the fare board's front panel
// with the 24 fare cells, the 24 small auxiliary digits and the stop-name
// column on it. Its controls are laid out in Form1.ui; nothing outside the
// board names them: the rest of the program works it through the operations
// and signals below.
#include "board/CriticalBox.h"

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "settings/Settings.h"

class ChimeiCtl_B;
class M_Degit;
class QLabel;
namespace Ui { class Form1; }
namespace operation { struct SectionDisplay; }

class Form1 : public QWidget {
    Q_OBJECT
public:
    // The fare digits' display rules, cells 1 to 24.
    using FareDigitRules = std::array<settings::DigitRules, 24>;

    // The board reads the settings; what the user changes on it is reported
    // by fareDigitRulesChanged().
    explicit Form1(const Settings &settings);
    ~Form1() override;

    // Display set-up of the board at start-up.
    void InitDegits();
    void InitDisplayDefaults();
    // The caption: "ルミカ - 型番:" and the board's model name.
    void setModelName(const QString &name);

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
    // Whether the clock is running (it is hidden in this layout, and stays still).
    bool clockRunning() const { return clockTimer_.isActive(); }

    // The options that reach the board.
    void applyDigitColors(const settings::DigitColors &colors);
    void applyStopNameStyle(const settings::StopName &style);
    void setScroll(std::int16_t speed, std::int32_t startWait);
    void setTicketLabelsVisible(bool visible);
    void setTicketLabelColor(std::uint32_t bgr);
    // The settings file's restore of the board: the fare digits' display
    // rules (each through the digit's own rules; what they took is reported
    // by fareDigitRulesChanged()), their colours and blank values; the
    // clock's and the stop name's colours.
    void restoreFareDigits();
    void restoreClockColors();
    void restoreStopNameColors();
    // The fare digits' display rules as the digits hold them.
    FareDigitRules fareDigitRules() const;

    // The stop-name scroll's millisecond clock (monotonic), for stills and
    // tests that move it themselves, and the scroll replayed up to ms.
    void setScrollClock(std::function<qint64()> clock);
    void advanceScrollTo(qint64 ms);

    // The board's background picture (the panel image of the backlight mode).
    void setPicture(const QImage &picture);
    const QImage &picture() const;

    // Numbering style of the ticket-number labels (Form1TicketLabels.cpp).
    void SeirikenNumSet(std::int16_t style, std::int16_t twoDigit);
    // Backlight mode m (0 OFF, 1 ON1, 2 ON2): its panel picture and label
    // colour from the panel settings (Form1Backlight.cpp).
    void switchBacklight(std::int16_t mode, const settings::Panel &panel);
    // Error boxes of the board (showCriticalBox); tests replace it to read them.
    void setCriticalBox(CriticalBox box) { criticalBox_ = std::move(box); }

    // The 「次とまります」 lamp: shown with the option 「降車ボタン表示」,
    // lit by a stop request until the next data step.
    void setStopRequestLampShown(bool shown);
    void setStopRequestLit(bool lit);
    bool stopRequestLit() const;
    // Where the lamp lies on the board, clear of every cell and the stop name.
    QRect stopRequestLampRect() const;

signals:
    // The window's close box: the application ends only from the panel.
    void closeRequested();
    // A fare digit's settings dialog opens (true) or has closed (false).
    void digitDialogShown(bool shown);
    // The fare digits took new display rules (the restore, or the user in a
    // digit's settings dialog): the settings keep these.
    void fareDigitRulesChanged(const Form1::FareDigitRules &rules);

protected:
    void paintEvent(QPaintEvent *) override;
    void showEvent(QShowEvent *) override;
    void mousePressEvent(QMouseEvent *) override;
    void mouseMoveEvent(QMouseEvent *) override;
    void mouseReleaseEvent(QMouseEvent *) override;
    void closeEvent(QCloseEvent *) override;

private:
    // What the form cannot say: the labels' faces, the column's saved set,
    // the controls hidden in this layout.
    void finishLayout();
    // The clock: hour and minute of the current time.
    void Timer1_Timer();
    // Per-digit settings: a fare cell's dialog applies to all 24 fare cells.
    void Degit_DblClick(int index);

    const Settings &settings_;
    std::unique_ptr<Ui::Form1> ui;
    // The form's controls by number, as the board counts them.
    std::array<M_Degit *, 25> fareCells_{};     // Degit_1 to _24; 0 a hidden spare
    std::array<M_Degit *, 25> auxCells_{};      // S_Degit_1 to _24 above them; likewise
    std::array<M_Degit *, 2> clockDigits_{};    // TimeDegit_0 hours, _1 minutes
    std::array<QLabel *, 33> ticketLabels_{};   // lblSeiriNum_0 to _32
    ChimeiCtl_B *stopNameColumn_ = nullptr;     // ChimeiCtl
    // The panel pictures of the backlight modes, taken when first shown: the
    // start-up draws the built-in one on a worker while the windows are
    // made, and the board waits for it only when it has to show it.
    void showBuiltInPicture(std::size_t mode);
    void takeBuiltInPictures() const;
    mutable std::array<QImage, 3> builtInPictures_; // null until taken
    mutable std::optional<std::size_t> builtInShown_; // picture_ is to be this mode's
    QTimer clockTimer_;                         // Timer1
    CriticalBox criticalBox_ = showCriticalBox;

    mutable QImage picture_;
    QPoint dragOrigin_;
    bool dragging_ = false;
};
