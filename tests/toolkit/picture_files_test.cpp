// Reading and writing picture files: damaged files of every kind are refused with a message that
// names the file as it was given; saved bitmaps read back unchanged.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>
#include <csignal>
#include <functional>

#include <sys/resource.h>

#include "core/file_error.h"
#include "toolkit/application.h"

namespace {

// Gives a valid file in memory, which the tests then damage or pass off as another format. The
// buffer writes straight into the returned array.
QByteArray Encoded(const QImage& picture, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and so work only in
    // void functions.
    EXPECT_TRUE(writer.write(picture)) << format;
    return bytes;
}

QImage Sample() {
    QImage picture(32, 24, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            // The largest values are 31 * 8 = 248, 23 * 10 = 230 and 54 * 4 = 216, so no channel
            // overflows. Neighbouring pixels differ, which makes shifted or flipped rows visible.
            picture.setPixel(x, y, qRgb(x * 8, y * 10, (x + y) * 4));
        }
    }
    return picture;
}

// The message of the error that the call throws, or "" when it throws none.
QString ErrorOf(const std::function<void()>& call) {
    // Other kinds of exception are not caught here and fail the test.
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

class PictureFiles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // Read before the directory is changed, as TearDown() needs the old one.
        previous_ = QDir::currentPath();
        // Files are named relative to the working directory, as the program names them.
        ASSERT_TRUE(QDir::setCurrent(dir_.path()));
        ASSERT_TRUE(QDir().mkdir(QStringLiteral("Img")));
    }
    // The working directory belongs to the whole process, so it is put back for later tests,
    // before dir_ is destroyed and removes its folder.
    void TearDown() override { QDir::setCurrent(previous_); }

    // Opening with WriteOnly empties an existing file, so each case fully replaces the one before.
    // A failed ASSERT leaves only this function, not the calling test.
    static void Write(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir_;
    QString previous_;
};

TEST_F(PictureFiles, DamagedBitmapsAreRefusedNamingTheFile) {
    const QByteArray good = Encoded(Sample(), "bmp");
    QByteArray huge = good;
    // The file header takes 14 bytes and the info header begins with its own 4-byte size, which
    // puts the width at 18 and the height at 22. data() detaches the copy, so good stays intact.
    qToLittleEndian<qint32>(20000, huge.data() + 18);  // width in the info header
    QByteArray noSize = good;
    qToLittleEndian<qint32>(0, noSize.data() + 22);  // height
    QByteArray tall = good;
    qToLittleEndian<qint32>(-100000, tall.data() + 22);  // a top-down picture 100000 high

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // The text case begins with the right two letters, so checking the signature alone is not
    // enough. Thirty bytes hold the file header and only 16 bytes of the info header.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"text", QByteArrayLiteral("BM is not enough for a picture\n")},
        {"another format", Encoded(Sample(), "png")},
        {"an icon", Encoded(Sample(), "ico")},
        {"cut in the pixel rows", good.left(good.size() - 100)},
        {"cut in the header", good.left(30)},
        {"absurd width", huge},
        {"no height", noSize},
        {"absurd height", tall},
    };
    const QString path = QStringLiteral("Img/Logo.bmp");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(path, c.bytes);
        EXPECT_EQ(ErrorOf([&] { wt::LoadBitmapFile(path); }),
                  QStringLiteral("Файл \"Img/Logo.bmp\" не является рисунком BMP."));
    }
    // A file that is missing and a directory in its place both give the message about opening, not
    // the one about the format.
    EXPECT_EQ(ErrorOf([] { wt::LoadBitmapFile(QStringLiteral("Img/Apply.bmp")); }),
              QStringLiteral("Не удаётся открыть файл \"Img/Apply.bmp\"."));
    EXPECT_EQ(ErrorOf([] { wt::LoadBitmapFile(QStringLiteral("Img")); }),
              QStringLiteral("Не удаётся открыть файл \"Img\"."));
}

TEST_F(PictureFiles, DamagedIconsAreRefusedNamingTheFile) {
    const QByteArray good = Encoded(Sample(), "ico");
    QByteArray farOffset = good;
    // The icon header takes 6 bytes, and the offset field stands 12 bytes into the first directory
    // entry.
    qToLittleEndian<quint32>(0x7fffff00, farOffset.data() + 6 + 12);  // place of the first picture
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Ten bytes hold the icon header and only 4 of the 16 bytes of the first entry.
    const Case cases[] = {
        {"empty", QByteArray()},
        {"a bitmap", Encoded(Sample(), "bmp")},
        {"another format", Encoded(Sample(), "png")},
        {"cut in the picture", good.left(good.size() / 2)},
        {"cut in the directory", good.left(10)},
        {"picture beyond the end", farOffset},
    };
    const QString path = QStringLiteral("Img/Ico.ico");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(path, c.bytes);
        EXPECT_EQ(ErrorOf([&] { wt::LoadIconFile(path); }),
                  QStringLiteral("Файл \"Img/Ico.ico\" не является значком ICO."));
    }
    EXPECT_EQ(ErrorOf([] { wt::LoadIconFile(QStringLiteral("Img/None.ico")); }),
              QStringLiteral("Не удаётся открыть файл \"Img/None.ico\"."));

    // The undamaged bytes under the same path do load, so the refusals above come from the
    // contents.
    Write(path, good);
    const QIcon icon = wt::LoadIconFile(path);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(32, 24)});
}

TEST_F(PictureFiles, SavedBitmapReadsBackUnchanged) {
    QImage picture(400, 400, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it is filled before the sample is copied in.
    picture.fill(0xFFFFFFFF);
    const QImage sample = Sample();
    for (int y = 0; y < sample.height(); ++y) {
        for (int x = 0; x < sample.width(); ++x) {
            // The sample lands off centre, at columns 100 to 131 and rows 300 to 323, so a picture
            // read back upside down or mirrored would not compare equal.
            picture.setPixel(100 + x, 300 + y, sample.pixel(x, y));
        }
    }
    picture.setPixel(399, 0, 0xFF000000);
    const QString path = QStringLiteral("Img/Image_Start.bmp");
    wt::SaveBitmapFile(picture, path);
    wt::SaveBitmapFile(picture, path);  // replaces the file
    const QImage loaded = wt::LoadBitmapFile(path);
    EXPECT_EQ(loaded.size(), QSize(400, 400));
    EXPECT_EQ(loaded.format(), QImage::Format_RGB32);
    EXPECT_EQ(loaded, picture);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.read(2), QByteArrayLiteral("BM"));
    // Saving twice leaves just the one file in the folder.
    EXPECT_EQ(QDir(QStringLiteral("Img")).entryList(QDir::Files),
              QStringList{QStringLiteral("Image_Start.bmp")});
}

TEST_F(PictureFiles, SavingWhereNoFileCanBeMadeThrowsNamingTheFile) {
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(0xFFFFFFFF);
    // A directory takes the name of the file to be saved.
    ASSERT_TRUE(QDir().mkdir(QStringLiteral("Img/Image_Stop.bmp")));
    // The first path lies in a folder that does not exist; the second is the directory made above.
    const char* paths[] = {"Missing/Image_Start.bmp", "Img/Image_Stop.bmp"};
    for (const char* path : paths) {
        SCOPED_TRACE(path);
        EXPECT_EQ(ErrorOf([&] { wt::SaveBitmapFile(picture, QString::fromLatin1(path)); }),
                  QStringLiteral("Не удаётся создать файл \"%1\".").arg(QString::fromLatin1(path)));
    }
    // Nothing half-written stays behind.
    EXPECT_EQ(QDir(QStringLiteral("Img")).entryList(QDir::Files | QDir::Hidden), QStringList());
    // Saving does not create the missing folder either.
    EXPECT_FALSE(QDir(QStringLiteral("Missing")).exists());
    // The error is the one error type of files: the file as given and the reason.
    try {
        wt::SaveBitmapFile(picture, QStringLiteral("Missing/Image_Start.bmp"));
        ADD_FAILURE() << "no error";
    } catch (const wt::FileError& error) {
        EXPECT_EQ(error.Path(), "Missing/Image_Start.bmp");
        EXPECT_EQ(error.Reason(), "не удаётся создать");
    }
}

TEST_F(PictureFiles, ASaveTheDiskRefusesHalfWayLeavesTheEarlierFile) {
    QImage picture(400, 400, QImage::Format_RGB32);
    picture.fill(0xFFFFFFFF);
    const QString path = QStringLiteral("Img/Image_Stop.bmp");
    wt::SaveBitmapFile(picture, path);
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // Kept to compare with the file after the failed save.
    const QByteArray earlierBytes = earlier.readAll();
    earlier.close();

    // Files may not grow beyond a few bytes less than a whole picture here: only the last
    // buffered bytes are refused.
    picture.fill(0xFFFF0000);
    // Writing past the size limit raises SIGXFSZ, which by default ends the process. Once it is
    // ignored, the write fails with an error instead.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    // Only the soft limit is lowered. The hard limit stays, so the process may raise the soft one
    // again afterwards.
    small.rlim_cur = static_cast<rlim_t>(earlierBytes.size() - 100);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const QString error = ErrorOf([&] { wt::SaveBitmapFile(picture, path); });
    // Restored before the results are checked, because the limit holds for the whole process and
    // would affect later writes.
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(error, QStringLiteral("Не удаётся создать файл \"%1\".").arg(path));
    ASSERT_TRUE(earlier.open(QIODevice::ReadOnly));
    // The earlier picture was white and the refused one red, so even a partly replaced file would
    // differ.
    EXPECT_EQ(earlier.readAll(), earlierBytes);
    EXPECT_EQ(QDir(QStringLiteral("Img")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Image_Stop.bmp")});
}

}  // namespace
