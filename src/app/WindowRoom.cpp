#include "WindowRoom.h"

#include <QEvent>
#include <QLayout>
#include <QMainWindow>
#include <QWindow>

WindowRoom::WindowRoom(QMainWindow& window, QSize designed, QWidget& pages, std::vector<QWidget*> strips)
    : QObject(&window), window_(window), client_(window.centralWidget()), designed_(designed), pages_(pages),
      strips_(std::move(strips)) {
    pagesDesign_ = pages_.geometry();
    for (QWidget* strip : strips_)
        stripDesigns_.push_back(strip->geometry());
    client_->installEventFilter(this);
}

bool WindowRoom::eventFilter(QObject* watched, QEvent* event) {
    // Compared as a pointer: events reach the client while the window is
    // being destroyed, when none of its own functions may be called.
    if (watched == client_ && event->type() == QEvent::Resize)
        Place(client_->size());
    return QObject::eventFilter(watched, event);
}

// The designed geometry moved by the growth: the pages take it all, the
// strips keep their distance from the foot and from both sides.
void WindowRoom::Place(QSize client) {
    const QSize more = client - designed_;
    pages_.setGeometry(pagesDesign_.adjusted(0, 0, more.width(), more.height()));
    for (std::size_t i = 0; i < strips_.size(); ++i) {
        const QRect designed = stripDesigns_[i];
        strips_[i]->setGeometry(designed.x(), designed.y() + more.height(), designed.width() + more.width(),
                                designed.height());
    }
}

void WindowRoom::Grow() {
    if (grown_)
        return;
    grown_ = true;
    shrunkFrame_ = window_.frameGeometry().topLeft();
    window_.layout()->setSizeConstraint(QLayout::SetDefaultConstraint);
    client_->setMinimumSize(designed_);
    client_->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window_.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // Maximised, the window manager fits the frame to the screen; a size the
    // user gave the schedule since is kept for the next time.
    if (grownGeometry_.isValid())
        window_.setGeometry(grownGeometry_);
    else
        window_.setWindowState(window_.windowState() | Qt::WindowMaximized);
}

void WindowRoom::Shrink() {
    if (!grown_)
        return;
    grown_ = false;
    grownGeometry_ = window_.isMaximized() ? QRect() : window_.geometry();
    window_.setWindowState(window_.windowState() & ~Qt::WindowMaximized);
    client_->setFixedSize(designed_);
    window_.layout()->setSizeConstraint(QLayout::SetFixedSize);
    window_.layout()->activate();
    if (QWindow* handle = window_.windowHandle(); handle != nullptr && window_.isVisible())
        handle->setFramePosition(shrunkFrame_);
}
