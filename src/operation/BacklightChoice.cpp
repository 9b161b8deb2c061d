/*
 * Turns a backlight mode and the panel settings into plain values: a picture choice, a label
 * colour and, for a picture that failed, an error text. Nothing is drawn or loaded here, so the
 * caller has to apply the result.
 */
#include "operation/BacklightChoice.h"

namespace {

// Panel::panelPictureRule: each mode chooses its own picture.
constexpr std::int16_t kPicturePerMode = 1;

// Guards the array lookups below, since the mode serves as their index.
bool isMode(std::int16_t mode) { return mode >= settings::BacklightOff && mode <= settings::BacklightOn2; }

} // namespace

std::uint32_t ticketLabelColorOfMode(std::int16_t mode, const settings::Panel &panel)
{
    return isMode(mode) ? panel.ticketLabelColor[size_t(mode)] : 0x000000;
}

BacklightChoice backlightChoice(std::int16_t mode, const settings::Panel &panel)
{
    BacklightChoice choice;
    choice.labelColor = ticketLabelColorOfMode(mode, panel);
    // The colour is already set to black and the picture is still Keep, its default.
    if (!isMode(mode)) return choice;
    const auto m = size_t(mode);
    // Both settings must agree; otherwise the mode itself is the index, so ON2 gives built-in
    // picture 2.
    if (panel.panelPictureRule == kPicturePerMode && panel.modePicture[m] == settings::Panel::kPictureUser) {
        choice.picture = BacklightChoice::Picture::UserFile;
        choice.userFile = panel.userPanelPicture[m];
    } else {
        choice.picture = BacklightChoice::Picture::BuiltIn;
        choice.builtIn = mode;
    }
    return choice;
}

QString backlightErrorText(int number)
{
    QString sentence;
    switch (number) {
    case 7:
    case 28:
    case 51:
        sentence = QStringLiteral("　内部的なエラーです。Tovrelへ報告してください。エラー場所：frmCtl.Option4_Click()");
        break;
    case 53:
    case 75:
    case 76:
        sentence = QStringLiteral("　画像ファイルが見つからないか、指定している場所が不正です。");
        break;
    case 57:
    case 68:
        sentence = QStringLiteral("　デバイスエラーもしくは準備が出来ていません。");
        break;
    case 481:
        sentence = QStringLiteral("　指定した画像の内容が不正です。この部分では扱えません。");
        break;
    // Other numbers get no sentence, and the text ends after the number.
    default:
        break;
    }
    return QStringLiteral("エラーです。\r\n\r\nエラーコード：") + QString::number(number) + sentence;
}
