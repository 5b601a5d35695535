/*
 * Draws the label of a tab that has a picture and no text itself, upright and centred in the tab's
 * rectangle. Every other element, and every tab with text, goes to the base style unchanged.
 */
#include "TUprightTabStyle.h"

#include <QPainter>
#include <QStyleOptionTab>

void TUprightTabStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                   const QWidget* widget) const {
    if (element == CE_TabBarTabLabel) {
        const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option);
        if (tab != nullptr && tab->text.isEmpty() && !tab->icon.isNull()) {
            const QIcon::Mode mode = (tab->state & State_Enabled) ? QIcon::Normal : QIcon::Disabled;
            // The pixmap is taken at the painter device's pixel ratio so it stays sharp on dense
            // screens, and a disabled tab gets the disabled variant.
            const QPixmap picture =
                tab->icon.pixmap(tab->iconSize, painter->device()->devicePixelRatio(), mode);
            painter->drawPixmap(
                QStyle::alignedRect(tab->direction, Qt::AlignCenter, tab->iconSize, tab->rect), picture);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}
