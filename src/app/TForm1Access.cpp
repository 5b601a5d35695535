// The window for the keyboard and for screen readers: names and descriptions
// of the controls, captions as buddies of their fields, the keys of the menus
// and commands, the focus ring, and text edged where it stands out too little.
#include "TForm1.h"

#include "ui_mainform.h"

#include "ColourContrast.h"
#include "CompanyFields.h"
#include "Entries.h"
#include "FocusRing.h"
#include "ModelComparisonView.h"
#include "SchedulePage.h"
#include "TSmartEdit.h"
#include "TextOutline.h"
#include "ValveChartWidget.h"

#include <QApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollArea>
#include <QShortcut>
#include <QTabBar>
#include <QTableWidget>

namespace {

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

const QKeySequence TForm1::kUpdateResultsKey(Qt::Key_F5);
const QKeySequence TForm1::kGenerateReportKey(Qt::CTRL | Qt::Key_R);

void TForm1::BuildAccess() {
    // The numeric fields take their names from the entry table, where their
    // ranges and units live too; the field describes its own unit and range.
    struct Numeric {
        FieldRef ref;
        TSmartEdit* field;
        QLabel* caption;
    };
    const Numeric numeric[] = {
        {Entry::ColdPressure, ui_->tbColdPressureSpec, ui_->stColdPressure},
        {Entry::ColdTemp, ui_->tbColdTempSpec, ui_->stColdTemp},
        {Entry::ColdDrop, ui_->tbColdPDrop, ui_->stColdPDrop},
        {Entry::HotPressure, ui_->tbHotPressureSpec, ui_->stHotPressure},
        {Entry::HotTemp, ui_->tbHotTempSpec, ui_->stHotTemp},
        {Entry::HotDrop, ui_->tbHotPDrop, ui_->stHotPDrop},
        {Entry::OutFlow, ui_->tbOutFlowSpec, ui_->stOutFlow},
        {Entry::OutTempMax, ui_->tbOutTempMax, ui_->stOutTempMax},
        {Entry::OutTempSpec, ui_->tbOutTempSpec, ui_->stOutTemp},
        {Entry::OutTempMin, ui_->tbOutTempMin, ui_->stOutTempMin},
        {Result::ActualFlow, ui_->tbActualFlow, ui_->stActualFlow},
        {Result::ActualPDropCold, ui_->tbActualPDropCold, ui_->stActualPDropCold},
        {Result::ActualPDropHot, ui_->tbActualPDropHot, ui_->stActualPDropHot},
        {Result::Angle, ui_->tbAngle, ui_->stAngle},
    };
    for (const Numeric& n : numeric) {
        n.field->setAccessibleName(
            Q(n.ref.isEntry ? kEntries[n.ref.index].label : kResults[n.ref.index].label));
        n.caption->setBuddy(n.field);
    }
    ui_->stSelectUnits->setBuddy(ui_->cbUnits);
    ui_->cbUnits->setAccessibleName(tr("Units"));
    ui_->cbUnits->setAccessibleDescription(tr("Metric or U.S."));
    ui_->tbRecommendedValve->setAccessibleName(tr("Recommended valve"));
    ui_->tbRecommendedValve->setAccessibleDescription(tr("The model Update Results recommends"));

    QLineEdit* const company[] = {ui_->tbApplication, ui_->tbEngineer, ui_->tbCompanyName,
                                  ui_->tbAddress1,    ui_->tbAddress2, ui_->tbContact,
                                  ui_->tbPhone,       ui_->tbEmail,    ui_->tbDate};
    QLabel* const captions[] = {ui_->stApplication, ui_->stEngineer, ui_->stCompanyName,
                                ui_->stAddress1,    ui_->stAddress2, ui_->stContact,
                                ui_->stPhone,       ui_->stEmail,    ui_->stDate};
    static_assert(std::size(company) == kCompanyCount && std::size(captions) == kCompanyCount);
    for (std::size_t i = 0; i < kCompanyCount; ++i) {
        company[i]->setAccessibleName(Q(kCompanyFields[i].caption));
        company[i]->setAccessibleDescription(tr("Goes into the report"));
        captions[i]->setBuddy(company[i]);
    }
    ui_->tbDate->setAccessibleDescription(
        tr("Goes into the report; Update Results writes today's date here"));

    // The commands keep their designed captions; their keys are in the
    // tooltips, the help page and what a screen reader says of them.
    ui_->Button1->setShortcut(kUpdateResultsKey);
    ui_->Button1->setToolTip(tr("Size the valve for these entries (%1)")
                                 .arg(kUpdateResultsKey.toString(QKeySequence::NativeText)));
    ui_->btReport->setShortcut(kGenerateReportKey);
    ui_->btReport->setToolTip(tr("Write the report of the last sizing and open it (%1)")
                                  .arg(kGenerateReportKey.toString(QKeySequence::NativeText)));
    ui_->btHelp->setToolTip(tr("Open the help page"));
    for (QPushButton* button : {ui_->Button1, ui_->btReport, ui_->btHelp, btSavePdf_})
        button->setAccessibleDescription(button->toolTip());

    // The disclaimer under the pages is read after whichever page shows,
    // before the tabs again: last in the window's order.
    QWidget* last = ui_->RichEdit2;
    for (QWidget* w = nextInFocusChain(); w != this; w = w->nextInFocusChain()) {
        if (w->window() == this && w->focusPolicy() != Qt::NoFocus)
            last = w;
    }
    QWidget::setTabOrder(last, ui_->RichEdit2);
    ui_->RichEdit1->setAccessibleName(tr("Ratings warning"));
    ui_->RichEdit2->setAccessibleName(tr("Disclaimer"));
    notesArea_->setAccessibleName(tr("Operating notes"));
    // Under the outlet group, so read after its fields.
    QWidget::setTabOrder(ui_->tbOutTempMin, notesArea_);
    QWidget::setTabOrder(notesArea_, ui_->Button1);
    chart_->setAccessibleName(tr("Valve characteristic chart"));
    chartNotesArea_->setAccessibleName(tr("Operating notes"));
    models_->Table()->setAccessibleName(tr("All models compared"));

    // The tabs are pictures: their names are for screen readers and tooltips.
    QTabBar* tabs = ui_->pcTabs->tabBar();
    const std::pair<QWidget*, QString> pages[] = {
        {ui_->tsPlant, tr("Plant Info")},
        {ui_->tsResults, tr("Results")},
        {ui_->tsOptions, tr("Company Details")},
        {chart_->parentWidget(), tr("Chart")},
        {models_, tr("Models")},
        {schedule_, tr("Schedule")},
    };
    for (const auto& [page, name] : pages) {
        const int tab = ui_->pcTabs->indexOf(page);
        tabs->setAccessibleTabName(tab, name);
        page->setAccessibleName(name);
        if (ui_->pcTabs->tabToolTip(tab).isEmpty())
            ui_->pcTabs->setTabToolTip(tab, name);
    }
    ui_->pcTabs->setAccessibleName(tr("Pages"));

    // Ctrl+Tab turns the pages from every control, the units selector too,
    // which keeps the key to itself; the hidden listing page is never reached.
    const auto turn = [this](int step) {
        QTabWidget* pages = ui_->pcTabs;
        for (int i = 1; i < pages->count(); ++i) {
            const int next =
                ((pages->currentIndex() + step * i) % pages->count() + pages->count()) % pages->count();
            if (pages->isTabEnabled(next) && pages->isTabVisible(next)) {
                pages->setCurrentIndex(next);
                return;
            }
        }
    };
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(1); });
    for (const QKeySequence& keys : {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Tab)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [turn] { turn(-1); });

    // Menus by Alt and their letters, or F10 for the first.
    ui_->Website1->setText(u'&' + ui_->Website1->text());
    SavePdf1_->setText(tr("Save as &PDF…"));
    auto* menuKey = new QShortcut(QKeySequence(Qt::Key_F10), this);
    connect(menuKey, &QShortcut::activated, this,
            [this] { ui_->MainMenu1->setActiveAction(ui_->File1->menuAction()); });

    new FocusRing(this);
    FixContrast();
}

// Where a caption or a button is written with too little contrast to what is
// behind it, its letters get an edge in a darker shade of the hue already
// there; the design's colours stay as they are.
void TForm1::FixContrast() {
    QList<QWidget*> texts;
    for (QLabel* caption : ui_->tsPlant->findChildren<QLabel*>()) {
        if (caption->property("autoSize").toBool())
            texts.append(caption);
    }
    texts.append(ui_->btHelp);
    for (QWidget* text : texts) {
        const QColor fore = TextOutline::TextColour(text);
        const QColor back = TextOutline::BackgroundColour(text);
        if (ContrastRatio(fore, back) < kTextContrast)
            new TextOutline(text, TextOutline::EdgeFor(fore, back));
    }
}

// A screen reader speaks a change of the description of the control that has
// the focus: after "Update Results" that is the button, also when F5 pressed
// it from a field.
void TForm1::AnnounceResults() {
    if (QApplication::focusWidget() != ui_->Button1 && ui_->tsPlant->isVisible())
        ui_->Button1->setFocus(Qt::ShortcutFocusReason);
    QStringList said{tr("Recommended valve: %1").arg(ui_->tbRecommendedValve->text())};
    for (TSmartEdit* field : {ui_->tbActualFlow, ui_->tbActualPDropCold, ui_->tbActualPDropHot, ui_->tbAngle})
        said << tr("%1: %2 %3").arg(field->accessibleName(), field->text(), field->Label()->text());
    ui_->Button1->setAccessibleDescription(said.join(QStringLiteral(". ")));
}
