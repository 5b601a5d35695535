#pragma once

#include <QWidget>

class QLabel;
class QTableWidget;
class unitscheme;
struct SizingRun;

// All six models against the last sized case, for the question "why this
// valve?": per model the Kv each port offers in the normal case with its
// margin (what it offers and needs in the cell's tooltip), the flow it
// passes, and the margins of the minimum and maximum cases. The recommended
// row is marked; a port that falls short is marked, with the reason in its
// tooltip.
class ModelComparisonView : public QWidget {
    Q_OBJECT

public:
    enum Column : int {
        Model,
        Kvs,
        NormalHotMargin,
        NormalColdMargin,
        NormalFlow,
        MinimumHotMargin,
        MinimumColdMargin,
        MaximumHotMargin,
        MaximumColdMargin,
        ColumnCount,
    };

    explicit ModelComparisonView(QWidget* parent = nullptr);

    // Empty without a run; figures in the units of `scheme`, Cv beside Kv under U.S. units.
    void ShowRun(const SizingRun* run, const unitscheme& scheme);
    QTableWidget* Table() const { return table_; }

private:
    QLabel* needs_;
    QTableWidget* table_;
};
