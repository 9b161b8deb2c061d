#pragma once
// The control panel "集中操作盤": route entry, data steps, display clear,
// broadcast, sliders, settings and version buttons, ticket preview strip.
#include <QImage>
#include <QWidget>
#include <array>
#include <functional>

class AppContext;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;
class QScrollBar;

class frmCtl : public QWidget {
    Q_OBJECT
public:
    explicit frmCtl(AppContext &ctx);

    // The panel's load: board caption, rounded keypad keys, speech start.
    void Load();

    // Shows section n (1 to 301) on the board.
    void DispData(std::int16_t n);

    // Handlers, public so that other parts (and the broadcast) can run them.
    void CommandButton1_Click(int index);
    void List2_Click(int index);
    void List3_Click(int index);
    void Command1_Click(int index);
    void Command2_Click(int index);
    void Check1_Click();
    void Command4_Click();
    void Command8_Click();
    void HScroll1_Change(int index);
    void Frame1_DblClick(int index);
    void Check4_Click();

    // Keypad frame (1) and list frame (0)
    std::array<QFrame *, 2> Frame1{};
    std::array<QLabel *, 3> Label2{};
    QLabel *Label9 = nullptr;
    std::array<QPushButton *, 12> CommandButton1{};
    std::array<QPushButton *, 2> Command1{};
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    std::array<QListWidget *, 5> List2{};
    QFrame *Picture1 = nullptr;
    QLabel *Label7 = nullptr;
    std::array<QListWidget *, 3> List3{};

    QPushButton *Check1 = nullptr;           // "表示消去", checkable
    std::array<QPushButton *, 2> Command2{}; // "データ戻し", "データ送り"
    QGroupBox *grpM_Tape = nullptr;
    QGroupBox *Frame2 = nullptr;
    std::array<QRadioButton *, 3> Option4{};
    QFrame *Frame6 = nullptr;
    std::array<QLabel *, 2> Label3{};
    std::array<QLabel *, 2> Label1{};
    std::array<QScrollBar *, 2> HScroll1{};
    QCheckBox *Check2 = nullptr; // "深夜料金"
    QPushButton *Command4 = nullptr;
    QPushButton *Command8 = nullptr;
    QPushButton *Check4 = nullptr; // preview toggle, checkable
    QLabel *Label4 = nullptr;
    QLabel *picSeirikenPrev = nullptr;
    QComboBox *Combo1 = nullptr;

    // Panel variables
    std::int16_t entryPanel = 0;
    bool routeEntryFlag = true;
    QString RouteSetDate;

    // The preview's persistent image, shown in picSeirikenPrev.
    QImage previewImage;
    void clearPreview();
    void showPreview();

    // Ends the application after the exit confirmation; tests replace it.
    std::function<void()> endApplication;
    // Asks the exit question; tests replace it. Returns true for Yes.
    std::function<bool()> confirmExit;

protected:
    void closeEvent(QCloseEvent *) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();

    AppContext &ctx_;
};
