#pragma once
// A group of segment digits as on the fare board: Keta cells that always show
// their unlit segments, with the shown value lit over them, right-aligned.
#include <QImage>
#include <QVariant>
#include <QWidget>

#include <cstdint>
#include <optional>

class M_Degit : public QWidget {
    Q_OBJECT
    // The shape and colours a form gives a digit group; they also survive
    // a form saved by Qt Designer, which sets them by name.
    Q_PROPERTY(std::int16_t keta READ Keta WRITE setKeta)
    Q_PROPERTY(std::int16_t degitSize READ DegitSize WRITE setDegitSize)
    Q_PROPERTY(std::int16_t degitStyle READ DegitStyle WRITE setDegitStyle)
    Q_PROPERTY(std::int16_t zeroMode READ ZeroMode WRITE setZeroMode)
    Q_PROPERTY(std::uint32_t degitForeColor READ DegitForeColor WRITE setDegitForeColor)
public:
    explicit M_Degit(QWidget *parent = nullptr);

    // Opens the per-digit settings dialog; returns its result (1 = confirmed).
    int ShowSetDlg();

    std::uint32_t BaseForeColor() const { return baseForeColor_; }
    void setBaseForeColor(std::uint32_t bgr);
    std::uint32_t DegitForeColor() const { return degitForeColor_; }
    void setDegitForeColor(std::uint32_t bgr);
    std::uint32_t BackColor() const { return backColor_; }
    void setBackColor(std::uint32_t bgr);

    std::int16_t FillZero() const { return fillZero_; }
    void setFillZero(std::int16_t v);
    std::int16_t ZeroMode() const { return zeroMode_; }
    void setZeroMode(std::int16_t v);
    std::int16_t Shift() const { return shift_; }
    void setShift(std::int16_t v);
    std::int16_t Keta() const { return keta_; }
    void setKeta(std::int16_t v);
    std::int16_t DegitSize() const { return degitSize_; }
    void setDegitSize(std::int16_t v);
    std::int16_t DegitStyle() const { return degitStyle_; }
    void setDegitStyle(std::int16_t v);

    // A 16- or 32-bit integer, a double or a text, stored unchanged.
    QVariant Value() const { return value_; }
    void setValue(const QVariant &v);

    void ResetDegit(bool lampTest);

    bool UserSet() const { return userSet_; }
    void setUserSet(bool v);

    // Whether a property was written since the holder last cleared the flag.
    bool changed() const { return changed_; }
    void clearChanged() { changed_ = false; }

    // The characters of the last redraw, after the value rules; for tests.
    QString shownText() const { return shown(); }
    // The persistent picture the control paints from.
    const QImage &picture()
    {
        drawIfPending();
        applyPendingFit();
        return picture_;
    }

signals:
    void DblClick();

protected:
    void paintEvent(QPaintEvent *) override;
    void mouseDoubleClickEvent(QMouseEvent *) override;

private:
    void resizeEvent(QResizeEvent *) override;
    void markChanged() { changed_ = true; }
    void resizeToCells();
    void DrawDegit();
    const QString &shown() const;
    // Draws what the last DrawDegit() asked for, if it is not drawn yet.
    void drawIfPending();
    void fitPicture();
    // Applies the resizes seen since the picture was last fitted or drawn.
    void applyPendingFit();
    void paintPicture(QSize size);
    // The picture drawn anew at scale device pixels per pixel (M_DegitScaled.cpp).
    const QImage &scaledPicture(double scale);

    std::int16_t keta_ = 4;
    std::int16_t degitSize_ = 0;
    std::int16_t degitStyle_ = 0;
    std::uint32_t baseForeColor_ = 0x969696;
    std::uint32_t degitForeColor_ = 0x72D2F8;
    std::uint32_t backColor_ = 0x808080;
    std::int16_t fillZero_ = 0;
    std::int16_t zeroMode_ = 0;
    std::int16_t shift_ = 0;
    QVariant value_ = QVariant::fromValue<std::int16_t>(0);
    bool userSet_ = true;
    bool bold_ = true;
    int extraSpacing_ = 0;
    bool changed_ = false;
    // What the value rules are applied to, as the last DrawDegit() found it;
    // the characters are worked out only when drawn or read (the start sets
    // each control's properties one by one, a redraw each).
    struct TextInputs {
        QVariant value;
        std::int16_t zeroMode = 0, fillZero = 0, shift = 0, keta = 4;
    };
    TextInputs shownFrom_;
    mutable std::optional<QString> shown_ = QString();
    QImage picture_;
    // DrawDegit() draws when the picture is next needed (painted or read),
    // at the size the control had when it was asked: the start sets each
    // control's properties one by one, a dozen redraws of which only the
    // last would be seen.
    bool drawPending_ = false;
    QSize pendingDrawSize_;
    // A resize only notes what the picture keeps (the area every size since
    // the last draw had in common) and the size it takes; the picture is
    // fitted when next needed. So the board's first show, which resizes
    // every digit, draws none of them before its window is mapped.
    bool fitPending_ = false;
    QSize fitKept_;
    QSize fitSize_;
    // Background and unlit segments of the current geometry and colours;
    // rebuilt only when one of them changes.
    QImage unlit_;
    struct UnlitKey {
        QSize size;
        int keta, degitSize, degitStyle;
        bool bold;
        int extraSpacing;
        std::uint32_t base, back;
        bool operator==(const UnlitKey &) const = default;
    };
    UnlitKey unlitKey_{};
    // Whether the segments were ever drawn (a fresh control only clears).
    bool segmentsDrawn_ = false;
    // The picture at a device scale other than 1, and what it was drawn from.
    QImage scaled_;
    struct ScaledKey {
        double scale;
        UnlitKey unlit;
        QString shown;
        std::uint32_t lit;
        bool drawn;
        bool operator==(const ScaledKey &) const = default;
    };
    ScaledKey scaledKey_{};
};
