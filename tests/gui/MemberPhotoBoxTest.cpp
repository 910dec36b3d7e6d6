/*
 * Exercises the member photo box, the TFResimCek capture screen and the PhotoImage and PhotoView
 * helpers, using a database fixture and the system clipboard. Each MemberPhotoBoxTest case seeds
 * member 7 and clears the clipboard. It builds boxes through box(), which counts photoStored
 * signals in stored, then reads back the stored bytes and the UYEFOTO row count. Messages go to
 * the fixture's scripted message service, so refusals and warnings are checked as exact texts, and
 * queued confirm answers supply the user's replies. The PhotoImage and PhotoView tests need no
 * database and run from tables of cases.
 */
#include "members/MemberPhotoBox.h"
#include "data/TDDSet.h"
#include "members/MemberPhotos.h"
#include "members/PhotoImage.h"
#include "members/PhotoView.h"
#include "members/TFResimCek.h"
#include "support/DbTest.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMediaDevices>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mirava;
using namespace mirava::test;

namespace {

// The two bytes every JPEG stream begins with (the start-of-image marker), checked to prove a
// stored photo was encoded as JPEG whatever format went in.
const QByteArray kJpegStart("\xFF\xD8", 2);

// A portrait picture with a mark in one corner, so a turned or cut picture shows.
QImage portrait(QSize size = {120, 160}) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(40, 90, 160));
    QPainter painter(&image);
    // The yellow mark fills the top-left quarter. For the default 120 x 160 it is 30 x 40, and the
    // ellipse at (30, 40) with size 60 x 80 reaches neither corner, so the bottom-right corner
    // stays blue.
    painter.fillRect(QRect(QPoint(0, 0), size / 4), QColor(230, 180, 40));
    painter.setPen(Qt::white);
    painter.drawEllipse(QRect(QPoint(size.width() / 4, size.height() / 4), size / 2));
    return image;
}

// Creates the folder first because saving into a missing directory fails.
void saveScreenshot(QWidget& widget, const QString& name) {
    QDir().mkpath(MIRAVA_SCREENSHOT_DIR);
    EXPECT_TRUE(widget.grab().save(QString(MIRAVA_SCREENSHOT_DIR) + "/" + name));
}

class MemberPhotoBoxTest : public DbTest {
protected:
    // Stops early when the base set-up skipped or failed, since there is then no database to apply
    // tables to. The clipboard is cleared so a picture left by another test cannot reach a paste.
    void SetUp() override {
        DbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_TRUE(applyTables({"UYEKART", "UYEFOTO"}));
        ASSERT_TRUE(dm().DB().run("INSERT INTO UYEKART (UYEID, ADI, SOYADI) VALUES (7, 'Ayşe', 'Kaya')"));
        QGuiApplication::clipboard()->clear();
    }

    // The box of member 7, as a card that may write shows it.
    std::unique_ptr<MemberPhotoBox> box(bool writable = true) {
        auto b = std::make_unique<MemberPhotoBox>(dm());
        b->setWritable(writable);
        b->setMember(7);
        b->resize(220, 300);
        // stored is shared by every box a test makes, so a second box adds to the same count.
        QObject::connect(b.get(), &MemberPhotoBox::photoStored, [this] { ++stored; });
        return b;
    }
    // Reads from the database rather than from a box, so a test sees what was persisted.
    QByteArray storedPhoto() { return MemberPhotos(dm().DB()).firstPhoto(7); }
    int photoRows() { return count("SELECT COUNT(*) FROM UYEFOTO"); }
    QPushButton* button(MemberPhotoBox& b, const char* name) {
        return b.findChild<QPushButton*>(QString::fromLatin1(name));
    }

    int stored = 0;
};

// Before pasting, the null image and the disabled btnKopyala button show that a member with no
// photo has nothing to copy. If the paste fails, the error texts are printed to explain why.
TEST_P(MemberPhotoBoxTest, APastedPictureIsStoredAsJpegAndShown) {
    auto b = box();
    EXPECT_TRUE(b->image().isNull());
    EXPECT_FALSE(button(*b, "btnKopyala")->isEnabled());
    QGuiApplication::clipboard()->setImage(portrait());
    ASSERT_TRUE(b->pastePhoto()) << messages().texts(ScriptedMessageService::Error).join('\n').toStdString();
    EXPECT_EQ(stored, 1);
    EXPECT_TRUE(storedPhoto().startsWith(kJpegStart));
    EXPECT_EQ(photoRows(), 1);
    EXPECT_EQ(b->image().size(), QSize(120, 160));
    EXPECT_TRUE(button(*b, "btnKopyala")->isEnabled());
    b->show();
    saveScreenshot(*b, "MemberPhotoBox.png");

    // Another box on the same member reads the stored photo; copying puts it on the clipboard.
    auto other = box(false);
    // A box that may not write still loads the photo, and copyPhoto below succeeds on it.
    EXPECT_EQ(other->image().size(), QSize(120, 160));
    // Clearing first proves the image found afterwards came from copyPhoto and not from the
    // earlier paste.
    QGuiApplication::clipboard()->clear();
    EXPECT_TRUE(other->copyPhoto());
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(120, 160));
}

TEST_P(MemberPhotoBoxTest, PastingWithoutAPictureOnTheClipboardChangesNothing) {
    auto b = box();
    // The clipboard takes ownership of the QMimeData given to setMimeData, so it is not deleted
    // here.
    auto* text = new QMimeData;
    text->setText(QStringLiteral("Ayşe Kaya"));
    QGuiApplication::clipboard()->setMimeData(text);
    // Text alone is no picture: the paste fails with exactly one warning, no row and no
    // photoStored.
    EXPECT_FALSE(b->pastePhoto());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{QStringLiteral("Panoda Yapıştırılacak Bir Resim Yok.")});
    EXPECT_EQ(photoRows(), 0);
    EXPECT_EQ(stored, 0);
}

TEST_P(MemberPhotoBoxTest, AFileIsStoredAsJpegWithItsTransparencyWhite) {
    QTemporaryDir folder;
    QImage picture = portrait();
    // Makes the bottom-right pixel, otherwise blue background, fully transparent. JPEG keeps no
    // alpha, so the stored file must show it flattened.
    picture.setPixelColor(119, 159, Qt::transparent);
    // Spaces and non-ASCII letters in the name make the load go through a Unicode path.
    const QString png = folder.filePath(QStringLiteral("üye fotoğrafı.png"));
    ASSERT_TRUE(picture.save(png));
    auto b = box();
    ASSERT_TRUE(b->loadFile(png));
    const QByteArray jpeg = storedPhoto();
    EXPECT_TRUE(jpeg.startsWith(kJpegStart));
    const QImage back = QImage::fromData(jpeg);
    EXPECT_EQ(back.size(), QSize(120, 160));
    // White gives qGray 255, while the blue fill (40, 90, 160) gives about 83. A value over 200
    // therefore shows the transparent pixel became white, not black or the fill.
    EXPECT_GT(qGray(back.pixel(119, 159)), 200);
    EXPECT_EQ(b->image().size(), back.size());

    // A file that is no picture is refused with its name, and the photo stays.
    const QString notes = folder.filePath(QStringLiteral("notlar.png"));
    // Plain text under a .png name, so the extension alone cannot make it pass as a picture.
    QFile file(notes);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    EXPECT_FALSE(b->loadFile(notes));
    ASSERT_EQ(messages().texts(ScriptedMessageService::Error).size(), 1);
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Error).first().contains(notes));
    // The earlier JPEG is unchanged byte for byte and stored is still 1, so a failed load neither
    // overwrites the photo nor signals.
    EXPECT_EQ(storedPhoto(), jpeg);
    EXPECT_EQ(stored, 1);
}

TEST_P(MemberPhotoBoxTest, ABoxThatMayNotWriteRefusesEveryWayToANewPhoto) {
    QTemporaryDir folder;
    const QString png = folder.filePath(QStringLiteral("foto.png"));
    ASSERT_TRUE(portrait().save(png));
    QGuiApplication::clipboard()->setImage(portrait());
    auto b = box(false);
    for (const char* name : {"btnDosyadan", "btnKamera", "btnYapistir"})
        EXPECT_FALSE(button(*b, name)->isEnabled()) << name;
    // A Yes is queued for any confirmation. The empty Question list afterwards shows each refusal
    // comes before the box asks anything, including the camera's question.
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_FALSE(b->pastePhoto());
    EXPECT_FALSE(b->loadFile(png));
    EXPECT_FALSE(b->takeFromCamera());
    // All three ways give the same refusal text, one per attempt.
    const QString refusal = TDDSet::refusalText(TDDSet::ukModify);
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error), QStringList({refusal, refusal, refusal}));
    EXPECT_TRUE(messages().texts(ScriptedMessageService::Question).isEmpty());
    EXPECT_EQ(photoRows(), 0);
    EXPECT_EQ(stored, 0);

    // Granted again, the same paste goes through.
    b->setWritable(true);
    // Granting again enables the button without setting the member again, and the clipboard
    // picture set at the start is still there to paste.
    EXPECT_TRUE(button(*b, "btnYapistir")->isEnabled());
    EXPECT_TRUE(b->pastePhoto());
    EXPECT_EQ(photoRows(), 1);
}

TEST_P(MemberPhotoBoxTest, AnUnsavedMemberGetsNoPhoto) {
    QGuiApplication::clipboard()->setImage(portrait());
    auto b = box();
    // The box was first set to 7, so this also checks that switching to 0 takes effect.
    b->setMember(0);
    EXPECT_FALSE(b->pastePhoto());
    EXPECT_FALSE(b->takeFromCamera());
    // Two identical errors, one for the paste and one for the camera.
    EXPECT_EQ(messages().texts(ScriptedMessageService::Error),
              QStringList({QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız"),
                           QStringLiteral("Üye Kartını Kaydetmeden İşlem Yapamazsınız")}));
    EXPECT_EQ(photoRows(), 0);
}

TEST_P(MemberPhotoBoxTest, TheCameraWithoutAVideoInputLeavesTheCardAsItWas) {
    // The no-camera path cannot be reached on a machine with a video input, so the case is skipped
    // there.
    if (!QMediaDevices::videoInputs().isEmpty())
        GTEST_SKIP() << "this machine has a camera";
    QGuiApplication::clipboard()->setImage(portrait());
    auto b = box();
    ASSERT_TRUE(b->pastePhoto());
    const QByteArray before = storedPhoto();
    // Cleared after the paste so that only the camera attempts' messages are counted below.
    messages().clear();

    // Answering No ends the attempt after the question. Answering Yes goes on to look for a
    // camera, which is why two questions but only one warning are expected.
    messages().answerConfirm(ConfirmResult::No);
    EXPECT_FALSE(b->takeFromCamera());
    messages().answerConfirm(ConfirmResult::Yes);
    EXPECT_FALSE(b->takeFromCamera());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Question),
              QStringList({QStringLiteral("Lütfen Kamerayı Bilgisayarına Bağlayıp, Açınız"),
                           QStringLiteral("Lütfen Kamerayı Bilgisayarına Bağlayıp, Açınız")}));
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning),
              QStringList{QStringLiteral(
                  "Bilgisayara Bağlı Bir Kamera Bulunamadı. Kamerayı Bağlayıp Tekrar Deneyiniz.")});
    // The paste's photo, its single row, the shown image and the photoStored count all survive
    // both attempts.
    EXPECT_EQ(storedPhoto(), before);
    EXPECT_EQ(photoRows(), 1);
    EXPECT_EQ(b->image().size(), QSize(120, 160));
    EXPECT_EQ(stored, 1);
}

// The capture screen with frames handed to it as the live picture hands them.
TEST_P(MemberPhotoBoxTest, TheCaptureScreenStoresTheSelectedPartAndWritesItsFile) {
    // stores counts every call of the store callback, refused or not. refuse lets the test make
    // the callback fail without touching the database.
    int stores = 0;
    bool refuse = false;
    // The callback receives the JPEG to keep and returns whether it was stored, and savePhoto's
    // result follows it.
    TFResimCek capture(dm(), 7, [&](const QByteArray& jpeg) {
        ++stores;
        return !refuse && MemberPhotos(dm().DB()).storeFirstPhoto(7, jpeg);
    });
    auto* frameView = capture.findChild<PhotoView*>(QStringLiteral("imgGoruntu"));
    ASSERT_TRUE(frameView);
    capture.resize(800, 480);
    // With no frame shown yet there is nothing to transfer, which fails with one warning.
    EXPECT_FALSE(capture.transferFrame());
    EXPECT_EQ(messages().texts(ScriptedMessageService::Warning).size(), 1);

    capture.showFrame(portrait({640, 480}));
    // The selection is in picture pixels of the 640 x 480 frame, so the photo is the 150 x 200
    // part.
    frameView->setSelection(QRect(200, 100, 150, 200));
    ASSERT_TRUE(capture.transferFrame());
    EXPECT_EQ(QImage::fromData(capture.photo()).size(), QSize(150, 200));
    capture.show();
    saveScreenshot(capture, "TFResimCek.png");

    // A refused store keeps the screen open and writes no file.
    refuse = true;
    // The first store call is refused: savePhoto returns false, no file is written and no row
    // exists, though stores is now 1.
    EXPECT_FALSE(capture.savePhoto());
    EXPECT_FALSE(QFile::exists(capture.pictureFilePath()));
    EXPECT_EQ(photoRows(), 0);

    // Cutting makes the drawn part the picture and the photo.
    frameView->setSelection(QRect(0, 0, 160, 120));
    // Cutting replaces the shown frame with the 160 x 120 selected part and makes that the photo.
    ASSERT_TRUE(capture.cutSelection());
    EXPECT_EQ(frameView->image().size(), QSize(160, 120));
    EXPECT_EQ(QImage::fromData(capture.photo()).size(), QSize(160, 120));

    refuse = false;
    // This second call succeeds and accepts the dialog. stores reaching 2 counts the refused call
    // too.
    ASSERT_TRUE(capture.savePhoto());
    EXPECT_EQ(capture.result(), QDialog::Accepted);
    EXPECT_EQ(stores, 2);
    EXPECT_EQ(storedPhoto(), capture.photo());
    // The file is named after the member id under a Resimler folder and holds exactly the stored
    // JPEG bytes.
    EXPECT_TRUE(capture.pictureFilePath().endsWith("/Resimler/7.jpg"))
        << capture.pictureFilePath().toStdString();
    QFile file(capture.pictureFilePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), capture.photo());
}

MIRAVA_ON_BOTH_ENGINES(MemberPhotoBoxTest);

// A drawn selection and the area PhotoImage::cropArea must return for it.
struct CropCase {
    const char* name;
    QRect selection;
    QRect area;
};

TEST(PhotoImageTest, ASelectionIsClippedToTheFrameAndNoSelectionTakesAllOfIt) {
    const QSize frame(100, 80);
    const QRect whole(0, 0, 100, 80);
    // On a 100 x 80 frame a negative-size rectangle is normalised, and (90, 70, 30, 30) is cut to
    // the 10 x 10 left inside. A selection with no area, no overlap, or none at all gives the
    // whole frame.
    const CropCase cases[] = {
        {"inside", QRect(10, 10, 30, 20), QRect(10, 10, 30, 20)},
        {"drawn backwards", QRect(40, 30, -30, -20), QRect(10, 10, 30, 20)},
        {"over the edge", QRect(90, 70, 30, 30), QRect(90, 70, 10, 10)},
        {"the whole frame", QRect(-5, -5, 200, 200), whole},
        {"nothing", QRect(), whole},
        {"a click", QRect(10, 10, 0, 0), whole},
        {"a line", QRect(10, 10, 0, 20), whole},
        {"beside the frame", QRect(150, 10, 20, 20), whole},
    };
    for (const CropCase& c : cases)
        EXPECT_EQ(PhotoImage::cropArea(frame, c.selection), c.area) << c.name;
}

TEST(PhotoImageTest, APhotoIsTheJpegOfTheSelectedPart) {
    const QImage frame = portrait({200, 100});
    // The 50 x 25 corner is exactly the yellow mark, a quarter of 200 x 100, and the ellipse
    // starts at (50, 25). The centre pixel must therefore be yellow within JPEG loss.
    const QImage photo = QImage::fromData(PhotoImage::photoOf(frame, QRect(0, 0, 50, 25)));
    ASSERT_EQ(photo.size(), QSize(50, 25));
    // The selected corner is the yellow mark, nothing of the blue.
    const QColor centre = photo.pixelColor(25, 12);
    EXPECT_GT(centre.red(), 180);
    EXPECT_LT(centre.blue(), 100);
    // A null picture gives empty bytes rather than a JPEG.
    EXPECT_TRUE(PhotoImage::photoOf(QImage(), QRect(0, 0, 5, 5)).isEmpty());
    EXPECT_TRUE(PhotoImage::jpeg(frame).startsWith(kJpegStart));
}

// A view size, press and release points in widget coordinates, and the picture rectangle expected.
struct DragCase {
    const char* name;
    QSize widget;
    QPoint from;
    QPoint to;
    QRect selection;
};

// Presses and releases name LeftButton as the causing button while moves name none. The held
// buttons are LeftButton except on release, matching what Qt reports for a real drag.
void mouse(QWidget& target, QEvent::Type type, const QPoint& at) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(&target, &event);
}

TEST(PhotoViewTest, ADragSelectsThePicturePixelsUnderIt) {
    // A 400 x 200 picture shown at half size; in a wider view it stands between two bars 50 wide.
    const DragCase cases[] = {
        {"half size", {200, 100}, {10, 20}, {60, 70}, QRect(20, 40, 100, 100)},
        {"drawn backwards", {200, 100}, {60, 70}, {10, 20}, QRect(20, 40, 100, 100)},
        {"beside the bars", {300, 100}, {60, 10}, {160, 60}, QRect(20, 20, 200, 100)},
        {"out of the picture", {300, 100}, {20, 50}, {280, 150}, QRect(0, 100, 400, 100)},
        {"a click", {200, 100}, {30, 30}, {30, 30}, QRect()},
    };
    // Tracing 'beside the bars': in 300 x 100 the 400 x 200 picture scales by 0.5 to 200 x 100
    // between 50-wide bars. So (60, 10) maps to ((60 - 50) x 2, 10 x 2) = (20, 20) and (160, 60)
    // to (220, 120), giving (20, 20, 200, 100). In 'out of the picture' the ends clamp to the 400
    // x 200 edges.
    for (const DragCase& c : cases) {
        // A fresh view for each case, so no selection carries over.
        PhotoView view;
        view.setSelectable(true);
        view.setImage(portrait({400, 200}));
        view.resize(c.widget);
        mouse(view, QEvent::MouseButtonPress, c.from);
        // A move halfway between the ends, as a real drag sends before its release.
        mouse(view, QEvent::MouseMove, (c.from + c.to) / 2);
        mouse(view, QEvent::MouseButtonRelease, c.to);
        // For 'a click' only a default QRect matches, so a zero-size rectangle left at the point
        // would fail.
        EXPECT_EQ(view.selection(), c.selection) << c.name;
    }
    PhotoView view;
    view.setSelectable(true);
    view.setImage(portrait({400, 200}));
    view.setSelection(QRect(10, 10, 50, 50));
    // The next live frame keeps the selection; a picture of another size drops it.
    view.setImage(portrait({400, 200}));
    EXPECT_EQ(view.selection(), QRect(10, 10, 50, 50));
    // Swapping width and height counts as another size, so the selection is dropped.
    view.setImage(portrait({200, 400}));
    EXPECT_TRUE(view.selection().isEmpty());
}

} // namespace
