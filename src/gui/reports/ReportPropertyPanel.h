/*
 * Declares the designer's property panel, which is built over a document and the report data, with
 * a stacked widget for its pages and one page builder for objects and one for bands. Rows come
 * from helpers that each take a label, a name and a getter and setter pair for one property type;
 * number, choice and colour also take a maximum, a list of items or whether the colour may be
 * empty. Edits go through changeObjects or changeBand, and two lists of parameterless callbacks
 * are kept, one for each page.
 */
#pragma once

#include "reports/ReportDataset.h"
#include "reports/ReportDesignDocument.h"

#include <QWidget>
#include <functional>
#include <vector>

class QFormLayout;
class QStackedWidget;

namespace mirava {

// The properties of the designer's selection: of the selected objects (a change applies to all of
// them) or, with no object selected, of the current band. Each change is one undoable step.
class ReportPropertyPanel : public QWidget {
    Q_OBJECT
public:
    ReportPropertyPanel(ReportDesignDocument& document, const ReportData& data, QWidget* parent = nullptr);

private:
    // Each pair reads and writes one property: Getter and Setter on an object, BandGetter and
    // BandSetter on a band.
    template <typename T> using Getter = std::function<T(const ReportObject&)>;
    template <typename T> using Setter = std::function<void(ReportObject&, const T&)>;
    template <typename T> using BandGetter = std::function<T(const ReportBand&)>;
    template <typename T> using BandSetter = std::function<void(ReportBand&, const T&)>;

    void refresh();
    void buildObjectPage(QFormLayout* form);
    void buildBandPage(QFormLayout* form, const ReportData& data);
    const ReportObject* currentObject() const;
    const ReportBand* currentBand() const;
    void changeObjects(const std::function<void(ReportObject&)>& edit);
    void changeBand(const std::function<void(ReportBand&)>& edit);

    void text(QFormLayout* form, const QString& label, const QString& name, Getter<QString> get,
              Setter<QString> set);
    void flag(QFormLayout* form, const QString& label, const QString& name, Getter<bool> get,
              Setter<bool> set);
    void number(QFormLayout* form, const QString& label, const QString& name, double maximum,
                Getter<double> get, Setter<double> set);
    void choice(QFormLayout* form, const QString& label, const QString& name, const QStringList& items,
                Getter<int> get, Setter<int> set);
    void colour(QFormLayout* form, const QString& label, const QString& name, bool mayBeEmpty,
                Getter<QColor> get, Setter<QColor> set);
    void bandText(QFormLayout* form, const QString& label, const QString& name, BandGetter<QString> get,
                  BandSetter<QString> set);
    void bandFlag(QFormLayout* form, const QString& label, const QString& name, BandGetter<bool> get,
                  BandSetter<bool> set);

    // Held by reference, so the document must outlive the panel.
    ReportDesignDocument& m_document;
    QStackedWidget* m_pages = nullptr;
    std::vector<std::function<void()>> m_objectLoaders;
    std::vector<std::function<void()>> m_bandLoaders;
};

} // namespace mirava
