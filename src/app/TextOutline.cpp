/*
 * Paints an edge around the text of a label or push button. An event filter lets the widget paint
 * itself as usual, then draws the text in the edge colour at eight one-pixel offsets and once more
 * in the text colour on top. Other widget types get only their own painting. The static helpers
 * read the colours from the widget's palette and pick an edge colour from them.
 */
#include "TextOutline.h"

#include "ColourContrast.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace {

// Comfortably above the guideline: the edge carries the letters' shapes.
constexpr double kEdgeContrast = 7.0;

} // namespace

TextOutline::TextOutline(QWidget* target, const QColor& edge) : QObject(target), edge_(edge) {
    // The repaint is asked for once the filter is installed, so the outline shows without waiting
    // for the next paint.
    target->installEventFilter(this);
    target->update();
}

QColor TextOutline::TextColour(const QWidget* target) {
    // Polishing first applies the style and style sheet, so the palette read is the one the widget
    // paints with; polishing changes the widget, hence the cast.
    const_cast<QWidget*>(target)->ensurePolished();
    return target->palette().color(target->foregroundRole());
}

QColor TextOutline::BackgroundColour(const QWidget* target) {
    const_cast<QWidget*>(target)->ensurePolished();
    return target->palette().color(target->backgroundRole());
}

QColor TextOutline::EdgeFor(const QColor& text, const QColor& background) {
    // White or grey has no saturation, so white text on a blue background takes its hue from the
    // blue.
    const QColor& hue = text.hsvSaturation() >= background.hsvSaturation() ? text : background;
    return DarkerOfHue(hue, text, kEdgeContrast);
}

bool TextOutline::eventFilter(QObject* watched, QEvent* event) {
    // While painting_ is set, the re-sent paint event passes through to the widget; without it the
    // filter would catch its own event again and recurse.
    if (event->type() != QEvent::Paint || painting_)
        return false;
    // The widget paints itself first, as it always does; the edge and the
    // text again go on top.
    painting_ = true;
    QCoreApplication::sendEvent(watched, event);
    painting_ = false;
    Paint(static_cast<QWidget*>(watched));
    // Returning true keeps the original event from reaching the widget a second time.
    return true;
}

void TextOutline::Paint(QWidget* target) const {
    QString text;
    QRect box;
    int flags = Qt::TextShowMnemonic;
    if (const auto* label = qobject_cast<const QLabel*>(target)) {
        text = label->text();
        box = label->contentsRect();
        flags |= static_cast<int>(QStyle::visualAlignment(label->layoutDirection(), label->alignment()));
        // Ampersands mark a shortcut only when the label has a buddy; otherwise they are drawn as
        // they stand.
        if (label->buddy() == nullptr)
            flags = (flags & ~Qt::TextShowMnemonic);
    } else if (const auto* button = qobject_cast<const QPushButton*>(target)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = text;
        box = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        // A pressed button shifts its contents by the style's metrics, and the outlined text
        // follows the shift.
        if (button->isDown()) {
            box.translate(button->style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, button),
                          button->style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, button));
        }
        flags |= Qt::AlignCenter;
    } else {
        return;
    }
    if (!target->style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, target))
        flags |= Qt::TextHideMnemonic;
    QPainter painter(target);
    painter.setFont(target->font());
    painter.setPen(edge_);
    // The eight neighbours one pixel away form the edge; the centre is left for the text colour.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                painter.drawText(box.translated(dx, dy), flags, text);
        }
    }
    painter.setPen(TextColour(target));
    painter.drawText(box, flags, text);
}
