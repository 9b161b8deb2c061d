#pragma once
// A frame with a caption at its top, drawn as the style draws a group box.
// Unlike a group box it measures its caption only when it paints, so the
// console is made without setting up a font before its windows are mapped.
// For captioned frames: without a caption the style may still keep the
// caption's room above the frame, which a group box does not.
#include <QWidget>

class QStyleOptionGroupBox;

class TitledFrame : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle)
    // The caption centred in the place the style gives it, where the style
    // itself puts it at the place's left (the broadcast frame's caption).
    Q_PROPERTY(bool captionCentred READ captionCentred WRITE setCaptionCentred)
public:
    explicit TitledFrame(QWidget *parent = nullptr);

    QString title() const { return title_; }
    void setTitle(const QString &title);
    bool captionCentred() const { return captionCentred_; }
    void setCaptionCentred(bool centred);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void initStyleOption(QStyleOptionGroupBox &option) const;

    QString title_;
    bool captionCentred_ = false;
};
