#pragma once

#include <QByteArray>
#include <QImage>
#include <QWidget>
#include <functional>

class QPushButton;

namespace mirava {

class PhotoView;
class TFSDM;

// The photo of a member card: the member's first photo scaled to fit, with "Dosyadan", "Kamera",
// "Kopyala" and "Yapıştır". A box that may not write refuses every way to a new photo (its buttons
// and its commands alike); a member that is not saved yet (0) gets no photo.
class MemberPhotoBox : public QWidget {
    Q_OBJECT
public:
    explicit MemberPhotoBox(TFSDM& dm, QWidget* parent = nullptr);

    // Shows the photo of `uyeid` (0: no member, or one not saved yet).
    void setMember(int uyeid);
    int member() const { return m_uyeid; }
    // A new box only shows: the card grants writing from its rights.
    void setWritable(bool writable);
    bool isWritable() const { return m_writable; }
    // Reads the member's photo again, as another desk may have replaced it.
    void reload();
    // The picture shown; null when the member has none.
    QImage image() const;

    // The commands of the buttons; each shows its own refusal or error and tells whether a photo was
    // stored (or, for copyPhoto, copied).
    bool loadFile(const QString& path);
    bool pastePhoto();
    bool copyPhoto() const;
    bool takeFromCamera();

Q_SIGNALS:
    void photoStored();

private:
    bool guarded(const std::function<bool()>& command) const;
    void requireWritable() const;
    bool storeImage(const QImage& picture);
    bool storeJpeg(const QByteArray& jpeg);
    void chooseFile();
    void showPhoto(const QByteArray& jpeg);
    void updateButtons();

    TFSDM& m_dm;
    int m_uyeid = 0;
    bool m_writable = false;
    PhotoView* m_view;
    QPushButton* m_fromFile;
    QPushButton* m_camera;
    QPushButton* m_copy;
    QPushButton* m_paste;
};

} // namespace mirava
