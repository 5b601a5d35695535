/*
 * Renders data sheets and schedule documents as PDF through QPdfWriter. RenderPdf holds the writer
 * and painter for one document and calls a drawing callback once per page through one
 * SheetPainter. A single data sheet is drawn into a memory buffer. A schedule document streams
 * through SinkDevice into the caller's PdfSink, summary pages first and then one data sheet per
 * valve, and stops once the sink refuses bytes.
 */
#include "DataSheetPdf.h"

#include "ReportGenerator.h"
#include "SheetPainter.h"
#include "WritePdfFile.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>

namespace {

// One dot a point: the sheet is laid out in points, fonts included.
constexpr int kResolution = 72;
const char* const kCreator = "Tervex Valve Sizing Utility";

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Runs `draw` for each of `pages` pages of a new document written to `device`.
template <typename Draw>
void RenderPdf(QIODevice& device, const QString& title, SheetPageSize size, int pages, Draw&& draw) {
    {
        // Scoped in an inner block, so the writer is destroyed and done with device before
        // RenderPdf returns.
        QPdfWriter writer(&device);
        writer.setResolution(kResolution);
        writer.setPageLayout(
            QPageLayout(QPageSize(size == SheetPageSize::A4 ? QPageSize::A4 : QPageSize::Letter),
                        QPageLayout::Portrait, QMarginsF()));
        writer.setTitle(title);
        writer.setCreator(QString::fromUtf8(kCreator));
        QPainter painter;
        // A painter that cannot start on the writer throws before any page is drawn.
        if (!painter.begin(&writer))
            throw ReportError("Cannot draw the data sheet");
        painter.setRenderHint(QPainter::Antialiasing);
        SheetPainter page(painter, size);
        for (int i = 0; i < pages; ++i) {
            // The first page exists already; newPage adds each later one.
            if (i > 0)
                writer.newPage();
            draw(page, i);
        }
        painter.end();
    }
}

// The bytes of a document drawn by `draw`, into the sink as they come.
class SinkDevice : public QIODevice {
public:
    // Opened at construction, because QIODevice accepts writes only once it is open.
    explicit SinkDevice(const PdfSink& sink) : sink_(sink) { open(QIODevice::WriteOnly); }
    bool Failed() const { return failed_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        // After one refusal every later write fails too, so no bytes are skipped and the document
        // is never resumed with a gap.
        if (failed_ || !sink_.write(sink_.context, data, static_cast<std::size_t>(size))) {
            failed_ = true;
            return -1;
        }
        return size;
    }

private:
    PdfSink sink_;
    bool failed_ = false;
};

QString SheetTitle(const ReportModel& model) {
    QString title = QString::fromUtf8(kSheetTitle) + QStringLiteral(": ") + Q(model.recommended);
    // The title is kSheetTitle and the recommended valve, then the application text when there is
    // one.
    const QString application = Q(model.company[static_cast<std::size_t>(Company::Application)]);
    if (!application.isEmpty())
        title += QStringLiteral(", ") + application;
    return title;
}

} // namespace

QByteArray DataSheetPdf(const ReportModel& model, SheetPageSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    RenderPdf(buffer, SheetTitle(model), size, 1,
              [&model](SheetPainter& page, int) { page.DataSheet(model, {}); });
    return bytes;
}

int SummaryPageCount(std::size_t lines, SheetPageSize size) {
    const std::size_t perPage = static_cast<std::size_t>(SheetPainter::SummaryRowsPerPage(size));
    // Ceiling division with at least one page even for no lines; 25 lines at 12 a page give 3.
    return static_cast<int>(std::max<std::size_t>(1, (lines + perPage - 1) / perPage));
}

void ScheduleDocumentPdf(const ScheduleSheets& document, SheetPageSize size, const PdfSink& sink) {
    SinkDevice device(sink);
    const int summaryPages = SummaryPageCount(document.valves, size);
    const std::size_t perPage = static_cast<std::size_t>(SheetPainter::SummaryRowsPerPage(size));
    // Total pages for the page marks: summary pages plus one per data sheet.
    const int pages = summaryPages + static_cast<int>(document.sheets);
    const QString title =
        QString::fromUtf8(kScheduleTitle) + QStringLiteral(": %1 valves").arg(document.valves);
    // Cleared and reused for each summary page.
    std::vector<ScheduleSummaryLine> lines;
    RenderPdf(device, title, size, pages, [&](SheetPainter& page, int i) {
        // Pages that could not be written are not drawn either.
        if (device.Failed())
            throw ReportError("Cannot write the document");
        // Page numbers start at 1; the tag is set only on data sheet pages.
        PageMark mark{{}, i + 1, pages};
        if (i < summaryPages) {
            // Page i's rows start at i times perPage, and the last page holds the remainder.
            const std::size_t first = static_cast<std::size_t>(i) * perPage;
            lines.clear();
            for (std::size_t n = first; n < std::min(first + perPage, document.valves); ++n)
                lines.push_back(document.line(n));
            page.Summary(document, lines, first, mark);
            return;
        }
        // Data sheets count from zero after the summary, and each model is fetched only when its
        // page comes.
        const ReportModel model = document.sheet(static_cast<std::size_t>(i - summaryPages));
        mark.tag = Q(model.tag);
        page.DataSheet(model, mark);
    });
    // Checked again after RenderPdf, because bytes written as the writer finishes come after the
    // last page's check.
    if (device.Failed())
        throw ReportError("Cannot write the document");
}
