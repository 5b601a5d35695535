/*
 * Shows, for a sizing run, what each port needs in the minimum, normal and maximum cases, and a
 * table comparing every model that CompareModels returns against those needs. The constructor
 * builds a label, the table and a note, then calls ShowRun with no run so that the page starts
 * with its hint. ShowRun rebuilds everything on each call. It empties the table, writes the needs
 * from the first model's cases, then fills one row per model, marking the recommended row and any
 * port whose need exceeds what it offers.
 */
#include "ModelComparisonView.h"

#include "EValue.h"
#include "ModelComparison.h"
#include "NumberText.h"
#include "UnitScheme.h"
#include "ValveChart.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

const QColor kRecommendedBackground(0xdc, 0xf0, 0xd8);
const QColor kShortText(0xa0, 0x10, 0x10);
// For both arrays, indexes 0, 1 and 2 of a model's cases are the minimum, normal and maximum case,
// in that order.
const char* const kCaseNames[3] = {"minimum", "normal", "maximum"};
const char* const kCaseTitles[3] = {"Minimum", "Normal", "Maximum"};

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

ModelComparisonView::ModelComparisonView(QWidget* parent)
    : QWidget(parent), needs_(new QLabel(this)), table_(new QTableWidget(this)) {
    needs_->setObjectName(QStringLiteral("lbModelNeeds"));
    needs_->setWordWrap(true);
    table_->setObjectName(QStringLiteral("tvModels"));
    // ColumnCount is the last enumerator and so equals the number of columns; the header labels
    // below must stay in the enum's order.
    table_->setColumnCount(ColumnCount);
    // Margins in per cent, as the headings say, so that nine columns fit the page.
    table_->setHorizontalHeaderLabels(
        {tr("Model"), tr("Kvs"), tr("Normal\nhot, %"), tr("Normal\ncold, %"), tr("Normal\nactual flow"),
         tr("Minimum\nhot, %"), tr("Minimum\ncold, %"), tr("Maximum\nhot, %"), tr("Maximum\ncold, %")});
    table_->verticalHeader()->hide();
    // Read-only, and a click selects one whole model row.
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    // Each column takes the width of its widest cell, so a figure is never cut off.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    auto* note =
        new QLabel(tr("Margin: how much more Kv (in per cent) the port offers at the case's angle than "
                      "the case needs; ✗: too little. The normal case decides: the smallest model whose "
                      "ports both cover it "
                      "is recommended."),
                   this);
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(needs_);
    layout->addWidget(table_, 1);
    layout->addWidget(note);
    // There is no run yet, so only the hint is shown and the scheme passed makes no difference.
    ShowRun(nullptr, MetricScheme());
}

void ModelComparisonView::ShowRun(const SizingRun* run, const unitscheme& scheme) {
    // clearContents deletes the old items and a row count of zero drops the rows, so nothing of an
    // earlier run is left when the next one has fewer models.
    table_->clearContents();
    table_->setRowCount(0);
    if (run == nullptr) {
        needs_->setText(tr("Size a case on the Plant Info page to compare the models."));
        return;
    }
    // The schemes are compared by address: only the object that USScheme() returns turns on the Cv
    // figures, and any other scheme shows Kv with two decimals.
    const bool withCv = &scheme == &USScheme();
    const auto kv = [withCv](double value) {
        return Q(withCv ? KvWithCv(value) : numbertext::Format(value, 2));
    };
    // The heading is set on every call, so a later metric run puts it back to plain Kvs.
    table_->horizontalHeaderItem(Kvs)->setText(withCv ? tr("Kvs (Cvs)") : tr("Kvs"));

    const std::vector<ModelComparison> models = CompareModels(*run);
    QStringList needs;
    // The needs come from the first model's cases, so CompareModels must return at least one
    // model. Each line gives the case's angle and the Kv the hot and the cold port need.
    for (std::size_t j = 0; j < 3; ++j) {
        const CaseComparison& c = models.front().cases[j];
        needs << tr("%1 case at %2: hot port needs Kv %3, cold port Kv %4")
                     .arg(QString::fromLatin1(kCaseTitles[j]), Q(FigureText(c.angle, dim::Angle, scheme)),
                          kv(c.hot.needed), kv(c.cold.needed));
    }
    needs_->setText(needs.join(u'\n'));

    table_->setRowCount(static_cast<int>(models.size()));
    for (std::size_t i = 0; i < models.size(); ++i) {
        const ModelComparison& m = models[i];
        const int row = static_cast<int>(i);
        // put makes the item for one cell, right-aligned unless told otherwise. On the recommended
        // row it gives every cell the green background and a bold font. It returns the item so
        // that the caller can add a tooltip or a colour.
        const auto put = [&](int column, const QString& text, Qt::Alignment align = Qt::AlignRight) {
            auto* item = new QTableWidgetItem(text);
            item->setTextAlignment(align | Qt::AlignVCenter);
            if (m.recommended) {
                item->setBackground(kRecommendedBackground);
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            table_->setItem(row, column, item);
            return item;
        };
        // The family's name is the same for all: the model's own code says which.
        QTableWidgetItem* name = put(Model, Q(m.model->name).section(u' ', -1), Qt::AlignLeft);
        // The tooltip gives the full name, then one of three lines: recommended, covers the normal
        // case though a smaller model does too, or the model's own reason for failing.
        name->setToolTip(Q(m.model->name) + u'\n' +
                         (m.recommended ? tr("Recommended: the smallest model that covers the normal case")
                          : m.passes    ? tr("Covers the normal case; a smaller model does too")
                                        : Q(m.reason)));
        if (!m.passes)
            name->setForeground(kShortText);
        put(Kvs, kv(m.model->kvs));
        // margin fills one margin cell. It shows the margin with two decimals, or a dash when the
        // comparison has none, with a tooltip giving what the port offers and needs at the case's
        // angle. A port that falls short turns red, gains a ✗, and its tooltip is replaced by the
        // reason.
        const auto margin = [&](int column, std::size_t j, const char* port, const PortComparison& p) {
            QTableWidgetItem* item = put(column, p.margin ? Q(numbertext::Format(*p.margin, 2)) : tr("–"));
            item->setToolTip(tr("The %1 port offers %2 and needs %3 at %4")
                                 .arg(QString::fromLatin1(port), kv(p.offered), kv(p.needed),
                                      Q(FigureText(m.cases[j].angle, dim::Angle, scheme))));
            // A need equal to the offer counts as covered; only a strictly greater need marks the
            // port short.
            if (!(p.needed > p.offered))
                return;
            item->setForeground(kShortText);
            item->setText(item->text() + QStringLiteral(" ✗"));
            // In the normal case (j == 1) the model's own reason is shown, since that case decides
            // the recommendation. The other cases get PortShortfall's text with the case named, as
            // in " in the minimum case".
            item->setToolTip(j == 1 ? Q(m.reason)
                                    : Q(PortShortfall(port, p)) +
                                          tr(" in the %1 case").arg(QString::fromLatin1(kCaseNames[j])));
        };
        // The columns put the normal case first, while the cases array holds minimum, normal and
        // maximum at 0, 1 and 2.
        const CaseComparison& normal = m.cases[1];
        margin(NormalHotMargin, 1, "hot", normal.hot);
        margin(NormalColdMargin, 1, "cold", normal.cold);
        put(NormalFlow, Q(FigureText(normal.actualFlow, dim::Flow, scheme)));
        margin(MinimumHotMargin, 0, "hot", m.cases[0].hot);
        margin(MinimumColdMargin, 0, "cold", m.cases[0].cold);
        margin(MaximumHotMargin, 2, "hot", m.cases[2].hot);
        margin(MaximumColdMargin, 2, "cold", m.cases[2].cold);
    }
}
