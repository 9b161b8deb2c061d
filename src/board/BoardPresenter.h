#pragma once
// Showing the board to people: the window's zoom (100 % to 400 %), the board
// alone on its screen, and the board saved as a picture; all from the board's
// context menu and keys. The board window stays the one window the rest of
// the program works with: at 100 % and outside full screen it is exactly as
// designed, otherwise a BoardZoomView lies over its widgets.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QPoint>
#include <QRegion>
#include <QSize>
#include <functional>
#include <vector>

class BoardZoomView;
class QAction;
class QMenu;
class QWidget;

class BoardPresenter : public QObject {
    Q_OBJECT
public:
    // Takes care of board, whose designed size is its size now (the board's
    // child, gone with it). The zoom is remembered in prefsFile; an empty
    // name remembers nothing and starts at 100 %.
    BoardPresenter(QWidget *board, const QString &prefsFile);

    // The remembered zoom applied, at most the largest step the board's
    // screen holds (call once the board is set up and placed).
    void restoreZoom();

    // The window's zoom in percent, one of boardscale::kZoomSteps.
    int zoom() const { return zoom_; }
    void setZoom(int percent);
    // The next larger (smaller) step the board's screen holds; the menu
    // offers only those.
    void zoomIn();
    void zoomOut();
    bool zoomFits(int percent) const;

    bool isFullScreen() const { return fullScreen_; }
    void setFullScreen(bool on);
    void toggleFullScreen() { setFullScreen(!fullScreen_); }
    // The factor the board is shown at now (full screen: the one that fits).
    int shownZoom() const;

    // The board as shown now, at the shown factor (without the black around
    // it in full screen), in device pixels.
    QImage picture() const;
    // Asks for a file and saves picture() there as PNG.
    void saveImageAs();

    // The board's keys (F11, Escape, Ctrl + plus, minus, 0) also work while
    // window is the active one.
    void listenOn(QWidget *window);

    // The context menu at globalPos, as the right button opens it.
    void showContextMenu(QPoint globalPos);
    // Adds an entry of another part of the program (editing, exporting) to
    // the end of the context menu, in the order added; the action stays the
    // caller's and runs as its own triggered() says.
    void addMenuAction(QAction *action);

    // Asks where to save the picture (empty: cancelled). Tests replace it.
    std::function<QString(QWidget *owner)> chooseImageFile;
    // Tells the user that something failed. Tests replace it.
    std::function<void(QWidget *owner, const QString &text)> reportError;
    // Runs the context menu, returning the chosen action. Tests replace it.
    std::function<QAction *(QMenu &menu, QPoint globalPos)> runMenu;

    BoardZoomView &view() { return *view_; }

signals:
    void zoomChanged(int percent);
    void fullScreenChanged(bool on);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Lays the window out for the current zoom and full-screen state.
    void apply();
    void placeFullScreen();
    // The available area of the board's screen.
    QSize room() const;

    std::vector<QPointer<QAction>> extraActions_;

    QWidget *board_;
    BoardZoomView *view_;
    QString prefsFile_;
    QSize design_;
    int zoom_ = 100;
    bool fullScreen_ = false;
    int fullScreenZoom_ = 100;
    // The window's rounded region at 100 %, taken when it first grows.
    QRegion designMask_;
    bool designMaskTaken_ = false;
    // Where the window was before full screen.
    QPoint normalPos_;
};
