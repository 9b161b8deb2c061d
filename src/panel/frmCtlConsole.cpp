// The console's switches: stop-name scroll sliders, backlight, late-night
// fare, and the settings and version buttons.
#include "panel/frmCtl.h"

#include "dialogs/ZanfoRes.h"
#include "lumika/BuildInfo.h"
#include "settings/Settings.h"

#include "ui_frmCtl.h"

void frmCtl::setUpConsole()
{
    // The position in this array is the mode number sent: Option4_1 sends 1. clicked is used
    // because setChecked does not raise it, so selecting a mode from code sends nothing.
    QRadioButton *const modes[] = {ui->Option4_0, ui->Option4_1, ui->Option4_2};
    for (int m = 0; m < 3; ++m)
        connect(modes[m], &QRadioButton::clicked, this, [this, m] { emit backlightChosen(m); });
    connect(scrollSlider(0), &QScrollBar::valueChanged, this, [this] { onScrollSlider(0); });
    connect(scrollSlider(1), &QScrollBar::valueChanged, this, [this] { onScrollSlider(1); });
    // toggled, unlike clicked, also reports a change made by setChecked, which
    // restoreLateNightFare relies on.
    connect(lateNightBox(), &QCheckBox::toggled, this, [this](bool on) { emit lateNightFareChanged(on); });
    connect(ui->Command4, &QPushButton::clicked, this, [this] { emit settingsRequested(); });
    connect(ui->Command8, &QPushButton::clicked, this, [this] { onVersion(); });
}

void frmCtl::onScrollSlider(int index)
{
    const QScrollBar *slider = scrollSlider(index);
    scrollValue(index)->setText(QString::number(slider->value()));
    // The moved slider is reported alone first, then both together: speed moved to 12 with the
    // start wait at 30 sends (0, 12) and then (12, 30).
    emit scrollSliderChanged(index, slider->value());
    emit scrollChanged(std::int16_t(scrollSlider(0)->value()), scrollSlider(1)->value());
}

void frmCtl::restoreScrollSlider(int index)
{
    const std::int32_t v = index == 0 ? settings_.console.scrollSpeed : settings_.console.scrollStartWait;
    // setValue holds the value within the slider's range and raises valueChanged only on a change.
    // When it does change, onScrollSlider runs twice, once by the signal and once by the call
    // below, both with the same value.
    scrollSlider(index)->setValue(v);
    // The display gets the value also when the slider already stood there.
    onScrollSlider(index);
}

// Nothing is emitted when the box already has the stored state.
void frmCtl::restoreLateNightFare() { lateNightBox()->setChecked(settings_.console.lateNightFare); }

void frmCtl::onVersion()
{
    // Until setModelName has been called, the model line shows its caption alone.
    const QString text = QStringLiteral("型番：") + modelName_ + QStringLiteral("\r\n") +
                         QStringLiteral("バージョン：%1.%2.%3")
                             .arg(lumika::kVersionMajor)
                             .arg(lumika::kVersionMinor)
                             .arg(lumika::kVersionPatch) +
                         QStringLiteral("\r\n\r\n");
    emit boardLockRequested(true);
    Call_dlg110(this, 1, text);
    emit boardLockRequested(false);
}
