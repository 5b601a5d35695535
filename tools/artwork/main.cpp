// tervex-artwork: paints the pictures that ship in data/images, so that they can
// be changed here rather than in an image editor:
//   tab_help.png, tab_plant.png, tab_results.png, tab_company.png, tab_chart.png,
//   tab_schedule.png, tab_models.png
//       the 64 x 64 faces of the page tabs;
//   schematic.jpg   the 826 x 303 piping schematic behind the sizing page;
//   tervex.png, tervex.svg   the application icon.
//
// It is not part of the product build. To rewrite the pictures, from the
// repository root:
//     cmake -S tools/artwork -B build-artwork -G Ninja
//     cmake --build build-artwork --target artwork
// or run it by hand, optionally naming another output folder:
//     QT_QPA_PLATFORM=offscreen build-artwork/tervex-artwork [OUTPUT_DIR]
// It needs QtGui with its JPEG image plugin and the DejaVu Sans Bold font
// (Debian: fonts-dejavu-core). Look at every picture before committing it.

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// ---------------------------------------------------------------------------
// Lettering

QString LetteringFamily() {
    // Loading the file itself pins the exact face, whatever fontconfig would
    // substitute for "sans-serif" on the machine that regenerates the pictures.
    const char* const fontFiles[] = {
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
        "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
    };
    for (const char* file : fontFiles) {
        if (!QFile::exists(QString::fromLatin1(file)))
            continue;
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty())
            return families.first();
    }
    if (QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")))
        return QStringLiteral("DejaVu Sans");
    std::fprintf(stderr, "tervex-artwork: DejaVu Sans Bold not found; the lettering will differ\n");
    return QStringLiteral("sans-serif");
}

// ---------------------------------------------------------------------------
// Tab faces

struct TabFace {
    const char* fileName;
    QStringList lines;
    QColor tint;       // the pale face colour
    QColor ink;        // the lettering, a dark shade of the same hue
    int largestPixels; // lettering size before it is shrunk to fit
    int stretch;       // QFont stretch: long captions are set a little narrower to stay legible
};

constexpr int kTabSize = 64;

QImage PaintTabFace(const TabFace& face, const QString& family) {
    QImage image(kTabSize, kTabSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // Half-pixel edges keep the 1 px outline sharp; the bottom two rows are
    // left for the shadow that lifts the face off the tab strip.
    const QRectF outline(1.5, 1.5, 61.0, 59.0);
    const qreal radius = 10.0;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 22));
    p.drawRoundedRect(outline.translated(0.0, 2.0), radius, radius);
    p.setBrush(QColor(0, 0, 0, 34));
    p.drawRoundedRect(outline.translated(0.0, 1.0), radius, radius);

    QLinearGradient body(0.0, outline.top(), 0.0, outline.bottom());
    body.setColorAt(0.0, face.tint.lighter(109));
    body.setColorAt(0.5, face.tint);
    body.setColorAt(1.0, face.tint.darker(113));
    p.setBrush(body);
    p.setPen(QPen(face.tint.darker(165), 1.0));
    p.drawRoundedRect(outline, radius, radius);

    // Gloss on the upper half and a light inner rim: the "softly shaded" button look.
    const QRectF inner = outline.adjusted(1.0, 1.0, -1.0, -1.0);
    QPainterPath innerPath;
    innerPath.addRoundedRect(inner, radius - 1.0, radius - 1.0);
    p.save();
    p.setClipPath(innerPath);
    QLinearGradient gloss(0.0, inner.top(), 0.0, inner.top() + inner.height() * 0.48);
    gloss.setColorAt(0.0, QColor(255, 255, 255, 150));
    gloss.setColorAt(1.0, QColor(255, 255, 255, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(gloss);
    p.drawRoundedRect(QRectF(inner.left(), inner.top(), inner.width(), inner.height() * 0.48), radius - 1.0,
                      radius - 1.0);
    p.restore();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 130), 1.0));
    p.drawRoundedRect(inner, radius - 1.0, radius - 1.0);

    // Lettering: the largest size up to largestPixels whose widest line fits.
    constexpr qreal kTextWidth = 54.0;
    QFont font(family);
    font.setBold(true);
    font.setStretch(face.stretch);
    font.setHintingPreference(QFont::PreferFullHinting);
    font.setStyleStrategy(QFont::PreferAntialias);
    int pixels = face.largestPixels;
    for (; pixels > 7; --pixels) {
        font.setPixelSize(pixels);
        const QFontMetricsF metrics(font);
        qreal widest = 0.0;
        for (const QString& line : face.lines)
            widest = std::max(widest, metrics.horizontalAdvance(line));
        if (widest <= kTextWidth)
            break;
    }
    font.setPixelSize(pixels);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    const qreal capHeight = metrics.capHeight();
    const qreal lineStep = std::round(capHeight * 1.55);
    const qreal blockHeight = capHeight + lineStep * static_cast<qreal>(face.lines.size() - 1);
    // Centred on the capitals (the face's optical middle sits a little above
    // its geometric one because of the gloss), on whole pixels for sharpness.
    qreal baseline = std::round(outline.center().y() - blockHeight / 2.0 + capHeight - 0.5);
    for (const QString& line : face.lines) {
        const qreal x = std::round((kTabSize - metrics.horizontalAdvance(line)) / 2.0);
        p.setPen(QColor(255, 255, 255, 150));
        p.drawText(QPointF(x, baseline + 1.0), line);
        p.setPen(face.ink);
        p.drawText(QPointF(x, baseline), line);
        baseline += lineStep;
    }
    return image;
}

// ---------------------------------------------------------------------------
// Piping symbols, shared by the schematic and the icon

const QColor kCold(0x1e, 0x63, 0xc4);
const QColor kHot(0xd0, 0x2c, 0x2c);
const QColor kOutlet(0xc2, 0x16, 0x8f);
const QColor kValveInk(0x16, 0x18, 0x1b);

// A straight pipe, shaded across its width so that it reads as round.
void PaintPipe(QPainter& p, QPointF from, QPointF to, qreal thickness, const QColor& colour) {
    const bool horizontal = std::abs(from.y() - to.y()) < std::abs(from.x() - to.x());
    QRectF band;
    QLinearGradient shade;
    if (horizontal) {
        band = QRectF(std::min(from.x(), to.x()), from.y() - thickness / 2.0, std::abs(to.x() - from.x()),
                      thickness);
        shade = QLinearGradient(0.0, band.top(), 0.0, band.bottom());
    } else {
        band = QRectF(from.x() - thickness / 2.0, std::min(from.y(), to.y()), thickness,
                      std::abs(to.y() - from.y()));
        shade = QLinearGradient(band.left(), 0.0, band.right(), 0.0);
    }
    shade.setColorAt(0.0, colour.darker(125));
    shade.setColorAt(0.28, colour.lighter(145));
    shade.setColorAt(0.55, colour);
    shade.setColorAt(1.0, colour.darker(160));
    p.fillRect(band, shade);
}

// A flow arrowhead drawn inside a pipe, pointing along +x (direction 1) or -x (-1).
void PaintFlowMark(QPainter& p, QPointF centre, qreal size, int direction) {
    const qreal d = static_cast<qreal>(direction);
    const QPolygonF head{
        QPointF(centre.x() + d * size * 0.5, centre.y()),
        QPointF(centre.x() - d * size * 0.5, centre.y() - size * 0.42),
        QPointF(centre.x() - d * size * 0.5, centre.y() + size * 0.42),
    };
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 215));
    p.drawPolygon(head);
}

// Centrifugal pump: a disc on a foot, its triangle pointing to the discharge side.
void PaintPump(QPainter& p, QPointF centre, qreal radius, const QColor& colour, int direction) {
    const qreal d = static_cast<qreal>(direction);
    const QPolygonF foot{
        QPointF(centre.x() - radius * 0.55, centre.y() + radius * 0.70),
        QPointF(centre.x() + radius * 0.55, centre.y() + radius * 0.70),
        QPointF(centre.x() + radius * 0.90, centre.y() + radius * 1.30),
        QPointF(centre.x() - radius * 0.90, centre.y() + radius * 1.30),
    };
    p.setPen(QPen(colour.darker(150), 1.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(colour.darker(115));
    p.drawPolygon(foot);

    QRadialGradient disc(centre - QPointF(radius * 0.35, radius * 0.35), radius * 1.4);
    disc.setColorAt(0.0, Qt::white);
    disc.setColorAt(1.0, colour.lighter(175));
    p.setBrush(disc);
    p.setPen(QPen(colour.darker(120), std::max(2.0, radius * 0.16)));
    p.drawEllipse(centre, radius, radius);

    const qreal r = radius * 0.78;
    const QPolygonF impeller{
        QPointF(centre.x() + d * r, centre.y()),
        QPointF(centre.x() - d * r * 0.5, centre.y() - r * 0.866),
        QPointF(centre.x() - d * r * 0.5, centre.y() + r * 0.866),
    };
    p.setPen(QPen(colour.darker(125), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(colour);
    p.drawPolygon(impeller);
}

// Non-return valve: a wedge that lets the flow through towards its seat bar, and not back.
void PaintNonReturnValve(QPainter& p, QPointF centre, qreal size, const QColor& colour, int direction) {
    const qreal d = static_cast<qreal>(direction);
    const qreal half = size / 2.0;
    const QRectF body(centre.x() - half, centre.y() - half, size, size);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(body.adjusted(2.0, 0.0, -2.0, 0.0));

    const QPolygonF wedge{
        QPointF(centre.x() - d * half, centre.y() - half * 0.82),
        QPointF(centre.x() + d * half * 0.55, centre.y()),
        QPointF(centre.x() - d * half, centre.y() + half * 0.82),
    };
    p.setPen(QPen(colour.darker(130), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(colour);
    p.drawPolygon(wedge);
    const qreal seatX = centre.x() + d * half * 0.72;
    p.setPen(QPen(colour.darker(130), std::max(3.0, size * 0.1), Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(seatX, centre.y() - half * 0.9), QPointF(seatX, centre.y() + half * 0.9));
}

// Three-way mixing valve: two inlets facing each other, the common port below,
// and a dome actuator on a stem above.
void PaintMixingValve(QPainter& p, QPointF c, qreal reach, qreal halfWidth, qreal penWidth) {
    const qreal stemTop = c.y() - reach * 1.15;
    const qreal domeRadius = reach * 0.62;
    p.setPen(QPen(kValveInk, penWidth * 1.3, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(c.x(), c.y()), QPointF(c.x(), stemTop));

    QPainterPath dome;
    dome.moveTo(c.x() - domeRadius, stemTop);
    dome.arcTo(QRectF(c.x() - domeRadius, stemTop - domeRadius, domeRadius * 2.0, domeRadius * 2.0), 180.0,
               -180.0);
    dome.closeSubpath();
    QLinearGradient domeShade(c.x() - domeRadius, 0.0, c.x() + domeRadius, 0.0);
    domeShade.setColorAt(0.0, QColor(0x5a, 0x60, 0x68));
    domeShade.setColorAt(0.35, QColor(0x3a, 0x3f, 0x46));
    domeShade.setColorAt(1.0, kValveInk);
    p.setPen(QPen(kValveInk, penWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(domeShade);
    p.drawPath(dome);

    QPainterPath body;
    body.addPolygon(
        QPolygonF{QPointF(c.x() - reach, c.y() - halfWidth), c, QPointF(c.x() - reach, c.y() + halfWidth)});
    body.closeSubpath();
    body.addPolygon(
        QPolygonF{QPointF(c.x() + reach, c.y() - halfWidth), c, QPointF(c.x() + reach, c.y() + halfWidth)});
    body.closeSubpath();
    body.addPolygon(
        QPolygonF{QPointF(c.x() - halfWidth, c.y() + reach), c, QPointF(c.x() + halfWidth, c.y() + reach)});
    body.closeSubpath();
    QLinearGradient bodyShade(0.0, c.y() - halfWidth, 0.0, c.y() + reach);
    bodyShade.setColorAt(0.0, QColor(0x4a, 0x50, 0x58));
    bodyShade.setColorAt(0.45, QColor(0x26, 0x29, 0x2e));
    bodyShade.setColorAt(1.0, kValveInk);
    p.setBrush(bodyShade);
    p.drawPath(body);
}

// A downward arrow: a pipe ending in a head whose tip is at `tip`.
void PaintOutletArrow(QPainter& p, QPointF from, QPointF tip, qreal thickness, qreal headLength,
                      qreal headWidth) {
    PaintPipe(p, from, QPointF(tip.x(), tip.y() - headLength + 1.0), thickness, kOutlet);
    const QPolygonF head{
        QPointF(tip.x() - headWidth / 2.0, tip.y() - headLength),
        QPointF(tip.x() + headWidth / 2.0, tip.y() - headLength),
        tip,
    };
    QLinearGradient shade(tip.x() - headWidth / 2.0, 0.0, tip.x() + headWidth / 2.0, 0.0);
    shade.setColorAt(0.0, kOutlet.darker(115));
    shade.setColorAt(0.35, kOutlet.lighter(140));
    shade.setColorAt(1.0, kOutlet.darker(150));
    p.setPen(QPen(kOutlet.darker(150), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(shade);
    p.drawPolygon(head);
}

// ---------------------------------------------------------------------------
// Schematic of the sizing page
//
// The page shows the picture with its top-left corner at (-120, 144) and lays
// its entry fields over it: the outlet group covers picture x 140..380 from
// y 70 down, the results group x 455..750 from y 95 down. So the pipe run
// stays in the free band above y 92, nothing that matters lies left of x 130,
// and the outlet arrow goes down the clear channel at x 380..460 between the
// two groups.

constexpr int kSchematicWidth = 826;
constexpr int kSchematicHeight = 303;
constexpr qreal kPipeY = 58.0;
constexpr qreal kPipeThickness = 12.0;
constexpr qreal kValveX = 420.0;
constexpr qreal kValveReach = 27.0;
constexpr qreal kValveHalfWidth = 21.0;
constexpr qreal kPumpOffset = 225.0;  // valve to pump, either side
constexpr qreal kCheckOffset = 112.0; // valve to non-return valve, either side
constexpr qreal kOutletTipY = 236.0;

QImage PaintSchematic() {
    QImage image(kSchematicWidth, kSchematicHeight, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    PaintPipe(p, QPointF(0.0, kPipeY), QPointF(kValveX - kValveReach + 2.0, kPipeY), kPipeThickness, kCold);
    PaintPipe(p, QPointF(kValveX + kValveReach - 2.0, kPipeY), QPointF(kSchematicWidth, kPipeY),
              kPipeThickness, kHot);
    PaintOutletArrow(p, QPointF(kValveX, kPipeY + kValveReach - 2.0), QPointF(kValveX, kOutletTipY),
                     kPipeThickness, 24.0, 30.0);

    PaintFlowMark(p, QPointF(142.0, kPipeY), 9.0, 1);
    PaintFlowMark(p, QPointF(kValveX - 165.0, kPipeY), 9.0, 1);
    PaintFlowMark(p, QPointF(kValveX + 165.0, kPipeY), 9.0, -1);
    PaintFlowMark(p, QPointF(736.0, kPipeY), 9.0, -1);

    PaintPump(p, QPointF(kValveX - kPumpOffset, kPipeY), 17.0, kCold, 1);
    PaintNonReturnValve(p, QPointF(kValveX - kCheckOffset, kPipeY), 30.0, kCold, 1);
    PaintPump(p, QPointF(kValveX + kPumpOffset, kPipeY), 17.0, kHot, -1);
    PaintNonReturnValve(p, QPointF(kValveX + kCheckOffset, kPipeY), 30.0, kHot, -1);

    PaintMixingValve(p, QPointF(kValveX, kPipeY), kValveReach, kValveHalfWidth, 2.0);
    return image;
}

// ---------------------------------------------------------------------------
// Application icon

constexpr int kIconSize = 256;

// The geometry is shared with the SVG twin below so the two stay alike.
struct IconGeometry {
    QRectF tile{14.0, 12.0, 228.0, 228.0};
    qreal tileRadius = 44.0;
    QPointF valve{128.0, 126.0};
    qreal reach = 46.0;
    qreal halfWidth = 36.0;
    qreal pipe = 34.0;
    qreal pipeStart = 34.0; // flange at x = pipeStart and at kIconSize - pipeStart
    qreal arrowTip = 226.0;
};

QImage PaintIcon() {
    const IconGeometry g;
    QImage image(kIconSize, kIconSize, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRoundedRect(g.tile.translated(0.0, 4.0), g.tileRadius, g.tileRadius);
    QLinearGradient tileShade(0.0, g.tile.top(), 0.0, g.tile.bottom());
    tileShade.setColorAt(0.0, QColor(0xfb, 0xfc, 0xfe));
    tileShade.setColorAt(1.0, QColor(0xd7, 0xde, 0xe7));
    p.setBrush(tileShade);
    p.setPen(QPen(QColor(0x8a, 0x96, 0xa5), 2.0));
    p.drawRoundedRect(g.tile, g.tileRadius, g.tileRadius);

    const qreal y = g.valve.y();
    PaintPipe(p, QPointF(g.pipeStart, y), QPointF(g.valve.x() - g.reach + 4.0, y), g.pipe, kCold);
    PaintPipe(p, QPointF(g.valve.x() + g.reach - 4.0, y), QPointF(kIconSize - g.pipeStart, y), g.pipe, kHot);
    // Flanges at the free pipe ends.
    const qreal flangeWidth = 10.0;
    const qreal flangeHeight = g.pipe + 16.0;
    for (const auto& [x, colour] :
         {std::pair{g.pipeStart, kCold}, std::pair{kIconSize - g.pipeStart, kHot}}) {
        const QRectF flange(x - flangeWidth / 2.0, y - flangeHeight / 2.0, flangeWidth, flangeHeight);
        QLinearGradient shade(0.0, flange.top(), 0.0, flange.bottom());
        shade.setColorAt(0.0, colour.lighter(130));
        shade.setColorAt(1.0, colour.darker(150));
        p.setPen(QPen(colour.darker(170), 1.5));
        p.setBrush(shade);
        p.drawRoundedRect(flange, 2.5, 2.5);
    }
    PaintOutletArrow(p, QPointF(g.valve.x(), y + g.reach - 4.0), QPointF(g.valve.x(), g.arrowTip), g.pipe,
                     34.0, 70.0);
    PaintMixingValve(p, g.valve, g.reach, g.halfWidth, 3.0);
    return image;
}

// The same icon as scalable vector graphics, written by hand from the same
// geometry (QtSvg is not needed for that).
QByteArray IconSvg() {
    const IconGeometry g;
    const qreal cx = g.valve.x();
    const qreal cy = g.valve.y();
    const qreal stemTop = cy - g.reach * 1.15;
    const qreal dome = g.reach * 0.62;
    const qreal half = g.pipe / 2.0;
    const qreal headLength = 34.0;
    const qreal headWidth = 70.0;
    const qreal flangeHeight = g.pipe + 16.0;
    auto n = [](qreal v) { return QString::number(v, 'g', 6); };
    QString svg;
    svg += QStringLiteral(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" viewBox=\"0 0 256 256\">\n"
        "  <title>Tervex Valve Sizing Utility</title>\n"
        "  <defs>\n"
        "    <linearGradient id=\"tile\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#fbfcfe\"/><stop offset=\"1\" "
        "stop-color=\"#d7dee7\"/></linearGradient>\n");
    auto pipeGradient = [&](const QString& id, const QColor& c, bool vertical) {
        svg +=
            QStringLiteral("    <linearGradient id=\"%1\" x1=\"0\" y1=\"0\" x2=\"%2\" y2=\"%3\">"
                           "<stop offset=\"0\" stop-color=\"%4\"/><stop offset=\"0.28\" stop-color=\"%5\"/>"
                           "<stop offset=\"0.55\" stop-color=\"%6\"/><stop offset=\"1\" stop-color=\"%7\"/>"
                           "</linearGradient>\n")
                .arg(id, vertical ? QStringLiteral("1") : QStringLiteral("0"),
                     vertical ? QStringLiteral("0") : QStringLiteral("1"), c.darker(125).name(),
                     c.lighter(145).name(), c.name(), c.darker(160).name());
    };
    pipeGradient(QStringLiteral("cold"), kCold, false);
    pipeGradient(QStringLiteral("hot"), kHot, false);
    pipeGradient(QStringLiteral("outlet"), kOutlet, true);
    svg += QStringLiteral(
        "    <linearGradient id=\"body\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">"
        "<stop offset=\"0\" stop-color=\"#4a5058\"/><stop offset=\"0.45\" stop-color=\"#26292e\"/>"
        "<stop offset=\"1\" stop-color=\"#16181b\"/></linearGradient>\n"
        "    <linearGradient id=\"dome\" x1=\"0\" y1=\"0\" x2=\"1\" y2=\"0\">"
        "<stop offset=\"0\" stop-color=\"#5a6068\"/><stop offset=\"0.35\" stop-color=\"#3a3f46\"/>"
        "<stop offset=\"1\" stop-color=\"#16181b\"/></linearGradient>\n"
        "  </defs>\n");
    svg +=
        QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"#000\" "
                       "fill-opacity=\"0.16\"/>\n")
            .arg(n(g.tile.x()), n(g.tile.y() + 4.0), n(g.tile.width()), n(g.tile.height()), n(g.tileRadius));
    svg +=
        QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" rx=\"%5\" fill=\"url(#tile)\" "
                       "stroke=\"#8a96a5\" stroke-width=\"2\"/>\n")
            .arg(n(g.tile.x()), n(g.tile.y()), n(g.tile.width()), n(g.tile.height()), n(g.tileRadius));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"url(#cold)\"/>\n")
               .arg(n(g.pipeStart), n(cy - half), n(cx - g.reach + 4.0 - g.pipeStart), n(g.pipe));
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"url(#hot)\"/>\n")
               .arg(n(cx + g.reach - 4.0), n(cy - half), n(kIconSize - g.pipeStart - (cx + g.reach - 4.0)),
                    n(g.pipe));
    const QColor flangeColours[] = {kCold, kHot};
    const qreal flangeXs[] = {g.pipeStart, kIconSize - g.pipeStart};
    for (int i = 0; i < 2; ++i) {
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"10\" height=\"%3\" rx=\"2.5\" fill=\"%4\" "
                              "stroke=\"%5\" stroke-width=\"1.5\"/>\n")
                   .arg(n(flangeXs[i] - 5.0), n(cy - flangeHeight / 2.0), n(flangeHeight),
                        flangeColours[i].name(), flangeColours[i].darker(170).name());
    }
    svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"url(#outlet)\"/>\n")
               .arg(n(cx - half), n(cy + g.reach - 4.0), n(g.pipe),
                    n(g.arrowTip - headLength + 1.0 - (cy + g.reach - 4.0)));
    svg += QStringLiteral("  <polygon points=\"%1,%2 %3,%2 %4,%5\" fill=\"url(#outlet)\" stroke=\"%6\"/>\n")
               .arg(n(cx - headWidth / 2.0), n(g.arrowTip - headLength), n(cx + headWidth / 2.0), n(cx),
                    n(g.arrowTip), kOutlet.darker(150).name());
    svg += QStringLiteral(
               "  <line x1=\"%1\" y1=\"%2\" x2=\"%1\" y2=\"%3\" stroke=\"#16181b\" stroke-width=\"3.9\"/>\n")
               .arg(n(cx), n(cy), n(stemTop));
    svg +=
        QStringLiteral("  <path d=\"M %1 %2 A %3 %3 0 0 1 %4 %2 Z\" fill=\"url(#dome)\" stroke=\"#16181b\" "
                       "stroke-width=\"3\" stroke-linejoin=\"miter\"/>\n")
            .arg(n(cx - dome), n(stemTop), n(dome), n(cx + dome));
    svg += QStringLiteral(
               "  <path d=\"M %1 %2 L %3 %4 L %1 %5 Z M %6 %2 L %3 %4 L %6 %5 Z M %7 %8 L %3 %4 L %9 %8 Z\" "
               "fill=\"url(#body)\" stroke=\"#16181b\" stroke-width=\"3\" stroke-linejoin=\"miter\"/>\n")
               .arg(n(cx - g.reach), n(cy - g.halfWidth), n(cx), n(cy), n(cy + g.halfWidth), n(cx + g.reach),
                    n(cx - g.halfWidth), n(cy + g.reach), n(cx + g.halfWidth));
    svg += QStringLiteral("</svg>\n");
    return svg.toUtf8();
}

// ---------------------------------------------------------------------------

bool Save(const QImage& image, const QDir& folder, const char* fileName, int quality = -1) {
    const QString path = folder.filePath(QString::fromLatin1(fileName));
    QImageWriter writer(path);
    if (quality >= 0)
        writer.setQuality(quality);
    writer.setOptimizedWrite(true);
    if (!writer.write(image)) {
        std::fprintf(stderr, "tervex-artwork: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    // The pictures need no screen; painting offscreen lets this run over ssh and in CI.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() > 2 || (arguments.size() == 2 && arguments.at(1).startsWith(QLatin1Char('-')))) {
        std::fprintf(stderr,
                     "usage: tervex-artwork [OUTPUT_DIR]   (default: the repository's data/images)\n");
        return 2;
    }
    const QDir folder(
        QDir::cleanPath(arguments.size() == 2 ? arguments.at(1) : QStringLiteral(TERVEX_ARTWORK_OUTPUT)));
    if (!QDir().mkpath(folder.absolutePath())) {
        std::fprintf(stderr, "tervex-artwork: cannot create %s\n", qPrintable(folder.absolutePath()));
        return 1;
    }

    const QString family = LetteringFamily();
    const TabFace faces[] = {
        {"tab_help.png",
         {QStringLiteral("Help")},
         QColor(0xd5, 0xdf, 0xea),
         QColor(0x1f, 0x31, 0x47),
         16,
         100},
        {"tab_plant.png",
         {QStringLiteral("Plant Info")},
         QColor(0xe0, 0xe4, 0xae),
         QColor(0x38, 0x3d, 0x0c),
         13,
         86},
        {"tab_results.png",
         {QStringLiteral("Results")},
         QColor(0xee, 0xdc, 0xbb),
         QColor(0x4d, 0x32, 0x12),
         14,
         100},
        {"tab_company.png",
         {QStringLiteral("Company"), QStringLiteral("Details")},
         QColor(0xbc, 0xe5, 0xdf),
         QColor(0x0b, 0x45, 0x3f),
         13,
         90},
        {"tab_chart.png",
         {QStringLiteral("Chart")},
         QColor(0xd4, 0xd7, 0xf0),
         QColor(0x24, 0x29, 0x62),
         15,
         100},
        {"tab_schedule.png",
         {QStringLiteral("Schedule")},
         QColor(0xf0, 0xd3, 0xdc),
         QColor(0x5c, 0x16, 0x2e),
         13,
         90},
        {"tab_models.png",
         {QStringLiteral("Models")},
         QColor(0xd3, 0xea, 0xcf),
         QColor(0x1c, 0x45, 0x16),
         14,
         100},
    };

    bool ok = true;
    for (const TabFace& face : faces)
        ok = Save(PaintTabFace(face, family), folder, face.fileName) && ok;
    ok = Save(PaintSchematic(), folder, "schematic.jpg", 92) && ok;
    ok = Save(PaintIcon(), folder, "tervex.png") && ok;

    const QString svgPath = folder.filePath(QStringLiteral("tervex.svg"));
    QFile svg(svgPath);
    if (svg.open(QIODevice::WriteOnly | QIODevice::Truncate) && svg.write(IconSvg()) >= 0 && svg.flush()) {
        std::printf("%s\n", qPrintable(svgPath));
    } else {
        std::fprintf(stderr, "tervex-artwork: cannot write %s\n", qPrintable(svgPath));
        ok = false;
    }
    return ok ? 0 : 1;
}
