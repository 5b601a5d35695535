#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <vector>

class QMainWindow;
class QWidget;

// The window at its designed size for the sizing pages, and grown to the
// screen for the schedule, which needs room for forty rows and all its
// columns. Grown, the pages fill the room and the strips at the foot keep to
// the foot; shrunk again, every child is back where the design put it.
class WindowRoom : public QObject {
    Q_OBJECT

public:
    // `pages` fills the client area above the strips, which span its width.
    WindowRoom(QMainWindow& window, QSize designed, QWidget& pages, std::vector<QWidget*> strips);

    bool IsGrown() const { return grown_; }
    // Maximised, or to the size the user gave the schedule last; resizable
    // while grown.
    void Grow();
    // Back to the designed size, where the window stood before it grew.
    void Shrink();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place(QSize client);

    QMainWindow& window_;
    QWidget* client_;
    QSize designed_;
    QWidget& pages_;
    std::vector<QWidget*> strips_;
    QRect pagesDesign_;
    std::vector<QRect> stripDesigns_;
    bool grown_ = false;
    QPoint shrunkFrame_;
    QRect grownGeometry_;
};
