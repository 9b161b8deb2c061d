#pragma once
// A file path box: while it is not being edited, a path too long for it is
// shortened in the middle so that the file name stays in view, the whole
// path being its tooltip; a warning about the file (set by the dialog) is
// shown in red at its right end.
#include <QLineEdit>

class PathEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit PathEdit(QWidget *parent = nullptr);

    // Shown until the text changes; empty shows none.
    void setWarning(const QString &warning);
    QString warning() const { return warning_; }
    // The text as it is shown while the box is not being edited.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRect textArea() const;
    QRect warningArea() const;
    void updateToolTip();

    QString warning_;
};
