#pragma once
// The dot-matrix stop-name column: a name written top to bottom in 16 x 16
// dot cells, standing still when it fits and scrolling upward when it does not.
#include <QWidget>
#include <cstdint>

class ChimeiCtl_B : public QWidget {
    Q_OBJECT
public:
    explicit ChimeiCtl_B(QWidget *parent = nullptr);
    ~ChimeiCtl_B() override;

    std::uint32_t BackColor() const;
    void setBackColor(std::uint32_t bgr);
    std::uint32_t ForeColor() const;
    void setForeColor(std::uint32_t bgr);
    std::int16_t Speed() const;
    void setSpeed(std::int16_t v);
    std::int32_t ScrollStartWait() const;
    void setScrollStartWait(std::int32_t ms);
    std::int16_t Mode() const;
    void setMode(std::int16_t v);
    std::int16_t Appearance() const;
    void setAppearance(std::int16_t v);
    std::int16_t FontMode() const;
    void setFontMode(std::int16_t v);
    bool FontBold() const;
    void setFontBold(bool v);

    void SetChimei(const QString &name);
    // The name last given to SetChimei.
    QString chimei() const;

private:
    struct State;
    State *d;
};
