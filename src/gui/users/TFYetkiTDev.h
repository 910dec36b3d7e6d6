#pragma once

#include "screens/TFTableList.h"

class QComboBox;
class QPushButton;

namespace mirava {

// "Yetki Tanımlama": the rights rows of one screen caption for every user and group, edited in the
// list; users or groups without a row are added with every right.
class TFYetkiTDev : public TFTableList {
    Q_OBJECT
public:
    explicit TFYetkiTDev(TFSDM& dm);

    // Titles of a rights grid's columns.
    static void captionRights(TDBGrid& grid);

    QString form() const { return m_form; }
    // Shows the rights of one caption; before the screen opens, the caption it opens on.
    void setForm(const QString& caption);

    // Commands.
    void addMissing(bool groups);
    void setCurrentRights(bool granted);

private:
    QString m_form;
    QComboBox* m_forms;
    QList<QPushButton*> m_formCommands;
};

} // namespace mirava
