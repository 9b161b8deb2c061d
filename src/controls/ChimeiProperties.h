#pragma once
// The stop-name column's saved properties: their values and defaults, the
// keys they are saved under, and the saved set they are read from and
// written to (only values that differ from their defaults are written).
#include <QString>
#include <QVariantMap>
#include <cstdint>

struct ChimeiProperties {
    // The keys of the saved set.
    static inline const QString kBackKey = QStringLiteral("BackColor");
    static inline const QString kForeKey = QStringLiteral("ForeColor");
    static inline const QString kSpeedKey = QStringLiteral("Speed");
    static inline const QString kWaitKey = QStringLiteral("ScrollStartWait");
    static inline const QString kModeKey = QStringLiteral("Mode");
    static inline const QString kAppearanceKey = QStringLiteral("Appearance");
    static inline const QString kFontModeKey = QStringLiteral("FontMode");
    static inline const QString kBoldKey = QStringLiteral("FontBold");

    // The defaults.
    std::uint32_t back = 0x808080;   // 0xBBGGRR
    std::uint32_t fore = 0x00BEFF;
    std::int16_t speed = 5;          // scroll step, Speed/200 pixel a pass
    std::int32_t startWait = 1500;   // ms blank before each round of the scroll
    std::int16_t mode = 2;           // the spacing of a standing two-cell name
    std::int16_t appearance = 1;     // 0 flat, else a sunken three-dimensional edge
    std::int16_t fontMode = 0;       // which face a cell is drawn in
    bool bold = false;

    // The saved set of the defaults, every key in it.
    static QVariantMap defaults();
    // Values from a saved set; missing keys take the defaults.
    static ChimeiProperties fromSaved(const QVariantMap &bag);
    // The saved set of a fresh instance: the designed colours, else defaults.
    static QVariantMap newInstance();
    // The set to save: only values that differ from their defaults.
    QVariantMap toSaved() const;

private:
    QVariantMap all() const;
};
