#include "panel/VoiceAdjustDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>

namespace {

QSlider *makeSlider(const QString &name, int min, int max, int value, QWidget *parent)
{
    auto *s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(name);
    s->setRange(min, max);
    s->setValue(value);
    s->setMinimumWidth(180);
    return s;
}

// A slider with its value shown beside it.
QWidget *withValue(QSlider *slider, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *value = new QLabel(QString::number(slider->value()), row);
    value->setMinimumWidth(30);
    value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QObject::connect(slider, &QSlider::valueChanged, value, [value](int v) { value->setText(QString::number(v)); });
    layout->addWidget(slider);
    layout->addWidget(value);
    return row;
}

} // namespace

VoiceAdjustDialog::VoiceAdjustDialog(sound::SpeechVoice &speech, const QString &title, QWidget *owner)
    : QDialog(owner), speech_(speech), original_(speech.voiceSettings())
{
    using V = sound::VoiceSettings;
    setObjectName(QStringLiteral("VoiceAdjustDialog"));
    setWindowTitle(title);
    rate = makeSlider(QStringLiteral("rate"), V::kMinRate, V::kMaxRate, original_.rate, this);
    pitch = makeSlider(QStringLiteral("pitch"), V::kMinPitch, V::kMaxPitch, original_.pitch, this);
    volume = makeSlider(QStringLiteral("volume"), V::kMinVolume, V::kMaxVolume, original_.volume, this);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("速さ"), withValue(rate, this));
    form->addRow(QStringLiteral("高さ"), withValue(pitch, this));
    form->addRow(QStringLiteral("音量"), withValue(volume, this));

    tryButton = new QPushButton(QStringLiteral("試聴"), this);
    tryButton->setObjectName(QStringLiteral("tryButton"));
    connect(tryButton, &QPushButton::clicked, this, [this] {
        // Heard with the values as they stand; Cancel puts the old ones back.
        speech_.setVoiceSettings(chosen());
        speech_.speak(sampleLine());
    });
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
    buttons->addButton(tryButton, QDialogButtonBox::ActionRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setFixedSize(sizeHint());
}

sound::VoiceSettings VoiceAdjustDialog::chosen() const { return {rate->value(), pitch->value(), volume->value()}; }

void VoiceAdjustDialog::done(int result)
{
    if (result == QDialog::Accepted) speech_.setVoiceSettings(chosen());
    else if (speech_.voiceSettings() != original_) speech_.setVoiceSettings(original_);
    QDialog::done(result);
}
