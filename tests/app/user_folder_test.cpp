// The installed program's working folder: made with the pictures, entered, and when that cannot
// be done, an error that names the folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>

#include "app/user_folder.h"
#include "tests/support/program_folder.h"

namespace wt::testing {
namespace {

// Runs EnterUserWorkFolder against folders under a fresh temporary root and checks the outcome on
// disk and in the process's current directory. The tests call it through ErrorOf, which turns a
// thrown error into text, so success is compared as an empty string and failure by what the
// message contains. The current directory belongs to the whole process, so the fixture remembers
// it at construction and puts it back after each test.
class UserFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(root_.isValid()); }
    // Runs before root_ is destroyed, so the process has left the temporary tree by the time it is
    // removed; some systems refuse to delete a current directory.
    void TearDown() override { QDir::setCurrent(previous_); }

    QString Path(const QString& relative) const { return root_.path() + "/" + relative; }

    // The error EnterUserWorkFolder throws, or an empty text when it throws none.
    QString ErrorOf(const QString& folder, const QString& share) {
        try {
            EnterUserWorkFolder(folder, share);
        } catch (const std::runtime_error& error) {
            return QString::fromUtf8(error.what());
        }
        return {};
    }

    QTemporaryDir root_;
    QString previous_ = QDir::currentPath();
};

TEST_F(UserFolderTest, FirstStartMakesTheFolderWithThePicturesAndEntersIt) {
    const QString folder = Path("data/wavetrace");
    EXPECT_EQ(ErrorOf(folder, SourceDir()), QString());
    // The canonical path resolves links, which the temporary root may lie behind.
    EXPECT_EQ(QDir::currentPath(), QDir(folder).canonicalPath());
    for (const char* name : {"Logo.bmp", "Ico.ico", "Apply.bmp"}) {
        SCOPED_TRACE(name);
        QFile copy(folder + "/Img/" + name);
        QFile original(SourceDir() + "/Img/" + name);
        ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
        ASSERT_TRUE(original.open(QIODevice::ReadOnly));
        EXPECT_EQ(copy.readAll(), original.readAll());
    }
}

TEST_F(UserFolderTest, PicturesTheUserAlreadyHasAreKept) {
    const QString folder = Path("wavetrace");
    ASSERT_TRUE(QDir().mkpath(folder + "/Img"));
    QFile own(folder + "/Img/Logo.bmp");
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("the user's own");
    own.close();
    EXPECT_EQ(ErrorOf(folder, SourceDir()), QString());
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), QByteArray("the user's own"));
    // Keeping one picture must not stop the absent ones from being copied.
    EXPECT_TRUE(QFile::exists(folder + "/Img/Apply.bmp"));
}

TEST_F(UserFolderTest, AFolderThatCannotBePreparedIsNamed) {
    // A file where the folder should be, and a share folder without the pictures.
    QFile blocker(Path("blocked"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    ASSERT_TRUE(QDir().mkpath(Path("empty-share/Img")));
    const struct {
        QString folder;
        QString share;
    } cases[] = {{Path("blocked"), SourceDir()}, {Path("fresh"), Path("empty-share")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder.toStdString());
        const QString error = ErrorOf(c.folder, c.share);
        EXPECT_TRUE(error.contains(c.folder)) << error.toStdString();
        // canonicalPath would be empty for a folder that was never made, and the comparison would
        // then prove nothing.
        EXPECT_NE(QDir::currentPath(), QDir(c.folder).absolutePath());
    }
}

}  // namespace
}  // namespace wt::testing
