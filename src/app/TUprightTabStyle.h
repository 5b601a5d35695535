#pragma once

#include <QProxyStyle>

// Tabs on the side of a page control are drawn turned on their side, picture
// and all. Tabs that carry only a picture are drawn upright instead, so the
// lettering on the pictures reads normally.
class TUprightTabStyle : public QProxyStyle {
public:
    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override;
};
