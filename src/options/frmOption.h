#pragma once
// The options dialog "オプション": the view in which the user edits the
// settings. It shows the settings model each time it opens, edits its own
// copy, and hands the edited settings back when it is left; it never writes
// the model. The controls are described in frmOption.ui, each named there as
// the control it is (Check4, Option1_0...).
#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "settings/Settings.h"

namespace Ui {
class frmOption;
}
class ColorButton;
struct PluginDescription;
class M_Degit;
class PathEdit;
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
    explicit frmOption(const Settings &settings, QWidget *parent = nullptr);
    ~frmOption() override;

    // Loads the ticket plug-in at path and shows its description: notes,
    // property lines, the preview's size and its companies (to the panel).
    // Non-zero on success; nothing changes on failure.
    std::int32_t SetPlgin(const QString &path);
    // The plug-in's notes and properties in the dialog, nothing else.
    void showPluginDescription(const PluginDescription &plugin);

signals:
    // What a plug-in asks of the control panel's preview strip.
    void companiesCleared();
    void companiesOffered(const QStringList &companies);
    void previewSizeChosen(const QSize &size);
    // The dialog was left: the settings as the user edited them, the
    // display settings among them to be applied to the board.
    void settingsAccepted(const Settings &settings);

protected:
    void showEvent(QShowEvent *event) override;
    // The close box and Escape leave like OK: edits are already in the
    // controls, so the board gets them too.
    void reject() override;

private:
    // One control and the setting it shows: loaded when the dialog opens,
    // stored when it is left (frmOptionSettings.cpp).
    struct Binding {
        std::function<void(const Settings &)> load;
        std::function<void(Settings &)> store;
    };

    // The form's controls by what they hold.
    void nameControls();
    void bindControls();
    // What the form cannot say: measured by the face in use (frmOptionPages.cpp).
    void fitPages();
    void connectHandlers();
    void Form_Load();
    // Fills the numbering-style list with the twelve styles and selects entry 0.
    void AddComboItem();
    // Asks for a folder; empty when cancelled. strDefPath is not used.
    QString GetPathString(const QString &strDefPath);
    // Lets the user pick the colour of a colour button.
    void GetBtnColor(ColorButton *objBtn);

    // The controls from the settings, and the settings from the controls.
    void loadSettings(const Settings &settings);
    Settings storeSettings() const;

    void showPage(int index);
    void showSoundSubPage(int index);
    void onPanelRuleChanged();
    void onInfoDigitToggled(int index);
    void onTicketLabelsToggled();
    void onPreviewToggled();
    void onPickFolder(int index);
    void onOpenFolder(int index);
    void onPickSound(int index);
    // Marks the sound field whose file the sound slots could not play.
    void checkSoundFile(int index);
    void onPickPanelPicture(int index);
    void onPickDigitColor(int index);
    // Paints the preview digit of the group that colour button index belongs to.
    void recolourPreview(int index);
    void onPickDate();
    void onOk();
    void onPickPlugin();
    void onClearPlugin();
    // A plug-in path typed into its field, once the field is left.
    void onPluginPathEdited();
    // Puts a path into the plug-in field as the one in effect.
    void showPluginPath(const QString &path);

    std::unique_ptr<Ui::frmOption> ui;

    // Page buttons (Option1) and pages (Frame1); the OK button (Command4).
    std::array<QRadioButton *, 6> pageButtons_{};
    std::array<QGroupBox *, 6> pages_{};
    QPushButton *okButton_ = nullptr;

    // Page 0: fare and broadcast folders (Text2), their pickers (Command3)
    // and file-manager buttons (Command10).
    std::array<QLineEdit *, 2> folderEdits_{};
    std::array<QPushButton *, 2> folderPickers_{};
    std::array<QPushButton *, 2> folderOpeners_{};

    // Page 1: ticket-number labels (Check1, Frame3, Command5, Combo2, Check2)
    // and the panel pictures (Option3 by its index, Frame6, txtSelectPanel,
    // Command6).
    QCheckBox *ticketLabelsShown_ = nullptr;
    QFrame *ticketLabelFrame_ = nullptr;
    std::array<ColorButton *, 3> ticketLabelColors_{};
    QComboBox *ticketNumbering_ = nullptr;
    QCheckBox *ticketLeadingZero_ = nullptr;
    std::array<QRadioButton *, 8> panelOptions_{};
    std::array<QGroupBox *, 3> modePictureFrames_{};
    std::array<QLineEdit *, 3> panelPictureEdits_{};
    std::array<QPushButton *, 3> panelPicturePickers_{};

    // Page 2: digit colours (Command8) and their previews (M_Degit1/2), the
    // information digits' boxes (Check3) and lists (Combo4).
    std::array<ColorButton *, 6> digitColors_{};
    M_Degit *farePreview_ = nullptr;
    M_Degit *ticketPreview_ = nullptr;
    std::array<QCheckBox *, 5> infoDigitBoxes_{};
    std::array<QComboBox *, 5> infoDigitLists_{};

    // Page 3: stop name (Command9, Combo3, Check4).
    std::array<ColorButton *, 2> stopNameColors_{};
    QComboBox *stopNameFont_ = nullptr;
    QCheckBox *stopNameBold_ = nullptr;

    // Page 4: sounds (txtSelectSound, cmdSelectSound; index 2 does not
    // exist), the sub-page buttons (Option5) and sub-pages (Frame2), how the
    // step and broadcast sounds play (Option6, Option7) and are chosen
    // (Option2), the step sound's column (Combo1).
    std::array<PathEdit *, 11> soundEdits_{};
    std::array<QPushButton *, 11> soundPickers_{};
    std::array<QRadioButton *, 2> soundSubPageButtons_{};
    std::array<QGroupBox *, 2> soundSubPages_{};
    std::array<QRadioButton *, 2> stepPlaying_{};
    std::array<QRadioButton *, 2> broadcastPlaying_{};
    std::array<QRadioButton *, 4> soundRules_{};
    QComboBox *stepColumn_ = nullptr;

    // Page 5: ticket preview (chkUseSeiriPrev), the plug-in (Frame10,
    // txtSeiriPlgDir, Command1, Command11, List1, txtPlginComment) and its
    // date (Frame7, Option4, Label10, Command7).
    QCheckBox *previewEnabled_ = nullptr;
    QGroupBox *pluginFrame_ = nullptr;
    QLineEdit *pluginPath_ = nullptr;
    QPushButton *pluginPicker_ = nullptr;
    QPushButton *pluginClear_ = nullptr;
    QListWidget *pluginProperties_ = nullptr;
    QTextEdit *pluginNotes_ = nullptr;
    QGroupBox *dateFrame_ = nullptr;
    std::array<QRadioButton *, 3> dateRules_{};
    QLabel *fixedDate_ = nullptr;
    QPushButton *datePicker_ = nullptr;

    const Settings &model_;
    std::vector<Binding> bindings_;
    // The colour chooser's custom colours, kept with the edited settings.
    std::array<std::uint32_t, 17> customColors_{};
    // What the plug-in field held before the user typed into it.
    QString shownPluginPath_;
};
