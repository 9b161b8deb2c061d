#pragma once
// The options dialog "オプション": the view in which the user edits the
// settings. It shows the settings model when it opens and stores its
// controls back into the model when it is left.
#include <QDialog>
#include <array>

#include "dialogs/ZanfoRes.h"
#include "options/PathEdit.h"
#include "settings/Settings.h"

class ColorButton;
struct PluginDescription;
class M_Degit;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTextEdit;

class frmOption : public QDialog {
    Q_OBJECT
public:
    explicit frmOption(Settings &settings, QWidget *parent = nullptr);

    // Loads the ticket plug-in at path and shows its description: notes,
    // property lines, the preview's size and its companies (to the panel).
    // Non-zero on success; nothing changes on failure.
    std::int32_t SetPlgin(const QString &path);
    // The plug-in's notes and properties in the dialog, nothing else.
    void showPluginDescription(const PluginDescription &plugin);

    // The controls from the settings model, and back.
    void loadSettings();
    void storeSettings() const;
    // Asks for a folder; empty when cancelled. strDefPath is not used.
    QString GetPathString(const QString &strDefPath);
    // Lets the user pick the colour of a colour button.
    void GetBtnColor(ColorButton *objBtn);
    // Fills Combo2 with the twelve numbering styles and selects entry 0.
    void AddComboItem();

    // Page buttons and pages
    std::array<QRadioButton *, 6> Option1{};
    std::array<QGroupBox *, 6> Frame1{};
    QPushButton *Command4 = nullptr; // "OK"

    // Page 0: folders
    std::array<QLineEdit *, 2> Text2{};
    std::array<QPushButton *, 2> Command3{};
    std::array<QPushButton *, 2> Command10{};

    // Page 1: panel and ticket numbers
    QCheckBox *Check1 = nullptr;
    QFrame *Frame3 = nullptr;
    std::array<ColorButton *, 3> Command5{};
    QComboBox *Combo2 = nullptr;
    QCheckBox *Check2 = nullptr;
    std::array<QRadioButton *, 8> Option3{};
    std::array<QGroupBox *, 3> Frame6{};
    std::array<QLineEdit *, 3> txtSelectPanel{};
    std::array<QPushButton *, 3> Command6{};

    // Page 2: digit colours and information digits
    std::array<ColorButton *, 6> Command8{};
    M_Degit *M_Degit1 = nullptr;
    M_Degit *M_Degit2 = nullptr;
    std::array<QCheckBox *, 5> Check3{};
    std::array<QComboBox *, 5> Combo4{};

    // Page 3: stop name
    std::array<ColorButton *, 2> Command9{};
    QComboBox *Combo3 = nullptr;
    QCheckBox *Check4 = nullptr;

    // Page 4: sounds (index 2 of the sound arrays does not exist)
    std::array<PathEdit *, 11> txtSelectSound{};
    std::array<QPushButton *, 11> cmdSelectSound{};
    std::array<QRadioButton *, 2> Option5{};
    std::array<QGroupBox *, 2> Frame2{};
    std::array<QRadioButton *, 2> Option6{};
    std::array<QRadioButton *, 2> Option7{};
    std::array<QRadioButton *, 4> Option2{};
    QComboBox *Combo1 = nullptr;

    // Page 5: ticket preview
    QCheckBox *chkUseSeiriPrev = nullptr;
    QGroupBox *Frame10 = nullptr;
    QLineEdit *txtSeiriPlgDir = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *Command11 = nullptr;
    QListWidget *List1 = nullptr;
    QTextEdit *txtPlginComment = nullptr;
    QGroupBox *Frame7 = nullptr;
    std::array<QRadioButton *, 3> Option4{};
    QLabel *Label10 = nullptr;
    QPushButton *Command7 = nullptr;

signals:
    // What a plug-in asks of the control panel's preview strip.
    void companiesCleared();
    void companiesOffered(const QStringList &companies);
    void previewSizeChosen(const QSize &size);
    // The dialog was left with its edits stored: the display settings are
    // to be applied to the board.
    void optionsApplied();

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape leave like OK: edits are already in the
    // controls, so the board gets them too.
    void reject() override;

private:
    void buildPage0(QWidget *page);
    void buildPage1(QWidget *page);
    void buildPage2(QWidget *page);
    void buildPage3(QWidget *page);
    void buildPage4(QWidget *page);
    void buildPage5(QWidget *page);
    void connectHandlers();
    void Form_Load();

    void Option1_Click(int index);
    void Option5_Click(int index);
    void Option3_Click();
    void Check3_Click(int index);
    void Check1_Click();
    void chkUseSeiriPrev_Click();
    void Command3_Click(int index);
    void Command10_Click(int index);
    void cmdSelectSound_Click(int index);
    // Marks the sound field whose file the sound slots could not play.
    void checkSoundFile(int index);
    void Command6_Click(int index);
    void Command8_Click(int index);
    // Paints the preview digit of the group that Command8(index) belongs to.
    void recolourPreview(int index);
    void Command7_Click();
    void Command4_Click();
    void Command1_Click();
    void Command11_Click();
    // A plug-in path typed into txtSeiriPlgDir, once the field is left.
    void txtSeiriPlgDir_EditingFinished();
    // Puts a path into txtSeiriPlgDir as the one in effect.
    void showPluginPath(const QString &path);

    Settings &settings_;
    // What txtSeiriPlgDir held before the user typed into it.
    QString shownPluginPath_;
};
