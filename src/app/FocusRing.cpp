/*
 * Draws a black frame around the focused control of one window, but only while the keyboard is
 * being used, and frames the current cell of item views in the text colour. The ring filters every
 * event of the application. Tab keys and keyboard focus reasons set keyboard_, and mouse focus or
 * a mouse press clears it. Each focus change goes through Follow, which hides the frame unless
 * keyboard_ is set and the control belongs to window_.
 */
#include "FocusRing.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOption>

namespace {

constexpr int kRingWidth = 2;
// Black on the white pages and the grey of the window: the clearest there is.
const QColor kRingColour(0, 0, 0);

} // namespace

FocusRing::FocusRing(QWidget* window) : QFocusFrame(window), window_(window) {
    setObjectName(QStringLiteral("focusRing"));
    // Installed on the application rather than the window, so that key, focus and mouse events of
    // every widget pass through here.
    qApp->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const int key = static_cast<QKeyEvent*>(event)->key();
            key == Qt::Key_Tab || key == Qt::Key_Backtab)
            keyboard_ = true;
        break;
    case QEvent::FocusIn: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
            reason == Qt::ShortcutFocusReason)
            keyboard_ = true;
        else if (reason == Qt::MouseFocusReason)
            keyboard_ = false;
        // Only the widget that holds the focus now is followed, so a FocusIn delivered to any
        // other widget leaves the ring where it is.
        if (auto* widget = qobject_cast<QWidget*>(watched);
            widget != nullptr && widget == QApplication::focusWidget())
            Follow(widget);
        break;
    }
    case QEvent::MouseButtonPress:
        if (keyboard_) {
            keyboard_ = false;
            Follow(nullptr);
        }
        break;
    default:
        break;
    }
    // The base filter still sees every event and its answer is returned, so nothing is consumed
    // here.
    return QFocusFrame::eventFilter(watched, event);
}

void FocusRing::Follow(QWidget* focus) {
    // Only controls of this window; a menu or a dialog has its own way.
    if (!keyboard_ || focus == nullptr || focus->window() != window_ || focus == window_) {
        setWidget(nullptr);
        hide();
        return;
    }
    setWidget(focus);
    show();
    raise();
}

void FocusRing::paintEvent(QPaintEvent*) {
    if (widget() == nullptr)
        return;
    QPainter painter(this);
    const QRect around = rect();
    // Four bands kRingWidth thick lie along the inside edges of rect(). For example, with a rect
    // 100 wide, right() is 99 and the right band covers x 98 and 99.
    painter.fillRect(around.left(), around.top(), around.width(), kRingWidth, kRingColour);
    painter.fillRect(around.left(), around.bottom() - kRingWidth + 1, around.width(), kRingWidth,
                     kRingColour);
    painter.fillRect(around.left(), around.top(), kRingWidth, around.height(), kRingColour);
    painter.fillRect(around.right() - kRingWidth + 1, around.top(), kRingWidth, around.height(), kRingColour);
}

void CurrentCellStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const {
    if (element != PE_FrameFocusRect || qobject_cast<const QAbstractItemView*>(widget) == nullptr) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    painter->save();
    QPen pen(option->palette.color(QPalette::Text), kRingWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter->setPen(pen);
    painter->setBrush(Qt::NoBrush);
    // The rect is inset by one pixel, so the 2-pixel pen, which is centred on the edge, stays
    // inside the cell.
    painter->drawRect(QRectF(option->rect).adjusted(1, 1, -1, -1));
    painter->restore();
}
