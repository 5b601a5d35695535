#pragma once

#include "Entries.h"
#include "ScheduleHost.h"
#include "StartupEnvironment.h"
#include "TStringMap.h"

#include <QKeySequence>
#include <QMainWindow>

#include <array>
#include <memory>
#include <string>

class DesktopShell;
class FileDialogs;
class MessageBoxes;
enum class Unopened;
class QAction;
class QLabel;
class QLineEdit;
class QScrollArea;
class QPushButton;
class SchedulePage;
class TSmartEdit;
class ModelComparisonView;
class ValveChartWidget;
class WindowRoom;
class unitscheme;
struct ReportSource;
struct SizingRun;

namespace Ui {
class TForm1;
}

// The report's pictures are copied by a script; the browser gets the report
// this long after it, so they are there when it asks for them.
inline constexpr int kReportOpenDelayMs = 200;

inline constexpr const char* kWebSiteAddress = "www.brenlow.com";

// The program's one window: the sizing page, the hidden results page, the
// company page, the chart and the schedule. It owns the program-wide state
// that start-up works out.
class TForm1 : public QMainWindow, private ScheduleHost {
    Q_OBJECT

public:
    // Shows a message box before the window is shown when reports are not
    // possible.
    TForm1(DesktopShell& shell, MessageBoxes& messages, QWidget* parent = nullptr);
    ~TForm1() override;

    // The keys of "Update Results" and "Generate Report", as the help page lists them.
    static const QKeySequence kUpdateResultsKey;
    static const QKeySequence kGenerateReportKey;

    const TStringMap<TSmartEdit>& Fields() const { return fields_; }
    const QString& ProgramFolder() const { return environment_.programFolder; }
    // As the file system names it.
    const QByteArray& TempFolder() const { return environment_.tempFolder; }
    bool ReportsEnabled() const { return environment_.reportsEnabled; }
    QString ReportPath() const;
    // The last sizing run that completed; null before the first.
    const SizingRun* LastRun() const { return lastRun_.get(); }
    const ValveChartWidget* Chart() const { return chart_; }
    ModelComparisonView* Models() const { return models_; }
    // The operating notes shown under the results.
    QString NotesText() const;
    // Where "Save as PDF…" and the schedule ask for files; the real dialogs unless set.
    void SetFileDialogs(FileDialogs& dialogs) { fileDialogs_ = &dialogs; }
    SchedulePage* Schedule() const { return schedule_; }
    // Shows the schedule's page with its valves; a message says why when it cannot be read.
    bool OpenSchedule(const QString& path);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildWindow();
    void FitCaptions();
    void ConnectHandlers();
    void FormCreate();
    // In TForm1Access.cpp.
    void BuildAccess();
    void FixContrast();
    void AnnounceResults();

    void Button1Click();
    void cbUnitsChange(const QString& text);
    void btReportClick();
    void Exit1Click();
    void HelpClick();
    void WebsiteClick();
    void btHelpClick();
    void Open(Unopened what, const QString& target);
    // ReportPath() as the file system names it.
    std::string ReportFileName() const;
    void SavePdfClick();

    class FieldEntries;
    TSmartEdit* Field(Entry entry) const;
    const unitscheme& SelectedScheme() const;
    void ShowRunExtras();
    // Notes in a place of their own that scrolls when they do not fit it.
    static QScrollArea* NotesArea(QLabel* notes, QWidget* parent);
    void AddSavePdf();
    // The company page's boxes, in the order of the company texts.
    std::array<QLineEdit*, kCompanyCount> CompanyBoxes() const;
    // The report's texts as the window's boxes and fields read now.
    ReportSource WindowReportSource() const;
    void AddSchedulePage();
    static QString DesignedTitle();
    // The window's size and title follow the page shown.
    void FitToPage();
    void UpdateTitle();

    ScheduleRow CurrentCase() const override;
    void ShowCase(const ScheduleRow& row) override;
    CompanyTexts CompanyPage() const override;
    std::string TemplatePath() const override;
    MessageBoxes& Messages() override { return messages_; }
    FileDialogs& Dialogs() override { return *fileDialogs_; }
    void ShowSchedule() override;

    // The standard error box, for an error that ended a handler.
    void ShowException(const std::exception& error);
    void ShowError(const QString& message);
    template <typename Handler> void Guarded(Handler&& handler);

    std::unique_ptr<Ui::TForm1> ui_;
    DesktopShell& shell_;
    MessageBoxes& messages_;
    TStringMap<TSmartEdit> fields_;
    StartupEnvironment environment_;
    std::unique_ptr<SizingRun> lastRun_;
    ValveChartWidget* chart_ = nullptr;
    ModelComparisonView* models_ = nullptr;
    QLabel* lbNotes_ = nullptr;
    QScrollArea* notesArea_ = nullptr;
    QLabel* chartNotes_ = nullptr;
    QScrollArea* chartNotesArea_ = nullptr;
    bool placed_ = false;
    FileDialogs* fileDialogs_ = nullptr;
    QAction* SavePdf1_ = nullptr;
    QPushButton* btSavePdf_ = nullptr;
    SchedulePage* schedule_ = nullptr;
    WindowRoom* room_ = nullptr;
    QString sizingTag_;    // of the schedule's valve last put on the sizing page
    bool leaving_ = false; // File ▸ Exit has had its answer
};
