#pragma once

#include "ReportModel.h"
#include "ScheduleSheets.h"
#include "SheetPage.h"

#include <QSizeF>
#include <QString>

#include <cstddef>
#include <string>
#include <vector>

class QColor;
class QFont;
class QPainter;
class QRectF;

inline constexpr const char* kSheetTitle = "Brenlow Tervex\u2122 Valve Data Sheet";
inline constexpr const char* kScheduleTitle = "Brenlow Tervex\u2122 Valve Schedule";

// Where a page stands in its document, for the foot of the page.
struct PageMark {
    QString tag;
    int number = 0; // 0: a single sheet, no page numbers
    int count = 0;
};

// Draws data sheets and schedule summaries in points from the page's top left.
class SheetPainter {
public:
    SheetPainter(QPainter& painter, SheetPageSize size);

    static QSizeF PagePoints(SheetPageSize size);
    static int SummaryRowsPerPage(SheetPageSize size);

    void DataSheet(const ReportModel& model, const PageMark& mark);
    // The lines of one summary page, the first of them line `first` of the document.
    void Summary(const ScheduleSheets& document, const std::vector<ScheduleSummaryLine>& lines,
                 std::size_t first, const PageMark& mark);

private:
    double TitleBlock(const QString& title, const std::string& date, const QString& tag);
    double Heading(double y, double x, double width, const QString& title);
    double Details(double y, const CompanyTexts& company);
    double Supply(double y, const ReportModel& model);
    double Cases(double y, const ReportModel& model);
    double Recommended(double y, const std::string& model);
    // The models compared, in a column at `x`; the foot of the column.
    double Models(double y, double x, double width, const ReportModel& model);
    void Chart(double top, double bottom, const ReportModel& model);
    void Footer(const PageMark& mark);
    double FooterTop() const;

    void Text(const QRectF& box, int flags, const QString& text, const QFont& font, const QColor& colour);
    // Lines of at most `width` from `x, y` down, at most `maxLines` of them, the
    // last cut with an ellipsis where more would follow; the height they take.
    double Wrapped(double x, double y, double width, double lineHeight, const QString& text,
                   const QFont& font, const QColor& colour, int maxLines = 3);
    // One line, cut with an ellipsis where it would leave its box.
    void Line(const QRectF& box, int flags, const QString& text, const QFont& font, const QColor& colour);
    void Rule(double y, double x, double width, const QColor& colour, double thickness);

    QPainter& p_;
    QSizeF page_;
    double left_;
    double width_;
};
