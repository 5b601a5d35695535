/*
 * Lays out and paints data sheets and schedule summary pages onto a QPainter, in points measured
 * from the page's top left corner. DataSheet draws a data sheet from the top down: each section
 * takes the y where it may start and returns the y just below itself, and the chart gets whatever
 * room is left above the footer. Summary draws one page of schedule lines that the caller
 * supplies, and the caller sizes those pages with SummaryRowsPerPage. Text a user entered passes
 * through UserText before it is drawn, and text that could overrun its box goes through Line,
 * which cuts it with an ellipsis.
 */
#include "SheetPainter.h"

#include "ChartPainter.h"

#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QTextLayout>

#include <array>

#include <algorithm>
#include <cmath>

namespace {

// In points; the page's writer makes a point one dot, so fonts in points and
// coordinates share one scale.
constexpr double kMarginX = 40;
constexpr double kMarginTop = 34;
constexpr double kMarginBottom = 30;
// The footer's full height; FooterTop and SummaryRowsPerPage both subtract it, so page content
// always ends above the footer.
constexpr double kFooterHeight = 52;
// Height of one summary row; together with kSummaryHeader it sets how many rows a summary page
// holds.
constexpr double kSummaryRow = 13;
constexpr double kSummaryHeader = 18;
constexpr double kSummaryTop = kMarginTop + 32 + 26; // title block and the schedule's line

const QColor kNavy(0x23, 0x39, 0x4f);
const QColor kMuted(0x4b, 0x58, 0x66);
const QColor kLabel(0x5a, 0x67, 0x75);
const QColor kInk(0x1c, 0x23, 0x2b);
const QColor kRule(0xcf, 0xd6, 0xdd);
const QColor kFaintRule(0xe1, 0xe6, 0xeb);
const QColor kStripe(0xf6, 0xf8, 0xfa);
const QColor kCold(0x1e, 0x63, 0xc4);
const QColor kHot(0xd0, 0x2c, 0x2c);
const QColor kNormal(0xc2, 0x16, 0x8f);
const QColor kNormalTint(0xfb, 0xee, 0xf7);
const QColor kBoxFill(0xee, 0xf3, 0xf8);
const QColor kNote(0x8a, 0x4b, 0x00);
const QColor kWarning(0xe0, 0x00, 0x00);
const QColor kOrigin(0x8a, 0x95, 0xa1);

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Both overloads read their bytes as UTF-8; this one passes the size explicitly, so the view need
// not end in a terminator.
QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A text from a user, made safe to draw: no control characters (drawn as
// boxes), at most two combining marks on a letter (a stack of them would
// climb out of its line), and the whole isolated, so that a direction
// override inside it cannot reverse what is drawn after it.
QString UserText(const QString& raw) {
    QString safe;
    safe.reserve(raw.size() + 2);
    safe += QChar(0x2068); // first strong isolate
    // Counts consecutive marks since the last character that is not a mark; a skipped control
    // character leaves the count unchanged.
    int marks = 0;
    for (const QChar c : raw) {
        const QChar::Category category = c.category();
        if (category == QChar::Other_Control)
            continue;
        const bool mark = category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing ||
                          category == QChar::Mark_SpacingCombining;
        // A letter followed by four accents keeps the letter and the first two accents: the letter
        // resets marks to 0, the accents count 1, 2, 3, 4, and the last two are dropped.
        marks = mark ? marks + 1 : 0;
        if (marks > 2)
            continue;
        safe += c;
    }
    safe += QChar(0x2069); // pop directional isolate
    return safe;
}

QString UserText(const std::string& text) {
    return UserText(Q(text));
}

// Font for all sheet text, named by family with a sans-serif style hint, so a sans-serif face is
// used where that family is absent.
QFont SheetFont(double points, bool bold = false) {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    // At 72 dots per inch hinting would round every advance to a whole point.
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// Bold upper-case with 0.6 points of extra letter spacing, used for section headings and the label
// in the recommended box.
QFont CapsFont(double points) {
    QFont font = SheetFont(points, true);
    font.setCapitalization(QFont::AllUppercase);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    return font;
}

} // namespace

// Content runs from the left margin across the page width less both margins; on a page 595 points
// wide that leaves 515 points.
SheetPainter::SheetPainter(QPainter& painter, SheetPageSize size)
    : p_(painter), page_(PagePoints(size)), left_(kMarginX), width_(page_.width() - 2 * kMarginX) {}

// The y of the footer's top rule; every section above must stop short of it.
double SheetPainter::FooterTop() const {
    return page_.height() - kMarginBottom - kFooterHeight;
}

// QPageSize gives the standard size directly in points, so the layout never depends on the
// device's resolution.
QSizeF SheetPainter::PagePoints(SheetPageSize size) {
    return QPageSize(size == SheetPageSize::A4 ? QPageSize::A4 : QPageSize::Letter).size(QPageSize::Point);
}

void SheetPainter::Text(const QRectF& box, int flags, const QString& text, const QFont& font,
                        const QColor& colour) {
    // The font and pen set here stay on the painter for whatever is drawn next.
    p_.setFont(font);
    p_.setPen(colour);
    p_.drawText(box, flags, text);
}

void SheetPainter::Line(const QRectF& box, int flags, const QString& text, const QFont& font,
                        const QColor& colour) {
    // The text is measured against the painter's own device, so the cut matches what is drawn;
    // TextSingleLine keeps a newline in the text from breaking it onto a second line.
    const QString shown = QFontMetricsF(font, p_.device()).elidedText(text, Qt::ElideRight, box.width());
    Text(box, flags | Qt::TextSingleLine, shown, font, colour);
}

// Lays the text out at the given width and collects each line's text; when the line that would be
// number maxLines is reached, everything from its start becomes one last line, which Line then
// elides. With maxLines 3 and a text that wraps into five lines, lines one and two are kept and
// lines three to five form the third, cut with an ellipsis.
double SheetPainter::Wrapped(double x, double y, double width, double lineHeight, const QString& text,
                             const QFont& font, const QColor& colour, int maxLines) {
    QTextLayout layout(text, font, p_.device());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    QStringList lines;
    int rest = 0; // where the text that did not fit starts
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        if (lines.size() == maxLines - 1) {
            rest = line.textStart();
            break;
        }
        lines << text.mid(line.textStart(), line.textLength());
    }
    layout.endLayout();
    if (rest > 0)
        lines << text.mid(rest); // the last line, cut with an ellipsis where it is too long
    // An empty text still draws and counts as one line, so a row with no value keeps its full
    // height.
    if (lines.isEmpty())
        lines << QString();
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line(QRectF(x, y + static_cast<double>(i) * lineHeight, width, lineHeight),
             Qt::AlignLeft | Qt::AlignVCenter, lines[i].trimmed(), font, colour);
    }
    // Callers add this to their y, so a value that wraps onto two lines pushes the next row down
    // by two line heights.
    return static_cast<double>(lines.size()) * lineHeight;
}

// A rule is a filled rectangle rather than a stroked line, so its thickness is exact and extends
// downward from y.
void SheetPainter::Rule(double y, double x, double width, const QColor& colour, double thickness) {
    p_.fillRect(QRectF(x, y, width, thickness), colour);
}

// Draws the title at the left, the date at the right with a "Date:" label in a 60-point slot
// before it, and an optional tag above the date; returns the y just below the heavy rule under
// them.
double SheetPainter::TitleBlock(const QString& title, const std::string& date, const QString& tag) {
    const double y = kMarginTop;
    const QFont dateFont = SheetFont(8.5, true);
    // A date is a few words at most: a longer text is cut, never the title.
    const double dateWidth =
        std::min(QFontMetricsF(dateFont, p_.device()).horizontalAdvance(UserText(date)), width_ * 0.3);
    const QString dateText = UserText(date);
    const double right = left_ + width_;
    // The title's box leaves the date's width plus the label's 60 points free at its right, so a
    // long title is cut before it can reach the date.
    Line(QRectF(left_, y, width_ - dateWidth - 60, 24), Qt::AlignLeft | Qt::AlignBottom, title,
         SheetFont(16, true), kNavy);
    Line(QRectF(right - dateWidth, y, dateWidth, 22), Qt::AlignRight | Qt::AlignBottom, dateText, dateFont,
         kInk);
    Text(QRectF(right - dateWidth - 60, y, 60 - 3, 22), Qt::AlignRight | Qt::AlignBottom,
         QStringLiteral("Date:"), SheetFont(8.5), kMuted);
    // The tag sits 4 points above the block's top, right-aligned within 200 points, so it stands
    // over the date.
    if (!tag.isEmpty()) {
        Line(QRectF(right - 200, y - 4, 200, 12), Qt::AlignRight | Qt::AlignTop,
             QStringLiteral("Tag ") + UserText(tag), SheetFont(8.5, true), kNavy);
    }
    Rule(y + 26, left_, width_, kNavy, 2.2);
    // Returns 12 points below the rule, which is where the next section starts.
    return y + 38;
}

// Draws an upper-case caption with a thin rule under it; returns 17 points further down, where the
// section's body begins.
double SheetPainter::Heading(double y, double x, double width, const QString& title) {
    Text(QRectF(x, y, width, 11), Qt::AlignLeft | Qt::AlignBottom, title, CapsFont(7.5), kMuted);
    Rule(y + 12.5, x, width, kRule, 0.6);
    return y + 17;
}

// Two columns of labelled values: the application on the left, taking 46 percent of the width
// after a 22-point gap, and the company on the right, taking the rest. On a 515-point width the
// left column is (515 - 22) × 0.46 ≈ 226.8 points.
double SheetPainter::Details(double y, const CompanyTexts& company) {
    const auto text = [&company](Company c) { return UserText(company[static_cast<std::size_t>(c)]); };
    constexpr double kRow = 11.5;
    const double gap = 22;
    const double leftWidth = (width_ - gap) * 0.46;
    const double rightX = left_ + leftWidth + gap;
    const double rightWidth = left_ + width_ - rightX;
    const QFont label = SheetFont(8);
    const QFont value = SheetFont(8.5, true);
    // The first entry of each list is the column's heading rather than a row; each later value
    // wraps within the column and may take up to three lines.
    const auto rows = [&](double x, double w, double labelWidth,
                          std::initializer_list<std::pair<const char*, QString>> entries) {
        double rowY = Heading(y, x, w, entries.begin()->first) + 1;
        for (auto entry = entries.begin() + 1; entry != entries.end(); ++entry) {
            Text(QRectF(x, rowY, labelWidth, kRow), Qt::AlignLeft | Qt::AlignVCenter,
                 QString::fromUtf8(entry->first), label, kLabel);
            rowY += Wrapped(x + labelWidth, rowY, w - labelWidth, kRow, entry->second, value, kInk);
        }
        return rowY;
    };
    const double a = rows(left_, leftWidth, 80,
                          {{"Application", {}},
                           {"Description", text(Company::Application)},
                           {"Sizing engineer", text(Company::Engineer)}});
    const double b = rows(rightX, rightWidth, 56,
                          {{"Company", {}},
                           {"Company", text(Company::CompanyName)},
                           {"Address", text(Company::Address1)},
                           {"", text(Company::Address2)},
                           {"Contact", text(Company::Contact)},
                           {"Phone", text(Company::Phone)},
                           {"E-mail", text(Company::Email)}});
    // Whichever column runs longer sets where the next section starts.
    return std::max(a, b) + 9;
}

// A table of the cold and hot supply, with a label column of 31 percent and three equal value
// columns; each row is marked by a thin bar in its supply's colour.
double SheetPainter::Supply(double y, const ReportModel& model) {
    y = Heading(y, left_, width_, QStringLiteral("Supply conditions at the valve"));
    constexpr double kRow = 14;
    const double labelWidth = width_ * 0.31;
    const double column = (width_ - labelWidth) / 3;
    const QFont head = SheetFont(7.5);
    const char* const headings[] = {"Temperature", "Pressure", "Allowable pressure drop"};
    for (int c = 0; c < 3; ++c) {
        Text(QRectF(left_ + labelWidth + c * column, y, column, 11), Qt::AlignCenter,
             QString::fromUtf8(headings[c]), head, kLabel);
    }
    y += 12;
    // Each call moves the shared y down by one row, so the cold row is drawn above the hot row.
    const auto row = [&](const char* name, const SupplyTexts& supply, const QColor& colour) {
        Rule(y + kRow, left_, width_, kFaintRule, 0.6);
        p_.fillRect(QRectF(left_, y + 1.5, 3, kRow - 3), colour);
        Text(QRectF(left_ + 9, y, labelWidth - 9, kRow), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8(name), SheetFont(8.5, true), colour);
        const std::string* const values[] = {&supply.temp, &supply.pressure, &supply.drop};
        for (int c = 0; c < 3; ++c) {
            Line(QRectF(left_ + labelWidth + c * column, y, column, kRow), Qt::AlignCenter, Q(*values[c]),
                 SheetFont(8.5, true), kInk);
        }
        y += kRow;
    };
    row("Cold supply", model.cold, kCold);
    row("Hot supply", model.hot, kHot);
    return y + 10;
}

// A table of the three operating cases; the middle, normal case is tinted and set in bold down its
// whole column.
double SheetPainter::Cases(double y, const ReportModel& model) {
    y = Heading(y, left_, width_, QStringLiteral("Operating cases"));
    constexpr double kHeader = 24;
    constexpr double kRow = 13.5;
    const double labelWidth = width_ * 0.31;
    const double column = (width_ - labelWidth) / 3;
    const auto columnBox = [&](int c, double top, double height) {
        return QRectF(left_ + labelWidth + c * column, top, column, height);
    };

    p_.fillRect(QRectF(left_, y, width_, kHeader), kNavy);
    p_.fillRect(columnBox(1, y, kHeader), kNormal);
    const char* const titles[][2] = {
        {"Minimum", "outlet temperature"}, {"Normal", "design case"}, {"Maximum", "outlet temperature"}};
    for (int c = 0; c < 3; ++c) {
        Text(columnBox(c, y + 2, 11), Qt::AlignCenter, QString::fromUtf8(titles[c][0]), SheetFont(8.5, true),
             Qt::white);
        Text(columnBox(c, y + 12.5, 9), Qt::AlignCenter, QString::fromUtf8(titles[c][1]), SheetFont(6.5),
             QColor(0xe8, 0xec, 0xf0));
    }
    y += kHeader;

    using Field = std::string ReportCase::*;
    // Rows name their fields by member pointer, so one loop can read the same field from each of
    // the three cases.
    struct Row {
        const char* label;
        Field value; // none: the duty's required flow, the same in every case
        Field cv;    // shown after the value in brackets, when set
    };
    static constexpr Row kRows[] = {
        {"Outlet temperature", &ReportCase::outletTemp, nullptr},
        {"Required flow", nullptr, nullptr},
        {"Operating angle", &ReportCase::angle, nullptr},
        {"Flow", &ReportCase::flow, nullptr},
        {"Cold port pressure drop", &ReportCase::coldPDrop, nullptr},
        {"Hot port pressure drop", &ReportCase::hotPDrop, nullptr},
        {"Cold port Kv (Cv) required", &ReportCase::coldKv, &ReportCase::coldCv},
        {"Hot port Kv (Cv) required", &ReportCase::hotKv, &ReportCase::hotCv},
    };
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        const Row& row = kRows[r];
        // Every second row is striped, and the normal column's tint is drawn over the stripe.
        if (r % 2 == 1)
            p_.fillRect(QRectF(left_, y, width_, kRow), kStripe);
        p_.fillRect(columnBox(1, y, kRow), kNormalTint);
        Rule(y + kRow - 0.6, left_, width_, kFaintRule, 0.6);
        Text(QRectF(left_ + 6, y, labelWidth - 6, kRow), Qt::AlignLeft | Qt::AlignVCenter,
             QString::fromUtf8(row.label), SheetFont(8.5), QColor(0x3b, 0x46, 0x51));
        for (int c = 0; c < 3; ++c) {
            // model.cases is read at indexes 0 to 2 as minimum, normal and maximum, the same order
            // as the header titles.
            const ReportCase& point = model.cases[static_cast<std::size_t>(c)];
            QString text = Q(row.value != nullptr ? point.*row.value : model.requiredFlow);
            if (row.cv != nullptr)
                text += QStringLiteral(" (") + Q(point.*row.cv) + u')';
            Line(columnBox(c, y, kRow), Qt::AlignCenter, text, SheetFont(8.5, c == 1), kInk);
        }
        y += kRow;
    }
    Text(QRectF(left_, y + 2, width_, 9), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral(
             "Kv in m\u00b3/h at 1 bar, Cv in U.S. gpm at 1 psi; flows are those of the recommended valve "
             "at the allowable pressure drops."),
         SheetFont(6.5), kLabel);
    // Leaves room for the one-line footnote under the table.
    return y + 19;
}

// A rounded box holding a caption, the recommended model in large type elided to fit, and a fixed
// note on how it was chosen in a 170-point column at the right.
double SheetPainter::Recommended(double y, const std::string& model) {
    constexpr double kHeight = 40;
    const QRectF box(left_ + 0.6, y, width_ - 1.2, kHeight);
    p_.setPen(QPen(kNavy, 1.2));
    p_.setBrush(kBoxFill);
    p_.drawRoundedRect(box, 4, 4);
    // The brush is cleared so that shapes drawn later through this painter are not filled.
    p_.setBrush(Qt::NoBrush);
    Text(QRectF(box.left() + 12, y, 70, kHeight), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Recommended\nvalve"), CapsFont(7), kMuted);
    const double basisWidth = 170;
    Line(QRectF(box.left() + 92, y, box.width() - 92 - basisWidth - 16, kHeight),
         Qt::AlignLeft | Qt::AlignVCenter, Q(model), SheetFont(17, true), kNavy);
    Text(QRectF(box.right() - basisWidth - 12, y, basisWidth, kHeight),
         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap,
         QStringLiteral("The smallest model whose ports pass the normal case at its operating angle."),
         SheetFont(7), kMuted);
    return y + kHeight + 10;
}

double SheetPainter::Models(double y, double x, double width, const ReportModel& model) {
    y = Heading(y, x, width, QStringLiteral("Models compared, normal case"));
    constexpr double kRow = 10.5;
    // Column shares of the width, summing to 1; the first column, the model, is left-aligned and
    // the others are right-aligned.
    const double widths[] = {0.2, 0.25, 0.25, 0.3};
    const auto cells = [&](double top, const std::array<QString, 4>& texts, const QFont& font,
                           const QColor& colour) {
        double left = x;
        for (std::size_t c = 0; c < texts.size(); ++c) {
            const double w = widths[c] * width;
            Line(QRectF(left + 3, top, w - 6, kRow),
                 (c == 0 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter, texts[c], font, colour);
            left += w;
        }
    };
    cells(y,
          {QStringLiteral("Model"), QStringLiteral("Hot margin"), QStringLiteral("Cold margin"),
           QStringLiteral("Actual flow")},
          SheetFont(6.5), kLabel);
    y += kRow;
    // One row per compared model: the recommended one is tinted and bold, and models that do not
    // pass are drawn grey.
    for (const ReportModelLine& line : model.models) {
        if (line.recommended)
            p_.fillRect(QRectF(x, y, width, kRow), kNormalTint);
        Rule(y, x, width, kFaintRule, 0.6);
        // The family's name stands in the box above: the model's own code is enough here.
        const QString name = Q(line.model);
        // section(' ', -1) keeps the text after the last space, so a name "AB 20" is shown as
        // "20"; a name with no space is shown whole.
        cells(y, {name.section(u' ', -1), Q(line.hotMargin), Q(line.coldMargin), Q(line.flow)},
              SheetFont(7, line.recommended), line.passes ? kInk : kOrigin);
        y += kRow;
    }
    Rule(y, x, width, kFaintRule, 0.6);
    Text(QRectF(x, y + 2, width, 20), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
         QStringLiteral("Bold: recommended; grey: too small. Margin: Kv offered at the normal angle over Kv "
                        "needed; flow at the allowable drops."),
         SheetFont(6), kLabel);
    return y + 24;
}

// Draws the models column at the right first, because its foot decides where the notes can go,
// then fits the chart figure into the left column between the heading and bottom.
void SheetPainter::Chart(double top, double bottom, const ReportModel& model) {
    // The models compared stand in a column beside the chart, with the notes under them where they fit.
    constexpr double kSide = 0.38;
    const double sideWidth = width_ * kSide;
    const double sideLeft = left_ + width_ - sideWidth;
    const double sideBottom = Models(top, sideLeft, sideWidth, model);
    const double mainWidth = width_ - sideWidth - 14;
    const double y = Heading(top, left_, mainWidth, QStringLiteral("Valve characteristic"));
    const ChartFigure& figure = model.chart;
    // If the figure has no size, or there is no room under the heading, only the heading and the
    // models column are drawn.
    if (figure.width <= 0 || figure.height <= 0 || bottom <= y)
        return;
    double chartWidth = mainWidth;
    double chartBottom = bottom;
    if (!model.notes.empty()) {
        QStringList lines;
        for (const std::string& note : model.notes)
            lines << Q(note);
        const QString notes = lines.join(u'\n');
        const QFont font = SheetFont(7.5);
        const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        // Notes are measured in a tall 1000-point box so that only their wrapped height matters.
        const QFontMetricsF metrics(font, p_.device());
        // Under the models where they leave room, else under the chart.
        const double besideHeight =
            metrics.boundingRect(QRectF(0, 0, sideWidth, 1000), flags, notes).height();
        // The extra 14 points cover the "Notes" caption above the text.
        if (sideBottom + besideHeight + 14 <= bottom) {
            Text(QRectF(sideLeft, sideBottom, sideWidth, 12), Qt::AlignLeft | Qt::AlignTop,
                 QStringLiteral("Notes"), SheetFont(7.5, true), kNote);
            Text(QRectF(sideLeft, sideBottom + 14, sideWidth, besideHeight), flags, notes, font, kNote);
        } else {
            const double height =
                metrics.boundingRect(QRectF(0, 0, mainWidth - 40, 1000), flags, notes).height();
            // Notes placed under the chart end exactly at bottom, and the chart then stops 6
            // points above them.
            const double notesTop = bottom - height;
            Text(QRectF(left_, notesTop, 40, 12), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Notes"),
                 SheetFont(7.5, true), kNote);
            Text(QRectF(left_ + 40, notesTop, mainWidth - 40, height), flags, notes, font, kNote);
            chartBottom = notesTop - 6;
        }
    }
    if (chartBottom <= y)
        return;
    // The figure keeps its aspect ratio: a 400 by 300 figure in a 300 by 300 space gets scale
    // min(0.75, 1) = 0.75, is drawn 300 by 225, and is centred across the width.
    const double scale = std::min(chartWidth / figure.width, (chartBottom - y) / figure.height);
    // save and restore keep the chart's translation and scale from affecting the footer, which is
    // drawn afterwards.
    p_.save();
    p_.translate(left_ + (chartWidth - figure.width * scale) / 2, y);
    p_.scale(scale, scale);
    PaintChartFigure(p_, figure);
    p_.restore();
}

// From FooterTop down, stacks a rule, kRatingsWarning, the disclaimer wrapped within an 18-point
// box, and the origin line.
void SheetPainter::Footer(const PageMark& mark) {
    double y = FooterTop();
    Rule(y, left_, width_, kRule, 0.6);
    y += 5;
    Line(QRectF(left_, y, width_, 11), Qt::AlignLeft | Qt::AlignVCenter, Q(kRatingsWarning),
         SheetFont(8.5, true), kWarning);
    y += 13;
    Text(QRectF(left_, y, width_, 18), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, Q(kDisclaimer),
         SheetFont(6.8), kMuted);
    y += 21;
    Text(QRectF(left_, y, width_, 9), Qt::AlignLeft | Qt::AlignVCenter,
         QStringLiteral("Prepared with the Brenlow Tervex\u2122 Valve Sizing Utility."), SheetFont(6.5),
         kOrigin);
    // Page numbers appear only when number is positive, so a single data sheet passing 0 gets
    // none; a tag, when set, goes in front, as in "<tag>  ·  Page 2 of 5".
    if (mark.number > 0) {
        QString where = QStringLiteral("Page %1 of %2").arg(mark.number).arg(mark.count);
        if (!mark.tag.isEmpty())
            where = UserText(mark.tag) + QStringLiteral("  \u00b7  ") + where;
        Line(QRectF(left_ + width_ / 2, y, width_ / 2, 9), Qt::AlignRight | Qt::AlignVCenter, where,
             SheetFont(6.5), kOrigin);
    }
}

// Sections are drawn top down, each starting where the last ended, so a taller details block
// pushes everything below it down and leaves the chart less room. A tag in the mark takes the
// place of the model's own tag in the title block.
void SheetPainter::DataSheet(const ReportModel& model, const PageMark& mark) {
    double y =
        TitleBlock(QString::fromUtf8(kSheetTitle), model.company[static_cast<std::size_t>(Company::Date)],
                   mark.tag.isEmpty() ? Q(model.tag) : mark.tag);
    y = Details(y, model.company);
    y = Supply(y, model);
    y = Cases(y, model);
    y = Recommended(y, model.recommended);
    Chart(y, FooterTop() - 6, model);
    Footer(mark);
}

// The number of rows that fit between the summary table's header and 8 points above the footer.
// For a page 842 points high: 842 - 30 - 52 - 8 - 92 - 18 = 642, and floor(642 / 13) = 49. The
// result is at least one even on a page too short for any row.
int SheetPainter::SummaryRowsPerPage(SheetPageSize size) {
    const double room =
        PagePoints(size).height() - kMarginBottom - kFooterHeight - 8 - kSummaryTop - kSummaryHeader;
    return std::max(1, static_cast<int>(std::floor(room / kSummaryRow)));
}

// Draws one summary page: the title block, a line of counts, a header bar and the given lines,
// numbered from first + 1.
void SheetPainter::Summary(const ScheduleSheets& document, const std::vector<ScheduleSummaryLine>& lines,
                           std::size_t first, const PageMark& mark) {
    double y = TitleBlock(QString::fromUtf8(kScheduleTitle),
                          document.company[static_cast<std::size_t>(Company::Date)], {});
    const std::size_t failed = document.failed;
    // The counts come from the whole document, so every summary page shows the same totals.
    QString about =
        QStringLiteral("Valves: %1   With a data sheet: %2").arg(document.valves).arg(document.sheets);
    if (failed > 0)
        about += QStringLiteral("   Failed: %1").arg(failed);
    const QString application = UserText(document.company[static_cast<std::size_t>(Company::Application)]);
    // When the application text is set, it leads the line, separated by a dash.
    if (!application.isEmpty())
        about = application + QStringLiteral("  \u2014  ") + about;
    Line(QRectF(left_, y - 6, width_, 14), Qt::AlignLeft | Qt::AlignVCenter, about, SheetFont(9), kInk);
    // The table starts at a fixed y, the same on every summary page and the value
    // SummaryRowsPerPage assumes.
    y = kSummaryTop;

    // #, tag, model, angle, flow; an error takes the place of the last three.
    const double columns[] = {22, 160, 130, 85};
    double x[5];
    x[0] = left_;
    for (int c = 0; c < 4; ++c)
        x[c + 1] = x[c] + columns[c];
    // The flow column takes whatever width remains after the four fixed columns.
    const double lastWidth = left_ + width_ - x[4];
    const auto cell = [&](int c, double top, double height) {
        return QRectF(x[c] + 4, top, (c < 4 ? columns[c] : lastWidth) - 8, height);
    };

    p_.fillRect(QRectF(left_, y, width_, kSummaryHeader), kNavy);
    const char* const headings[] = {"#", "Tag", "Recommended valve", "Operating angle", "Flow"};
    for (int c = 0; c < 5; ++c) {
        Text(cell(c, y, kSummaryHeader),
             (c == 1 || c == 2 ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter,
             QString::fromUtf8(headings[c]), SheetFont(8, true), Qt::white);
    }
    y += kSummaryHeader;
    const QFont font = SheetFont(8);
    for (std::size_t i = first; i < first + lines.size(); ++i) {
        const ScheduleSummaryLine& line = lines[i - first];
        // Stripes are counted from the page's first line, so each page starts with an unstriped
        // row.
        if ((i - first) % 2 == 1)
            p_.fillRect(QRectF(left_, y, width_, kSummaryRow), kStripe);
        Rule(y + kSummaryRow - 0.5, left_, width_, kFaintRule, 0.5);
        const int right = Qt::AlignRight | Qt::AlignVCenter;
        const int leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
        Line(cell(0, y, kSummaryRow), right, QString::number(i + 1), font, kLabel);
        Line(cell(1, y, kSummaryRow), leftAlign, UserText(line.tag), SheetFont(8, true), kInk);
        // A row with an error shows it across the model, angle and flow columns in the warning
        // colour, in place of their values.
        if (!line.error.empty()) {
            const QRectF span(x[2] + 4, y, left_ + width_ - x[2] - 8, kSummaryRow);
            Line(span, leftAlign, UserText(line.error), font, kWarning);
        } else {
            Line(cell(2, y, kSummaryRow), leftAlign, Q(line.model), font, kInk);
            Line(cell(3, y, kSummaryRow), right, Q(line.angle), font, kInk);
            Line(cell(4, y, kSummaryRow), right, Q(line.flow), font, kInk);
        }
        y += kSummaryRow;
    }
    Footer(mark);
}
