/*
 * Camera dialog for a member's photo. It lists the video inputs and opens a QCamera for the chosen
 * one in a capture session whose sink passes each frame to the frame view while m_live is set.
 * Freezing only clears that flag, so the camera keeps running and the last frame stays. Transfer
 * and cut encode the frame, or its selected part, as JPEG into m_photo through PhotoImage, and
 * save hands that JPEG to the Store callback, writes it as a file and closes. Source and format
 * choices the camera refuses are reset in their combo boxes with signals blocked, so the handlers
 * are not re-entered.
 */
#include "members/TFResimCek.h"

#include "datamodule/Messages.h"
#include "datamodule/TFSDM.h"
#include "members/PhotoImage.h"
#include "members/PhotoView.h"

#include <QCamera>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QImage>
#include <QMediaDevices>
#include <QPushButton>
#include <QSaveFile>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <QVideoFrame>
#include <QVideoFrameFormat>

namespace mirava {

namespace {
QString formatText(const QCameraFormat& format) {
    // E.g. "1280 x 720, 30 fps, " followed by Qt's name of the pixel format; the frame rate has no
    // decimals.
    return QStringLiteral("%1 x %2, %3 fps, %4")
        .arg(format.resolution().width())
        .arg(format.resolution().height())
        .arg(format.maxFrameRate(), 0, 'f', 0)
        .arg(QVideoFrameFormat::pixelFormatToString(format.pixelFormat()));
}
} // namespace

// The device list is read once, so a source combo index is an index into m_devices.
TFResimCek::TFResimCek(TFSDM& dm, int uyeid, Store store, QWidget* parent)
    : QDialog(parent), m_dm(dm), m_uyeid(uyeid), m_store(std::move(store)),
      m_devices(QMediaDevices::videoInputs()), m_sources(new QComboBox(this)), m_formats(new QComboBox(this)),
      m_frameView(new PhotoView(this)), m_photoView(new PhotoView(this)) {
    setObjectName(QStringLiteral("FResimCek"));
    setWindowTitle(QStringLiteral("Resim Çekme İşlemi"));
    m_sources->setObjectName(QStringLiteral("cbKaynak"));
    m_formats->setObjectName(QStringLiteral("cbBicim"));
    m_frameView->setObjectName(QStringLiteral("imgGoruntu"));
    m_frameView->setSelectable(true);
    m_frameView->setPlaceholderText(QStringLiteral("Görüntü için BAŞLA'ya basınız"));
    m_frameView->setMinimumSize(400, 300);
    m_photoView->setObjectName(QStringLiteral("imgFoto"));
    m_photoView->setPlaceholderText(QStringLiteral("Fotoğraf"));
    m_photoView->setFixedSize(180, 220);
    for (const QCameraDevice& device : std::as_const(m_devices))
        m_sources->addItem(device.description());

    auto* choices = new QFormLayout;
    choices->addRow(QStringLiteral("Video Kaynağı"), m_sources);
    choices->addRow(QStringLiteral("Görüntü Biçimi"), m_formats);
    auto* left = new QVBoxLayout;
    left->addLayout(choices);
    left->addWidget(m_frameView, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_photoView);
    const auto addButton = [&](const QString& text, const char* name, const std::function<void()>& command) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, command);
        right->addWidget(button);
    };
    addButton(QStringLiteral("&BAŞLA"), "btnBasla", [this] { startVideo(); });
    addButton(QStringLiteral("&DONDUR"), "btnDondur", [this] { freezeVideo(); });
    addButton(QStringLiteral("&AKTAR"), "btnAktar", [this] { transferFrame(); });
    addButton(QStringLiteral("KE&S"), "btnKes", [this] { cutSelection(); });
    addButton(QStringLiteral("&KAYDET"), "btnKaydet", [this] { savePhoto(); });
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    m_session.setVideoSink(&m_sink);
    connect(&m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame& frame) {
        // Frames that arrive while frozen or before a start are dropped.
        if (m_live)
            showFrame(frame.toImage());
    });
    // Connected only after the combo is filled, so adding the first item does not call
    // chooseSource; the first source is opened directly below.
    connect(m_sources, &QComboBox::currentIndexChanged, this, [this](int index) { chooseSource(index); });
    connect(m_formats, &QComboBox::currentIndexChanged, this, [this](int index) { chooseFormat(index); });
    // With no devices m_camera stays null, and startVideo reports that no camera was found.
    if (!m_devices.isEmpty())
        useSource(0);
}

TFResimCek::~TFResimCek() {
    // The camera is stopped and taken out of the session before the members are destroyed.
    stopVideo();
    m_session.setCamera(nullptr);
}

QString TFResimCek::pictureFilePath() const {
    // The file is named by member id, e.g. member 42 gives 42.jpg.
    return m_dm.folder().subFolder(QStringLiteral("Resimler")) + QString::number(m_uyeid) + ".jpg";
}

void TFResimCek::chooseSource(int index) {
    // An unchanged index or a successful switch needs nothing more; otherwise the combo goes back
    // to the current source with signals blocked.
    if (index == m_sourceIndex || useSource(index))
        return;
    const QSignalBlocker quiet(m_sources);
    m_sources->setCurrentIndex(m_sourceIndex);
}

bool TFResimCek::useSource(int index) {
    if (index < 0 || index >= m_devices.size())
        return false;
    auto camera = std::make_unique<QCamera>(m_devices[index]);
    // The new camera is checked before the current one is touched, so a refused device leaves the
    // running source as it was.
    if (camera->error() != QCamera::NoError) {
        ShowMsg("Seçilen Video Kaynağı Kullanılamıyor: " + camera->errorString());
        return false;
    }
    // A switch made while live restarts the picture on the new camera.
    const bool wasLive = m_live;
    stopVideo();
    m_session.setCamera(nullptr);
    // The camera given up may be the one whose failure brought us here: it goes once its signal is done.
    if (m_camera) {
        // Once disconnected, the old camera's signals no longer reach this dialog.
        m_camera->disconnect(this);
        m_camera.release()->deleteLater();
    }
    m_camera = std::move(camera);
    connect(m_camera.get(), &QCamera::errorOccurred, this,
            [this](QCamera::Error, const QString& text) { cameraFailed(text); });
    // Only a camera that actually became active is recorded as the fallback for cameraFailed.
    connect(m_camera.get(), &QCamera::activeChanged, this, [this](bool active) {
        if (active)
            m_workingSource = m_sourceIndex;
    });
    m_session.setCamera(m_camera.get());
    m_sourceIndex = index;
    fillFormats();
    if (wasLive)
        startVideo();
    return true;
}

void TFResimCek::fillFormats() {
    // Signals are blocked so clearing and refilling the list does not call chooseFormat.
    const QSignalBlocker quiet(m_formats);
    m_formats->clear();
    m_formatIndex = -1;
    // Entries follow the device's format order, so a combo index is an index into this list; if
    // the current format is not listed, m_formatIndex stays -1 and nothing is chosen.
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    for (const QCameraFormat& format : formats) {
        m_formats->addItem(formatText(format));
        if (format == m_camera->cameraFormat())
            m_formatIndex = m_formats->count() - 1;
    }
    m_formats->setCurrentIndex(m_formatIndex);
}

void TFResimCek::chooseFormat(int index) {
    if (!m_camera || index == m_formatIndex)
        return;
    const QList<QCameraFormat> formats = m_camera->cameraDevice().videoFormats();
    const QCameraFormat previous = m_camera->cameraFormat();
    if (index >= 0 && index < formats.size()) {
        m_camera->setCameraFormat(formats[index]);
        // A format counts as taken only when the camera reports no error and actually uses it;
        // anything else restores the previous format and the combo.
        if (m_camera->error() == QCamera::NoError && m_camera->cameraFormat() == formats[index]) {
            m_formatIndex = index;
            return;
        }
    }
    ShowMsg(QStringLiteral("Seçilen Görüntü Biçimi Bu Kamerada Kullanılamıyor."));
    m_camera->setCameraFormat(previous);
    const QSignalBlocker quiet(m_formats);
    m_formats->setCurrentIndex(m_formatIndex);
}

void TFResimCek::cameraFailed(const QString& text) {
    // The picture already taken stays: the user may still transfer and save it.
    m_live = false;
    ShowMsg("Seçilen Video Kaynağı Kullanılamıyor: " + text);
    // A source that fails gives way to the one that last showed a picture.
    if (m_workingSource < 0 || m_workingSource == m_sourceIndex || !useSource(m_workingSource))
        return;
    const QSignalBlocker quiet(m_sources);
    // The combo is moved to the restored source without calling chooseSource again.
    m_sources->setCurrentIndex(m_sourceIndex);
}

void TFResimCek::startVideo() {
    if (!m_camera) {
        ShowMsg(QStringLiteral("Bilgisayara Bağlı Bir Kamera Bulunamadı."));
        return;
    }
    // m_live is set before start so the first frames are shown.
    m_live = true;
    m_camera->start();
}

void TFResimCek::freezeVideo() {
    m_live = false;
}

void TFResimCek::stopVideo() {
    m_live = false;
    if (m_camera)
        m_camera->stop();
}

void TFResimCek::showFrame(const QImage& frame) {
    m_frameView->setImage(frame);
}

bool TFResimCek::transferFrame() {
    // An empty selection means the whole frame, through cropArea; no picture gives an empty JPEG
    // and the warning.
    const QByteArray jpeg = PhotoImage::photoOf(m_frameView->image(), m_frameView->selection());
    if (jpeg.isEmpty()) {
        ShowWarning(QStringLiteral("Aktarılacak Görüntü Yok; Önce Kamerayı Başlatınız."));
        return false;
    }
    m_photo = jpeg;
    // The photo view shows the decoded JPEG, so it shows what will be stored.
    m_photoView->setImage(QImage::fromData(jpeg));
    return true;
}

bool TFResimCek::cutSelection() {
    if (m_frameView->selection().isEmpty()) {
        ShowWarning(QStringLiteral("Önce Görüntü Üzerinde Kesilecek Alanı Seçiniz."));
        return false;
    }
    // Freezing first keeps the next live frame from replacing the cut. The cut becomes the frame
    // shown and the selection is cleared, so transferFrame encodes all of it.
    freezeVideo();
    showFrame(PhotoImage::cropped(m_frameView->image(), m_frameView->selection()));
    m_frameView->clearSelection();
    return transferFrame();
}

bool TFResimCek::savePhoto() {
    // Saving with no photo transferred first transfers the current frame, selection included.
    if (m_photo.isEmpty() && !transferFrame())
        return false;
    // When the store refuses, the dialog stays open and no file is written.
    if (!m_store(m_photo))
        return false;
    stopVideo();
    // A failed file write is only reported; the dialog still closes because the store succeeded.
    writePictureFile();
    accept();
    return true;
}

void TFResimCek::writePictureFile() {
    const QString path = pictureFilePath();
    QSaveFile file(path);
    // QSaveFile replaces the target only on commit, so a failed write leaves any earlier file as
    // it was.
    if (file.open(QIODevice::WriteOnly) && file.write(m_photo) == m_photo.size() && file.commit())
        return;
    ShowError("Resim Dosyası Yazılamadı: " + path + " (" + file.errorString() + ")");
}

} // namespace mirava
