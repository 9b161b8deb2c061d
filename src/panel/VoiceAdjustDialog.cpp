#include "panel/VoiceAdjustDialog.h"

#include "ui_VoiceAdjustDialog.h"

#include <QPushButton>

namespace {

// A slider over its range at value, with the value shown beside it.
void setUpSlider(QSlider *slider, QLabel *shown, int min, int max, int value)
{
    slider->setRange(min, max);
    slider->setValue(value);
    shown->setText(QString::number(slider->value()));
    QObject::connect(slider, &QSlider::valueChanged, shown, [shown](int v) { shown->setText(QString::number(v)); });
}

} // namespace

VoiceAdjustDialog::VoiceAdjustDialog(sound::SpeechVoice &speech, const QString &title, QWidget *owner)
    : QDialog(owner), ui(std::make_unique<Ui::VoiceAdjustDialog>()), speech_(speech), original_(speech.voiceSettings())
{
    using V = sound::VoiceSettings;
    ui->setupUi(this);
    setWindowTitle(title);
    // The ranges are the speech engine's.
    setUpSlider(ui->rate, ui->rateValue, V::kMinRate, V::kMaxRate, original_.rate);
    setUpSlider(ui->pitch, ui->pitchValue, V::kMinPitch, V::kMaxPitch, original_.pitch);
    setUpSlider(ui->volume, ui->volumeValue, V::kMinVolume, V::kMaxVolume, original_.volume);

    // A form cannot put a button of its own into a button box.
    auto *tryButton = new QPushButton(QStringLiteral("試聴"), this);
    tryButton->setObjectName(QStringLiteral("tryButton"));
    connect(tryButton, &QPushButton::clicked, this, [this] {
        // Heard with the values as they stand; Cancel puts the old ones back.
        speech_.setVoiceSettings(chosen());
        speech_.speak(sampleLine());
    });
    ui->buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    ui->buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    ui->buttons->addButton(tryButton, QDialogButtonBox::ActionRole);
    connect(ui->buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setFixedSize(sizeHint());
}

VoiceAdjustDialog::~VoiceAdjustDialog() = default;

sound::VoiceSettings VoiceAdjustDialog::chosen() const
{
    return {ui->rate->value(), ui->pitch->value(), ui->volume->value()};
}

void VoiceAdjustDialog::done(int result)
{
    if (result == QDialog::Accepted) speech_.setVoiceSettings(chosen());
    else if (speech_.voiceSettings() != original_) speech_.setVoiceSettings(original_);
    QDialog::done(result);
}
