#pragma once

#include <QByteArray>
#include <QCameraDevice>
#include <QDialog>
#include <QList>
#include <QMediaCaptureSession>
#include <QVideoSink>
#include <functional>
#include <memory>

class QCamera;
class QComboBox;
class QImage;

namespace mirava {

class PhotoView;
class TFSDM;

// "Resim Çekme İşlemi": takes a member's photo with a camera. The live picture runs after "&BAŞLA" and
// stands still after "&DONDUR"; "&AKTAR" makes the picture (or the part drawn over it) the photo,
// "KE&S" cuts the drawn part out as the photo, and "&KAYDET" stores the photo, also as the file
// <member number>.jpg in the data folder's "Resimler", and closes.
class TFResimCek : public QDialog {
    Q_OBJECT
public:
    // Stores the photo's JPEG for the member; false when it was refused or failed (and shown).
    using Store = std::function<bool(const QByteArray& jpeg)>;

    TFResimCek(TFSDM& dm, int uyeid, Store store, QWidget* parent = nullptr);
    ~TFResimCek() override;

    // Shows a picture of the camera; the live picture brings every frame here.
    void showFrame(const QImage& frame);
    void startVideo();
    void freezeVideo();
    bool transferFrame();
    bool cutSelection();
    bool savePhoto();
    // The photo's JPEG as it will be stored; empty until a picture is transferred.
    const QByteArray& photo() const { return m_photo; }
    // Where "&KAYDET" writes the photo as a file.
    QString pictureFilePath() const;

private:
    void chooseSource(int index);
    bool useSource(int index);
    void fillFormats();
    void chooseFormat(int index);
    void cameraFailed(const QString& text);
    void stopVideo();
    void writePictureFile();

    TFSDM& m_dm;
    int m_uyeid;
    Store m_store;
    QList<QCameraDevice> m_devices;
    std::unique_ptr<QCamera> m_camera;
    QMediaCaptureSession m_session;
    QVideoSink m_sink;
    bool m_live = false;
    int m_sourceIndex = -1;
    // The source that last showed a live picture.
    int m_workingSource = -1;
    int m_formatIndex = -1;
    QByteArray m_photo;
    QComboBox* m_sources;
    QComboBox* m_formats;
    PhotoView* m_frameView;
    PhotoView* m_photoView;
};

} // namespace mirava
