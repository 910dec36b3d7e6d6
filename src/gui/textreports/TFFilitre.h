#pragma once

#include "textreports/QueryReport.h"

#include <QDialog>
#include <QList>
#include <memory>

class QButtonGroup;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace mirava {

class QueryValueBox;
class TFSDM;

// "Sorgu": the conditions, order, grouping and output kind of a query report, and on its second
// page the definition itself.
class TFFilitre : public QDialog {
    Q_OBJECT
public:
    static constexpr int kConditionRows = 7;

    // Throws MiravaError when the definition cannot be read.
    TFFilitre(TFSDM& dm, const QString& reportName, QWidget* parent = nullptr);

    // Everything before the screen (version, right, password) and the screen itself, modally.
    static void openFromMenu(TFSDM& dm, const QString& reportName, const QString& version, QWidget* parent);

    // The definition's file name.
    const QString& RaporAdi() const { return m_reportName; }
    // The condition the last run was made under.
    const QString& EkSQL() const { return m_ekSql; }

    struct ConditionEditors {
        QComboBox* field;
        QueryValueBox* first;
        QueryValueBox* last;
        QComboBox* conjunction; // null on the first row
        QLabel* note;
    };
    const QList<ConditionEditors>& conditionRows() const { return m_rows; }
    QLineEdit* extraConditions() const { return m_extra; }
    QComboBox* orderField() const { return m_order; }
    QComboBox* groupField() const { return m_group; }
    QButtonGroup* outputKinds() const { return m_kinds; }
    QTabWidget* pages() const { return m_pages; }
    QPlainTextEdit* definitionText() const { return m_definitionText; }

    QueryReportChoice choice() const;
    // "&Raporla".
    void runReport();
    // "Kayde&t" of the second page.
    void saveDefinition();

private:
    void buildQueryPage(QWidget* page);
    void buildDefinitionPage(QWidget* page);
    void fillFields();
    void showDefinition();
    void holdBranch();
    void noteFor(int row);
    std::optional<QString> step(int row, const QString& text, bool next);
    bool passDefinitionGuard();
    void design();

    TFSDM& m_dm;
    QString m_reportName;
    std::unique_ptr<QueryReport> m_report;
    QString m_ekSql;
    QList<ConditionEditors> m_rows;
    QLineEdit* m_extra = nullptr;
    QComboBox* m_order = nullptr;
    QComboBox* m_group = nullptr;
    QSpinBox* m_linesPerPage = nullptr;
    QButtonGroup* m_kinds = nullptr;
    QPushButton* m_design = nullptr;
    QTabWidget* m_pages = nullptr;
    QPlainTextEdit* m_definitionText = nullptr;
    bool m_definitionOpen = false;
};

} // namespace mirava
