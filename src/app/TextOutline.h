#pragma once

#include <QColor>
#include <QObject>

class QWidget;

// Edges the text of a caption or a push button with a darker shade of a hue
// the design already has there, where the text alone stands out too little
// from what is behind it. The text keeps its colour and place and the
// background stays; the outline is drawn over the widget's own painting.
class TextOutline : public QObject {
    Q_OBJECT

public:
    // Owned by `target`.
    TextOutline(QWidget* target, const QColor& edge);
    const QColor& Edge() const { return edge_; }

    // The text and background colours of a caption or button as its style draws them.
    static QColor TextColour(const QWidget* target);
    static QColor BackgroundColour(const QWidget* target);
    // The edge for text on a background: the more saturated of the two,
    // darkened until the text stands out from it clearly.
    static QColor EdgeFor(const QColor& text, const QColor& background);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Paint(QWidget* target) const;

    QColor edge_;
    bool painting_ = false;
};
