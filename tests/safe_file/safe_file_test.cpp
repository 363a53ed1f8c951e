// A file written through a temporary file: it holds every byte, or an earlier file of its name
// stays as it was, and no temporary file is left behind either way.
#include "safe_file/safe_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <csignal>

namespace wt {
namespace {

class SafeFileTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir_.isValid()); }

    QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }

    QByteArray Bytes(const QString& path) const {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        return file.readAll();
    }

    // Everything in the folder, temporary files included.
    QStringList Entries() const {
        return QDir(dir_.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir dir_;
};

// Bytes of every value, longer than the size limit below.
QByteArray SampleBytes(int size) {
    QByteArray bytes;
    for (int k = 0; k < size; ++k) {
        bytes += static_cast<char>(k * 7 % 256);
    }
    return bytes;
}

TEST_F(SafeFileTest, WritesEveryByteAndReplacesAnEarlierFile) {
    const QString path = Path("picture.bmp");
    EXPECT_EQ(WriteFileSafely(path, SampleBytes(5000)), FileWriteResult::Written);
    EXPECT_EQ(Bytes(path), SampleBytes(5000));
    EXPECT_EQ(WriteFileSafely(path, "short"), FileWriteResult::Written);
    EXPECT_EQ(Bytes(path), QByteArray("short"));
    EXPECT_EQ(WriteFileSafely(path, QByteArray()), FileWriteResult::Written);
    EXPECT_EQ(Bytes(path), QByteArray());
    EXPECT_EQ(Entries(), QStringList{"picture.bmp"});
}

TEST_F(SafeFileTest, ADiskThatRefusesTheBytesHalfWayLeavesTheEarlierFileAsItWas) {
    const QString path = Path("board.wtboard");
    const QByteArray earlier = SampleBytes(100);
    ASSERT_EQ(WriteFileSafely(path, earlier), FileWriteResult::Written);

    // Files may not grow beyond 1000 bytes here; the new bytes are 5000.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    rlimit small = previous;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const FileWriteResult result = WriteFileSafely(path, SampleBytes(5000));
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &previous), 0);
    std::signal(SIGXFSZ, SIG_DFL);

    EXPECT_EQ(result, FileWriteResult::CannotWrite);
    EXPECT_EQ(Bytes(path), earlier);
    EXPECT_EQ(Entries(), QStringList{"board.wtboard"});
}

TEST_F(SafeFileTest, APathThatCannotBeAFileIsRefusedAndNothingIsMade) {
    ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder.png")));
    EXPECT_EQ(WriteFileSafely(Path("folder.png"), "bytes"), FileWriteResult::PathIsFolder);
    EXPECT_TRUE(QDir(Path("folder.png")).isEmpty());
    EXPECT_EQ(WriteFileSafely(Path("missing/picture.png"), "bytes"),
              FileWriteResult::FolderMissing);
    EXPECT_EQ(Entries(), QStringList{"folder.png"});
    // A folder no one may write into, whoever runs the test.
    EXPECT_EQ(WriteFileSafely(QStringLiteral("/proc/wavetrace-safe-file.png"), "bytes"),
              FileWriteResult::CannotCreate);
    EXPECT_FALSE(QFile::exists(QStringLiteral("/proc/wavetrace-safe-file.png")));
}

TEST(FileWriteFailureText, SaysWhatWentWrongInRussian) {
    EXPECT_EQ(FileWriteFailureText(FileWriteResult::Written), QString());
    EXPECT_EQ(FileWriteFailureText(FileWriteResult::PathIsFolder),
              QStringLiteral("Это папка, а не файл"));
    EXPECT_EQ(FileWriteFailureText(FileWriteResult::FolderMissing),
              QStringLiteral("Папка для файла не найдена"));
    EXPECT_EQ(FileWriteFailureText(FileWriteResult::CannotCreate),
              QStringLiteral("Файл не удаётся создать в этой папке"));
    EXPECT_EQ(FileWriteFailureText(FileWriteResult::CannotWrite),
              QStringLiteral("Файл не удаётся записать"));
}

}  // namespace
}  // namespace wt
