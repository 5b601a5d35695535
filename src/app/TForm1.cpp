#include "TForm1.h"

#include "DocumentsFolder.h"

#include "ui_mainform.h"

#include "AdvisoryNotes.h"
#include "ApplyUnitScheme.h"
#include "ChartFigure.h"
#include "DesignCase.h"
#include "DesktopShell.h"
#include "Entries.h"
#include "EntryReader.h"
#include "FileNames.h"
#include "MessageBoxes.h"
#include "ModelComparisonView.h"
#include "NumberText.h"
#include "PdfModule.h"
#include "QtFileDialogs.h"
#include "ReportGenerator.h"
#include "ReportModel.h"
#include "ReportTemplatePath.h"
#include "Schedule.h"
#include "ScheduleDocument.h"
#include "ScheduleFile.h"
#include "SchedulePage.h"
#include "ScheduleTableModel.h"
#include "SizeCase.h"
#include "SizingEngine.h"
#include "StartupEnvironment.h"
#include "TSmartEdit.h"
#include "TUprightTabStyle.h"
#include "TodayShortDate.h"
#include "UnitScheme.h"
#include "ValveCatalogue.h"
#include "ValveChart.h"
#include "ValveChartWidget.h"
#include "Version.h"
#include "WindowRoom.h"
#include "WritePdfFile.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLayout>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QStandardPaths>
#include <QTabBar>
#include <QTextDocument>
#include <QTextFrame>
#include <QTimer>
#include <QUndoStack>
#include <QVBoxLayout>
#include <QWindow>

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kClientWidth = 710;
constexpr int kClientHeight = 531;
constexpr int kWindowFontPixels = 11;
constexpr QPoint kWindowPosition(14, 11);

// The designed layout is tight: captions and unit labels only fit beside each
// other with narrow Arial-like metrics. Where no such font is installed, the
// font matcher falls back to the desktop's sans-serif.
// Where no test answers the file dialog.
FileDialogs& RealFileDialogs() {
    static QtFileDialogs dialogs;
    return dialogs;
}

QFont WindowFont() {
    QFont font(QStringLiteral("Arial"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(kWindowFontPixels);
    return font;
}

} // namespace

// The pictures live in a static library; make sure its resources are linked in.
static void InitResources() {
    Q_INIT_RESOURCE(tervex);
}

// "Update Results" reads the page's entry fields; each read commits a field's text.
class TForm1::FieldEntries : public EntryReader {
public:
    explicit FieldEntries(const TForm1& form) : form_(form) {}
    double Read(Entry entry) override { return form_.Field(entry)->GetRawVal(); }

private:
    const TForm1& form_;
};

template <typename Handler> void TForm1::Guarded(Handler&& handler) {
    try {
        handler();
    } catch (const std::exception& error) {
        ShowException(error);
    }
}

TForm1::TForm1(DesktopShell& shell, MessageBoxes& messages, QWidget* parent)
    : QMainWindow(parent), ui_(std::make_unique<Ui::TForm1>()), shell_(shell), messages_(messages) {
    InitResources();
    // Before the controls exist: styled controls take their font from their
    // parent once, when they are built, and ignore later changes.
    setFont(WindowFont());
    ui_->setupUi(this);
    BuildWindow();
    AddSavePdf();
    AddSchedulePage();
    ConnectHandlers();
    BuildUnitSchemes();
    BuildCatalogue();
    Guarded([this] { FormCreate(); });
    BuildAccess();
}

TForm1::~TForm1() = default;

void TForm1::BuildWindow() {
    // The menu keeps the desktop's own menu font.
    ui_->MainMenu1->setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));

    setWindowTitle(DesignedTitle());
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    centralWidget()->setFixedSize(kClientWidth, kClientHeight);
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    move(kWindowPosition); // the frame's position: see showEvent

    // Owned by the window, so it outlives the tab bar that uses it.
    auto* tabStyle = new TUprightTabStyle;
    tabStyle->setParent(this);
    ui_->pcTabs->tabBar()->setStyle(tabStyle);
    // The listing page has no tab to show. Hidden alone, it would still be
    // reached by Ctrl+Tab, the arrow keys on the tabs and the mouse wheel,
    // which skip only disabled tabs.
    const int resultsTab = ui_->pcTabs->indexOf(ui_->tsResults);
    ui_->pcTabs->setTabEnabled(resultsTab, false);
    ui_->pcTabs->setTabVisible(resultsTab, false);
    ui_->pcTabs->setCurrentWidget(ui_->tsPlant);
    ui_->Website1->setText(QString::fromUtf8(kWebSiteAddress));
    // The line break keeps the warning strip's text as it was designed.
    ui_->RichEdit1->setPlainText(QString::fromUtf8(kRatingsWarning.data(), kRatingsWarning.size()) + u'\n');
    ui_->RichEdit2->setPlainText(QString::fromUtf8(kDisclaimer.data(), kDisclaimer.size()));
    for (QTextEdit* strip : {ui_->RichEdit1, ui_->RichEdit2}) {
        strip->document()->setDocumentMargin(1);
        strip->viewport()->setCursor(Qt::ArrowCursor);
    }
    // The warning's line only just fits above the rule between the strip's
    // rectangles; any top margin pushes its descenders onto the rule.
    QTextFrameFormat warningFrame = ui_->RichEdit1->document()->rootFrame()->frameFormat();
    warningFrame.setTopMargin(0);
    ui_->RichEdit1->document()->rootFrame()->setFrameFormat(warningFrame);
    FitCaptions();

    // The valve characteristic, on a page of its own after the company page.
    auto* tsChart = new QWidget;
    tsChart->setObjectName(QStringLiteral("tsChart"));
    tsChart->setAutoFillBackground(true);
    tsChart->setStyleSheet(QStringLiteral("QWidget#tsChart { background: white; }"));
    auto* chartLayout = new QVBoxLayout(tsChart);
    chartLayout->setContentsMargins(4, 4, 4, 4);
    chartLayout->setSpacing(2);
    chart_ = new ValveChartWidget(tsChart);
    chart_->setObjectName(QStringLiteral("chartView"));
    // However many notes there are, the chart's labels stay legible.
    chart_->setMinimumSize(420, 300);
    chartLayout->addWidget(chart_, 1);
    chartNotes_ = new QLabel;
    chartNotes_->setObjectName(QStringLiteral("lbChartNotes"));
    chartNotes_->setWordWrap(true);
    chartNotes_->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    chartNotesArea_ = NotesArea(chartNotes_, tsChart);
    chartNotesArea_->setMaximumHeight(4 * fontMetrics().lineSpacing() + 4);
    chartLayout->addWidget(chartNotesArea_);
    const int chartTab =
        ui_->pcTabs->addTab(tsChart, QIcon(QStringLiteral(":/images/tab_chart.png")), QString());
    ui_->pcTabs->setTabToolTip(chartTab, tr("Valve characteristic chart"));

    // Every model against the case, on a page of its own after the chart.
    models_ = new ModelComparisonView;
    models_->setObjectName(QStringLiteral("tsModels"));
    const int modelsTab =
        ui_->pcTabs->addTab(models_, QIcon(QStringLiteral(":/images/tab_models.png")), QString());
    ui_->pcTabs->setTabToolTip(modelsTab, tr("All models compared"));
    ui_->pcTabs->setCurrentWidget(ui_->tsPlant);

    // Advice on the operating window, under the outlet group.
    // At the window's font, scrolling within its place when there are many.
    lbNotes_ = new QLabel;
    lbNotes_->setObjectName(QStringLiteral("lbNotes"));
    lbNotes_->setWordWrap(true);
    lbNotes_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lbNotes_->setStyleSheet(QStringLiteral("color: #8a4b00;"));
    notesArea_ = NotesArea(lbNotes_, ui_->tsPlant);
    notesArea_->setGeometry(24, 392, 408, 80);

    // A schedule dropped from the file manager opens.
    setAcceptDrops(true);

    // The window opens ready for the first control in the keyboard order.
    ui_->cbUnits->setFocus();
}

QScrollArea* TForm1::NotesArea(QLabel* notes, QWidget* parent) {
    auto* area = new QScrollArea(parent);
    area->setObjectName(notes->objectName() + QStringLiteral("Area"));
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(notes);
    // The page's font: a label given a style sheet before it has a parent
    // would otherwise take the application's.
    notes->setFont(parent->font());
    // The page shows through, as it does behind a label.
    area->setStyleSheet(
        QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    area->hide();
    return area;
}

void TForm1::showEvent(QShowEvent* event) {
    // The designed position is that of the frame, title bar included. Until a
    // window manager has framed the window its frame counts as nothing, and a
    // widget's move puts the client area there, the title bar above the
    // screen. The native window is brought to the final size first: showing
    // it with another size would set its position again, without the frame.
    if (!event->spontaneous() && !placed_ && !isMaximized()) {
        QWindow* window = windowHandle();
        window->resize(size());
        window->setFramePosition(kWindowPosition);
        placed_ = true;
    }
    QMainWindow::showEvent(event);
}

const unitscheme& TForm1::SelectedScheme() const {
    const unitscheme* scheme = LookupUnitScheme(ui_->cbUnits->currentText().toStdString());
    return scheme != nullptr ? *scheme : MetricScheme();
}

QString TForm1::NotesText() const {
    return lbNotes_->text();
}

// The chart and the notes follow the last completed run and the selected units.
void TForm1::ShowRunExtras() {
    chart_->ShowRun(lastRun_.get(), SelectedScheme());
    models_->ShowRun(lastRun_.get(), SelectedScheme());
    QStringList brief;
    QStringList full;
    if (lastRun_ != nullptr) {
        for (const std::string& note : AdvisoryNotes(*lastRun_, SelectedScheme(), NoteStyle::Brief))
            brief << QString::fromStdString(note);
        for (const std::string& note : AdvisoryNotes(*lastRun_, SelectedScheme()))
            full << QString::fromStdString(note);
    }
    lbNotes_->setText(brief.join(u'\n'));
    lbNotes_->setToolTip(full.join(u'\n'));
    notesArea_->setAccessibleDescription(full.join(u'\n'));
    chartNotesArea_->setAccessibleDescription(full.join(u'\n'));
    notesArea_->setVisible(!brief.isEmpty());
    chartNotes_->setText(full.join(u'\n'));
    chartNotesArea_->setVisible(!full.isEmpty());
}

// Captions are sized to their text, as the colour behind them must end with
// it; right-aligned ones keep their right edge next to their field.
void TForm1::FitCaptions() {
    for (QLabel* caption : findChildren<QLabel*>()) {
        if (!caption->property("autoSize").toBool())
            continue;
        const QRect designed = caption->geometry();
        caption->ensurePolished();
        caption->adjustSize();
        if (caption->alignment() & Qt::AlignRight) {
            caption->move(designed.right() + 1 - caption->width(),
                          designed.top() + (designed.height() - caption->height()) / 2);
        } else {
            caption->move(designed.topLeft());
        }
    }
}

void TForm1::ConnectHandlers() {
    connect(ui_->Button1, &QPushButton::clicked, this, &TForm1::Button1Click);
    connect(ui_->cbUnits, &QComboBox::currentTextChanged, this, &TForm1::cbUnitsChange);
    connect(ui_->btReport, &QPushButton::clicked, this, &TForm1::btReportClick);
    connect(ui_->btHelp, &QPushButton::clicked, this, &TForm1::btHelpClick);
    connect(ui_->Exit1, &QAction::triggered, this, &TForm1::Exit1Click);
    connect(ui_->Help1, &QAction::triggered, this, &TForm1::HelpClick);
    connect(ui_->Website1, &QAction::triggered, this, &TForm1::WebsiteClick);
}

void TForm1::FormCreate() {
    struct Controls {
        TSmartEdit* field;
        QLabel* label;
    };
    const auto controlsOf = [this](FieldRef ref) -> Controls {
        if (!ref.isEntry) {
            switch (static_cast<Result>(ref.index)) {
            case Result::ActualFlow:
                return {ui_->tbActualFlow, ui_->lbActualFlow};
            case Result::ActualPDropCold:
                return {ui_->tbActualPDropCold, ui_->lbActualPDropCold};
            case Result::ActualPDropHot:
                return {ui_->tbActualPDropHot, ui_->lbActualPDropHot};
            case Result::Angle:
                return {ui_->tbAngle, ui_->lbAngle};
            }
        }
        switch (static_cast<Entry>(ref.index)) {
        case Entry::ColdPressure:
            return {ui_->tbColdPressureSpec, ui_->lbColdPressure};
        case Entry::ColdTemp:
            return {ui_->tbColdTempSpec, ui_->lbColdTemp};
        case Entry::ColdDrop:
            return {ui_->tbColdPDrop, ui_->lbColdPDrop};
        case Entry::HotPressure:
            return {ui_->tbHotPressureSpec, ui_->lbHotPressure};
        case Entry::HotTemp:
            return {ui_->tbHotTempSpec, ui_->lbHotTemp};
        case Entry::HotDrop:
            return {ui_->tbHotPDrop, ui_->lbHotPDrop};
        case Entry::OutFlow:
            return {ui_->tbOutFlowSpec, ui_->lbOutFlow};
        case Entry::OutTempMin:
            return {ui_->tbOutTempMin, ui_->lbOutTempMin};
        case Entry::OutTempSpec:
            return {ui_->tbOutTempSpec, ui_->lbOutTemp};
        case Entry::OutTempMax:
            return {ui_->tbOutTempMax, ui_->lbOutTempMax};
        }
        throw std::logic_error("no control for a field of the sizing page");
    };

    for (const FieldRef& ref : kFieldRegistrationOrder)
        fields_.SetItem(ref.Key(), controlsOf(ref).field);
    for (const FieldRef& ref : kFieldRegistrationOrder)
        fields_.GetItem(ref.Key())->SetValueType(ref.Dimension());
    for (const FieldRef& ref : kFieldRegistrationOrder)
        fields_.GetItem(ref.Key())->SetLabel(controlsOf(ref).label);

    ApplyUnitScheme("Metric", fields_);

    for (Entry entry : kEntryRangeOrder) {
        TSmartEdit* field = Field(entry);
        field->SetMinVal(Spec(entry).min);
        field->SetMaxVal(Spec(entry).max);
        field->ShowValueRange();
    }
    for (Result result : kResultRangeOrder) {
        TSmartEdit* field = fields_.GetItem(Spec(result).key);
        field->SetMinVal(Spec(result).min);
        field->SetMaxVal(Spec(result).max);
    }

    environment_ = ReadStartupEnvironment();
    if (!environment_.reportsEnabled)
        messages_.ShowMessage(QStringLiteral("No TEMP path defined.\nReports will be disabled"));
    shell_.SetFolders(environment_.programFolder, environment_.tempFolder);
}

std::string TForm1::ReportFileName() const {
    return (std::filesystem::path(environment_.tempFolder.toStdString()) / "report.htm")
        .lexically_normal()
        .string();
}

QString TForm1::ReportPath() const {
    return QFile::decodeName(QByteArray::fromStdString(ReportFileName()));
}

TSmartEdit* TForm1::Field(Entry entry) const {
    return fields_.GetItem(Spec(entry).key);
}

void TForm1::Button1Click() {
    Guarded([this] {
        FieldEntries entries(*this);
        std::vector<std::string> listing;
        CaseOutcome outcome = SizeCase(entries, &listing);
        if (outcome.kind == CaseOutcome::Kind::Fault) {
            // The page, the report button and the previous run stay exactly as they were.
            ShowError(QString::fromStdString(outcome.message));
            return;
        }
        if (outcome.kind == CaseOutcome::Kind::Refused) {
            messages_.ShowMessage(QString::fromStdString(outcome.message));
        } else {
            std::unique_ptr<SizingRun>& run = outcome.run;
            for (const std::string& line : listing)
                ui_->memoResults->appendPlainText(QString::fromStdString(line));
            ui_->tbRecommendedValve->setText(QString::fromStdString(run->recommendedText));
            TSmartEdit* const results[] = {ui_->tbActualFlow, ui_->tbActualPDropCold, ui_->tbActualPDropHot,
                                           ui_->tbAngle};
            if (run->recommended != nullptr) {
                ui_->tbActualFlow->ShowRawVal(run->actualFlow);
                ui_->tbActualPDropCold->ShowRawVal(run->actualPDropCold);
                ui_->tbActualPDropHot->ShowRawVal(run->actualPDropHot);
                ui_->tbAngle->ShowRawVal(run->angle);
            } else {
                for (TSmartEdit* result : results)
                    result->setText(QStringLiteral("???"));
            }
            ui_->btReport->setEnabled(run->recommended != nullptr && environment_.reportsEnabled);
            lastRun_ = std::move(run);
            ShowRunExtras();
            AnnounceResults();
        }

        ui_->tbDate->setText(TodayShortDate());
    });
}

void TForm1::cbUnitsChange(const QString& text) {
    Guarded([this, &text] {
        ApplyUnitScheme(text.toStdString(), fields_);
        ShowRunExtras();
    });
}

std::array<QLineEdit*, kCompanyCount> TForm1::CompanyBoxes() const {
    return {ui_->tbApplication, ui_->tbEngineer, ui_->tbCompanyName, ui_->tbAddress1, ui_->tbAddress2,
            ui_->tbContact,     ui_->tbPhone,    ui_->tbEmail,       ui_->tbDate};
}

ReportSource TForm1::WindowReportSource() const {
    ReportSource source;
    const std::array<QLineEdit*, kCompanyCount> company = CompanyBoxes();
    for (std::size_t i = 0; i < kCompanyCount; ++i)
        source.company[i] = company[i]->text().toStdString();
    const auto fieldText = [this](Entry entry) { return Field(entry)->GetValUnits().toStdString(); };
    source.hot = {fieldText(Entry::HotTemp), fieldText(Entry::HotPressure), fieldText(Entry::HotDrop)};
    source.cold = {fieldText(Entry::ColdTemp), fieldText(Entry::ColdPressure), fieldText(Entry::ColdDrop)};
    source.schemeName = ui_->cbUnits->currentText().toStdString();
    source.recommended = ui_->tbRecommendedValve->text().toStdString();
    return source;
}

void TForm1::btReportClick() {
    Guarded([this] {
        if (lastRun_ == nullptr)
            return;
        const ReportModel model = BuildReportModel(*lastRun_, WindowReportSource());

        const QString reportPath = ReportPath();
        GenerateReport(TemplatePath(), ReportFileName(), model);

        shell_.RunScript(QStringLiteral("copyimages"));
        QTimer::singleShot(kReportOpenDelayMs, this,
                           [this, reportPath] { Open(Unopened::Report, reportPath); });
    });
}

// "Save as PDF…" in the File menu before Exit, and as a button in the free
// place right of "Update Results", above "Help": nothing designed moves.
void TForm1::AddSavePdf() {
    fileDialogs_ = &RealFileDialogs();
    SavePdf1_ = new QAction(tr("Save as PDF…"), this);
    SavePdf1_->setObjectName(QStringLiteral("SavePdf1"));
    ui_->File1->insertAction(ui_->Exit1, SavePdf1_);
    ui_->File1->insertSeparator(ui_->Exit1);
    btSavePdf_ = new QPushButton(tr("Save as PDF…"), ui_->tsPlant);
    btSavePdf_->setObjectName(QStringLiteral("btSavePdf"));
    btSavePdf_->setGeometry(552, 400, 75, 25);
    btSavePdf_->setToolTip(tr("Save the data sheet of the last sizing as a PDF file"));
    QWidget::setTabOrder(ui_->btReport, btSavePdf_);
    QWidget::setTabOrder(btSavePdf_, ui_->btHelp);
    // Both follow "Generate Report", whoever enables or disables it.
    ui_->btReport->installEventFilter(this);
    SavePdf1_->setEnabled(ui_->btReport->isEnabled());
    btSavePdf_->setEnabled(ui_->btReport->isEnabled());
    connect(SavePdf1_, &QAction::triggered, this, &TForm1::SavePdfClick);
    connect(btSavePdf_, &QPushButton::clicked, this, &TForm1::SavePdfClick);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (watched == ui_->btReport && event->type() == QEvent::EnabledChange) {
        SavePdf1_->setEnabled(ui_->btReport->isEnabled());
        btSavePdf_->setEnabled(ui_->btReport->isEnabled());
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::SavePdfClick() {
    Guarded([this] {
        if (lastRun_ == nullptr || !ui_->btReport->isEnabled())
            return;
        const ReportSource source = WindowReportSource();
        const std::string& application = source.company[static_cast<std::size_t>(Company::Application)];
        const QString name = ProposedFileName(QString::fromStdString(application), QStringLiteral("report")) +
                             QStringLiteral(".pdf");
        const QString path =
            fileDialogs_->SaveFileName(this, tr("Save as PDF"), QDir(DocumentsFolder()).filePath(name),
                                       tr("PDF documents (*.pdf)"), QStringLiteral("pdf"));
        if (path.isEmpty())
            return;
        ReportModel model = BuildReportModel(*lastRun_, source);
        model.tag = sizingTag_.toStdString();
        WritePdfFile(QFile::encodeName(path).toStdString(),
                     LinkedPdfModule().dataSheet(model, DefaultSheetPageSize()));
    });
}

void TForm1::Exit1Click() {
    Guarded([this] {
        if (!schedule_->MayDiscard())
            return;
        // Quitting closes the window: the question is not asked twice.
        leaving_ = true;
        shell_.RunScript(QStringLiteral("delimages"));
        QCoreApplication::quit();
    });
}

void TForm1::HelpClick() {
    Guarded([this] {
        Open(Unopened::HelpPage, environment_.programFolder + QStringLiteral("helpfiles/helpscreen.htm"));
    });
}

void TForm1::WebsiteClick() {
    Guarded([this] { Open(Unopened::WebSite, QString::fromUtf8(kWebSiteAddress)); });
}

// Without a program to open it, the user is told where to find it instead.
void TForm1::Open(Unopened what, const QString& target) {
    const bool opened = what == Unopened::WebSite ? shell_.OpenAddress(target) : shell_.OpenDocument(target);
    if (!opened)
        messages_.ShowMessage(UnopenedText(what, target));
}

void TForm1::btHelpClick() {
    HelpClick();
}

void TForm1::ShowException(const std::exception& error) {
    ShowError(QString::fromUtf8(error.what()));
}

void TForm1::ShowError(const QString& message) {
    messages_.ShowError(ErrorBoxText(message));
}

// The schedule on a page of its own after the chart; its file commands head
// the File menu.
void TForm1::AddSchedulePage() {
    schedule_ = new SchedulePage(*this);
    const int tab =
        ui_->pcTabs->addTab(schedule_, QIcon(QStringLiteral(":/images/tab_schedule.png")), QString());
    ui_->pcTabs->setTabToolTip(tab, tr("Valve schedule"));
    ui_->pcTabs->setCurrentWidget(ui_->tsPlant);
    ui_->File1->insertActions(SavePdf1_, schedule_->FileActions());
    ui_->File1->insertSeparator(SavePdf1_);

    // A schedule needs more room than the sizing pages were designed in.
    room_ = new WindowRoom(*this, QSize(kClientWidth, kClientHeight), *ui_->pcTabs,
                           {ui_->Shape2, ui_->Shape3, ui_->RichEdit1, ui_->RichEdit2});
    connect(ui_->pcTabs, &QTabWidget::currentChanged, this, &TForm1::FitToPage);
    connect(schedule_->UndoStack(), &QUndoStack::cleanChanged, this, &TForm1::UpdateTitle);
    connect(schedule_->Document(), &ScheduleDocument::PathChanged, this, &TForm1::UpdateTitle);
}

QString TForm1::DesignedTitle() {
    return QStringLiteral("Brenlow Tervex™ Valve Sizing Utility v") + QString::fromLatin1(tervex::kVersion);
}

void TForm1::FitToPage() {
    if (ui_->pcTabs->currentWidget() == schedule_)
        room_->Grow(); // the page fits its columns as it is resized
    else
        room_->Shrink();
    UpdateTitle();
}

// The schedule's file names the window while it is shown, marked when changed.
void TForm1::UpdateTitle() {
    if (room_->IsGrown()) {
        setWindowTitle(schedule_->DisplayName() + QStringLiteral("[*] — ") + DesignedTitle());
        setWindowModified(schedule_->IsModified());
    } else {
        // The valve from the schedule that the sizing page holds.
        setWindowTitle(sizingTag_.isEmpty() ? DesignedTitle()
                                            : DesignedTitle() + QStringLiteral(" — ") + sizingTag_);
    }
}

bool TForm1::OpenSchedule(const QString& path) {
    return schedule_->OpenFile(path);
}

namespace {

// The one schedule file a drag carries; empty when it carries anything else.
QString DroppedSchedule(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().front().isLocalFile())
        return {};
    const QString path = data->urls().front().toLocalFile();
    return QFileInfo(path).suffix().compare(QStringLiteral("csv"), Qt::CaseInsensitive) == 0 ? path
                                                                                             : QString();
}

} // namespace

void TForm1::dragEnterEvent(QDragEnterEvent* event) {
    if (!DroppedSchedule(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void TForm1::dropEvent(QDropEvent* event) {
    const QString path = DroppedSchedule(event->mimeData());
    if (path.isEmpty())
        return;
    event->acceptProposedAction();
    Guarded([this, &path] {
        if (schedule_->MayDiscard())
            schedule_->OpenFile(path);
    });
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (leaving_ || schedule_->MayDiscard())
        QMainWindow::closeEvent(event);
    else
        event->ignore();
}

void TForm1::ShowSchedule() {
    ui_->pcTabs->setCurrentWidget(schedule_);
}

ScheduleRow TForm1::CurrentCase() const {
    const unitscheme& scheme = SelectedScheme();
    ScheduleRow row;
    row.units = SchemeCaption(scheme);
    const std::string& regional = numbertext::DecimalSeparator();
    for (const EntrySpec& spec : kEntries) {
        // What "Update Results" would take: the typed text where the field
        // accepts it, else the value the field keeps.
        const TSmartEdit* field = Field(spec.entry);
        std::string text = field->text().trimmed().toStdString();
        if (DesignCase(scheme).Apply(spec.entry, text))
            text = field->Value().GetValText();
        row.entries[Index(spec.entry)] = WithDecimal(text, regional, ".");
    }
    return row;
}

void TForm1::ShowCase(const ScheduleRow& row) {
    Guarded([this, &row] {
        // A row whose units name no scheme is shown in the default one.
        const unitscheme* scheme = RowScheme(row.units, ScheduleDocument::DefaultScheme());
        if (scheme == nullptr)
            scheme = &ScheduleDocument::DefaultScheme();
        ui_->cbUnits->setCurrentText(QString::fromLatin1(SchemeCaption(*scheme)));
        const DesignCase defaults(*scheme);
        const std::string& regional = numbertext::DecimalSeparator();
        for (const EntrySpec& spec : kEntries) {
            const std::string& cell = row.entries[Index(spec.entry)];
            if (IsBlankCell(cell)) {
                Field(spec.entry)->SetRawVal(defaults.Value(spec.entry).GetRawVal());
            } else {
                Field(spec.entry)
                    ->setText(QString::fromStdString(
                        WithDecimal(TrimmedCell(cell), std::string_view(&row.decimal, 1), regional)));
            }
        }
        // The valve's own report texts, where it has them, and its tag: its
        // report and data sheet are those the schedule writes.
        const std::array<QLineEdit*, kCompanyCount> company = CompanyBoxes();
        for (std::size_t i = 0; i < kCompanyCount; ++i) {
            if (!IsBlankCell(row.company[i]))
                company[i]->setText(QString::fromStdString(row.company[i]));
        }
        sizingTag_ = QString::fromStdString(row.tag);
        ui_->pcTabs->setCurrentWidget(ui_->tsPlant);
        UpdateTitle();
    });
    Button1Click();
}

CompanyTexts TForm1::CompanyPage() const {
    CompanyTexts company = WindowReportSource().company;
    std::string& date = company[static_cast<std::size_t>(Company::Date)];
    if (QString::fromStdString(date).trimmed().isEmpty())
        date = TodayShortDate().toStdString();
    return company;
}

std::string TForm1::TemplatePath() const {
    return ReportTemplatePath().toStdString();
}
