#pragma once

#include <QPersistentModelIndex>
#include <QWidget>

#include <vector>

class FrozenColumnsView;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QSortFilterProxyModel;
class QTableView;
class QUndoStack;
class ScheduleDocument;
class ScheduleHost;
class ScheduleTableModel;

// The schedule page: a table of valves, each sized the moment it changes,
// with the file commands, the row commands, undo and the data sheets of all.
class SchedulePage : public QWidget {
    Q_OBJECT

public:
    explicit SchedulePage(ScheduleHost& host, QWidget* parent = nullptr);

    // New, Open…, Save and Save As…, for the File menu.
    QList<QAction*> FileActions() const;

    // Shows the file's valves in place of the table's; a message says why
    // when the file cannot be read.
    bool OpenFile(const QString& path);
    // Before changes would be lost: asks whether to save them. False when
    // they must stay (cancelled, or the save failed).
    bool MayDiscard();
    bool IsModified() const;
    const QString& FilePath() const;
    // The file's name, or that of a schedule not yet saved.
    QString DisplayName() const;

    ScheduleDocument* Document() const { return document_; }
    ScheduleTableModel* Model() const { return model_; }
    QSortFilterProxyModel* Proxy() const { return proxy_; }
    FrozenColumnsView* View() const { return view_; }
    QUndoStack* UndoStack() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Columns narrowed where the page is too narrow to show a whole row.
    void FitColumns();
    void BuildActions();
    void BuildLayout();

    void NewClick();
    void OpenClick();
    bool SaveClick();
    bool SaveAsClick();
    void AddCaseClick();
    void OpenInSizingClick();
    void UpdateRowClick();
    void DuplicateClick();
    void ClearClick();
    void CopyClick();
    void CutClick();
    void PasteClick();
    void PasteNewClick();
    void Paste(bool asNew);
    void DeleteClick();
    void DataSheetsClick();

    bool SaveTo(const QString& path);
    std::vector<int> SelectedRows() const;
    int CurrentRow() const;
    void SelectRows(int first, int count);
    QString NextTag() const;
    void UpdateStatus();
    void UpdateActions();
    void ShowError(const QString& message);
    template <typename Handler> void Guarded(Handler&& handler);

    ScheduleHost& host_;
    ScheduleDocument* document_;
    ScheduleTableModel* model_;
    QSortFilterProxyModel* proxy_;
    FrozenColumnsView* view_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QComboBox* shown_ = nullptr;
    QLabel* status_ = nullptr;
    QString sheetsFolder_;
    QPersistentModelIndex sizingRow_; // the valve last opened in the sizing page
    int companyWidth_ = 100;          // of the company columns no one has sized

    QAction* New1_ = nullptr;
    QAction* Open1_ = nullptr;
    QAction* Save1_ = nullptr;
    QAction* SaveAs1_ = nullptr;
    QAction* AddCase_ = nullptr;
    QAction* OpenInSizing_ = nullptr;
    QAction* UpdateRow_ = nullptr;
    QAction* Duplicate_ = nullptr;
    QAction* Clear_ = nullptr;
    QAction* Copy_ = nullptr;
    QAction* Cut_ = nullptr;
    QAction* Paste_ = nullptr;
    QAction* PasteNew_ = nullptr;
    QAction* Delete_ = nullptr;
    QAction* Undo_ = nullptr;
    QAction* Redo_ = nullptr;
    QAction* DataSheets_ = nullptr;
};
