#pragma once

#include <QFocusFrame>
#include <QProxyStyle>

// A ring two pixels wide around the control that has the keyboard focus,
// drawn outside the control so that its own look stays. It shows once the
// keyboard moves the focus and goes at the next mouse press, so a page looks
// as designed until someone works it with the keys.
class FocusRing : public QFocusFrame {
    Q_OBJECT

public:
    // Follows the focus within `window`; owned by it.
    explicit FocusRing(QWidget* window);

    // Whether the ring is drawn now, and around what.
    const QWidget* Around() const { return isVisible() ? widget() : nullptr; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Follow(QWidget* focus);

    QWidget* window_;
    bool keyboard_ = false;
};

// The current cell of an item view framed as clearly as the focused control,
// in the text colour, where the base style draws a faint line or none.
class CurrentCellStyle : public QProxyStyle {
    Q_OBJECT

public:
    using QProxyStyle::QProxyStyle;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override;
};
