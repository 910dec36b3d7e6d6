#pragma once

#include <QPixmap>
#include <QWidget>

namespace mirava {

// The home page of the main window: the club's picture, filling the page.
class HomePage : public QWidget {
    Q_OBJECT
public:
    explicit HomePage(QWidget* parent = nullptr);

    // False when the file is not a picture.
    bool setPicture(const QString& path);
    bool hasPicture() const { return !m_picture.isNull(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPixmap m_picture;
};

} // namespace mirava
