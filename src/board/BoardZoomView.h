#pragma once
// What the board window shows when it is larger than designed (zoomed or
// full screen). The board's widgets keep their designed places and sizes;
// this view lies over them, draws again the part of the board that changed
// (its widgets' paint events say where), shows that picture enlarged, and
// hands the mouse on to whatever lies under the matching point of the
// designed board.
//
// Whole factors show the designed picture with every pixel repeated; 150 %
// draws the board at 1.5 device pixels per pixel (the segment digits from
// their outlines, pictures without smoothing). A high-DPI screen's ratio is
// drawn in both cases.
#include <QImage>
#include <QPointer>
#include <QWidget>

class BoardZoomView : public QWidget {
    Q_OBJECT
public:
    // Lies over board, whose designed size is designSize; hidden until shown.
    BoardZoomView(QWidget *board, QSize designSize);

    // Shows the board at percent with its top-left at origin (in the board
    // window), black around it.
    void present(int percent, QPoint origin);
    // Hands the window back to the board's own widgets.
    void conceal();
    bool presenting() const { return !isHidden(); }
    int percent() const { return percent_; }
    // Whether a press on the board's background reaches it (its drag).
    void setBackgroundPressable(bool pressable) { backgroundPressable_ = pressable; }

    // The enlarged board as shown, in device pixels at the screen's ratio.
    const QImage &picture() const { return shown_; }
    // Draws the whole board anew and repaints what changed on it.
    void refresh();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    class SeeThrough;

    // Filters the paint events of object and of every widget in it.
    void watch(QObject *object);
    // The window's update: the changed part of the board drawn and shown.
    void syncWindow();
    // Draws the designed region changed again and repaints its enlargement.
    void redraw(const QRegion &changed);
    // Device pixels per designed pixel of the drawing (before enlarging).
    double drawingScale() const;
    int wholeFactor() const;
    QImage drawBoard(double scale);
    QPointF toBoard(QPointF viewPos) const;
    QWidget *widgetAt(QPointF boardPos);
    void forward(QMouseEvent *event);

    QWidget *board_;
    QSize design_;
    int percent_ = 100;
    QPoint origin_;
    bool backgroundPressable_ = true;
    bool drawing_ = false;
    bool probing_ = false;  // the window paints, the view notes what changed
    bool syncing_ = false;  // the window paints the view
    QRegion changed_;       // designed pixels painted meanwhile
    QImage drawn_; // the board at drawingScale()
    QImage shown_; // drawn_ enlarged by the whole factor
    QPointer<QWidget> pressTarget_;
};
