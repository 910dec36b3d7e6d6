/*
 * Shows a member's first stored photo and replaces it from a file, the clipboard or a camera.
 * setMember and reload read the photo through MemberPhotos, and showPhoto decodes it into the
 * view. Each writing command runs inside guarded, which turns a MiravaError into an error message
 * and a false result. Each command checks requireWritable first, turns its picture into JPEG bytes
 * and stores them with storeFirstPhoto. It then shows those bytes and emits photoStored.
 * updateButtons runs after every change of writability or picture, so the buttons follow both.
 */
#include "members/MemberPhotoBox.h"

#include "data/TDDSet.h"
#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "foundation/MiravaError.h"
#include "members/MemberPhotos.h"
#include "members/PhotoImage.h"
#include "members/PhotoView.h"
#include "members/TFResimCek.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGridLayout>
#include <QGuiApplication>
#include <QImageReader>
#include <QMediaDevices>
#include <QMimeData>
#include <QPushButton>
#include <QVBoxLayout>

namespace mirava {

namespace {
// Gives each button a fixed Latin-1 object name next to its shown Turkish text.
QPushButton* photoButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    return button;
}
} // namespace

MemberPhotoBox::MemberPhotoBox(TFSDM& dm, QWidget* parent)
    : QWidget(parent), m_dm(dm), m_view(new PhotoView(this)),
      m_fromFile(photoButton(QStringLiteral("Dosyadan"), "btnDosyadan", this)),
      m_camera(photoButton(QStringLiteral("Kamera"), "btnKamera", this)),
      m_copy(photoButton(QStringLiteral("Kopyala"), "btnKopyala", this)),
      m_paste(photoButton(QStringLiteral("Yapıştır"), "btnYapistir", this)) {
    setObjectName(QStringLiteral("MemberPhotoBox"));
    m_view->setObjectName(QStringLiteral("imgFoto"));
    m_view->setPlaceholderText(QStringLiteral("Fotoğraf Yok"));
    auto* buttons = new QGridLayout;
    buttons->addWidget(m_fromFile, 0, 0);
    buttons->addWidget(m_camera, 0, 1);
    buttons->addWidget(m_copy, 1, 0);
    buttons->addWidget(m_paste, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_view, 1);
    layout->addLayout(buttons);
    // The lambdas drop the commands' bool results and ignore clicked's checked argument.
    connect(m_fromFile, &QPushButton::clicked, this, [this] { chooseFile(); });
    connect(m_camera, &QPushButton::clicked, this, [this] { takeFromCamera(); });
    connect(m_copy, &QPushButton::clicked, this, [this] { copyPhoto(); });
    connect(m_paste, &QPushButton::clicked, this, [this] { pastePhoto(); });
    // m_writable starts false, so the three writing buttons start disabled, and copying follows
    // whatever the view holds.
    updateButtons();
}

void MemberPhotoBox::setMember(int uyeid) {
    m_uyeid = uyeid;
    reload();
}

void MemberPhotoBox::setWritable(bool writable) {
    m_writable = writable;
    updateButtons();
}

void MemberPhotoBox::reload() {
    // An id of 0 or below never reaches the database: an empty array clears the view.
    showPhoto(m_uyeid > 0 ? MemberPhotos(m_dm.DB()).firstPhoto(m_uyeid) : QByteArray());
}

QImage MemberPhotoBox::image() const {
    return m_view->image();
}

void MemberPhotoBox::showPhoto(const QByteArray& jpeg) {
    // QImage::fromData gives a null image for bytes it cannot decode, so those also show as no
    // photo and disable copying.
    m_view->setImage(jpeg.isEmpty() ? QImage() : QImage::fromData(jpeg));
    updateButtons();
}

void MemberPhotoBox::updateButtons() {
    m_fromFile->setEnabled(m_writable);
    m_camera->setEnabled(m_writable);
    m_paste->setEnabled(m_writable);
    // Copying depends only on a picture being shown, not on writing rights.
    m_copy->setEnabled(!m_view->image().isNull());
}

// Only MiravaError is caught. It is shown with ShowError and the command counts as failed, so each
// command gives one message and returns false.
bool MemberPhotoBox::guarded(const std::function<bool()>& command) const {
    try {
        return command();
    } catch (const MiravaError& e) {
        ShowError(e.text());
        return false;
    }
}

void MemberPhotoBox::requireWritable() const {
    if (!m_writable)
        throw MiravaError(TDDSet::refusalText(TDDSet::ukModify));
}

// This also runs inside the guard of loadFile, pastePhoto and the camera dialog's callback. Its
// own guard catches its errors, so those callers just see false.
bool MemberPhotoBox::storeJpeg(const QByteArray& jpeg) {
    return guarded([&] {
        requireWritable();
        // An empty array is refused with a conversion error before anything is written.
        if (jpeg.isEmpty())
            throw MiravaError(QStringLiteral("Resim JPEG Biçimine Çevrilemedi."));
        if (!MemberPhotos(m_dm.DB()).storeFirstPhoto(m_uyeid, jpeg))
            return false;
        // The view is set from the bytes just written instead of reading them back. photoStored is
        // emitted only after storeFirstPhoto reports success.
        showPhoto(jpeg);
        Q_EMIT photoStored();
        return true;
    });
}

bool MemberPhotoBox::storeImage(const QImage& picture) {
    return storeJpeg(PhotoImage::jpeg(picture));
}

bool MemberPhotoBox::loadFile(const QString& path) {
    return guarded([&] {
        requireWritable();
        QImageReader reader(path);
        // Cameras record how the picture is turned rather than turning it.
        reader.setAutoTransform(true);
        const QImage picture = reader.read();
        if (picture.isNull())
            throw MiravaError("Resim Dosyası Okunamadı: " + path + " (" + reader.errorString() + ")");
        return storeImage(picture);
    });
}

void MemberPhotoBox::chooseFile() {
    guarded([this] {
        requireWritable();
        const QString path = QFileDialog::getOpenFileName(
            this, QStringLiteral("Resim Dosyası Seçiniz"), QString(),
            QStringLiteral(
                "Resimler (*.jpg *.jpeg *.png *.bmp *.gif *.tif *.tiff *.webp);;Tüm Dosyalar (*)"));
        // A cancelled dialog gives an empty path and ends without a message; chooseFile drops the
        // result.
        return !path.isEmpty() && loadFile(path);
    });
}

bool MemberPhotoBox::pastePhoto() {
    return guarded([this] {
        requireWritable();
        const QMimeData* data = QGuiApplication::clipboard()->mimeData();
        // A clipboard with no image, or one whose image converts to null, leads to the warning
        // below and nothing is written.
        const QImage picture = data && data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
        if (picture.isNull()) {
            ShowWarning(QStringLiteral("Panoda Yapıştırılacak Bir Resim Yok."));
            return false;
        }
        return storeImage(picture);
    });
}

bool MemberPhotoBox::copyPhoto() const {
    // Copying needs no writing rights and runs without the guard; it only needs a picture in the
    // view.
    if (m_view->image().isNull()) {
        ShowWarning(QStringLiteral("Kopyalanacak Fotoğraf Yok."));
        return false;
    }
    QGuiApplication::clipboard()->setImage(m_view->image());
    return true;
}

bool MemberPhotoBox::takeFromCamera() {
    return guarded([this] {
        requireWritable();
        // An unsaved member (0) stops here, before the user is asked about the camera.
        if (!MemberPhotos(m_dm.DB()).requireSavedMember(m_uyeid))
            return false;
        if (!Confirm(QStringLiteral("Lütfen Kamerayı Bilgisayarına Bağlayıp, Açınız")))
            return false;
        // This only checks that Qt lists at least one video input; choosing and using it is left
        // to TFResimCek.
        if (QMediaDevices::videoInputs().isEmpty()) {
            ShowWarning(QStringLiteral("Bilgisayara Bağlı Bir Kamera Bulunamadı. Kamerayı Bağlayıp Tekrar "
                                       "Deneyiniz."));
            return false;
        }
        // The dialog gets storeJpeg as its callback, so each picture it returns is stored, shown
        // and signalled the same way as file and clipboard photos. The command reports true only
        // when the dialog is accepted.
        TFResimCek capture(
            m_dm, m_uyeid, [this](const QByteArray& jpeg) { return storeJpeg(jpeg); }, this);
        return capture.exec() == QDialog::Accepted;
    });
}

} // namespace mirava
