#include "app/ClipPlayer.h"
#include "support/TempDir.h"

#include <QMovie>

#include <gtest/gtest.h>

#include <filesystem>

namespace sorlent {
namespace {

/// A program folder in which the animations are placed as a test names them.
class ClipPlayerTest : public testing::Test
{
protected:
    /// Copies the two-frame GIF of the test data to `relative` below the program folder.
    void Place(const std::filesystem::path& relative)
    {
        const auto target = folder_.Path() / relative;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(SORLENT_TEST_DATA_DIR) / "TwoFrames.gif", target);
    }

    test::TempDir folder_;
    ClipPlayer player_;
};

TEST_F(ClipPlayerTest, withoutAnAnimationThePlayerShowsNothingAndPlayDoesNothing)
{
    EXPECT_FALSE(player_.Open(folder_.Path(), "findfile.avi"));
    // An animation of another name, or a file of another kind under the clip's name, is not taken.
    Place("media/video/filecopy.gif");
    Place("media/video/findfile.avi");
    EXPECT_FALSE(player_.Open(folder_.Path(), "findfile.avi"));
    player_.Play();
    EXPECT_EQ(player_.Clip(), nullptr);
    EXPECT_EQ(player_.movie(), nullptr);
    EXPECT_TRUE(player_.pixmap().isNull());
}

TEST_F(ClipPlayerTest, findsTheAnimationOfTheClipsNameWithoutRegardToCase)
{
    const struct
    {
        const char* Placed;
        const char* Clip;
    } cases[] = {
        { "media/video/findfile.gif", "findfile.avi" },
        { "Media/Video/FindFile.GIF", "findfile.avi" },
        { "media/video/fileDELR.gif", "FILEdelr.avi" },
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.Placed);
        test::TempDir folder;
        const auto target = folder.Path() / each.Placed;
        std::filesystem::create_directories(target.parent_path());
        std::filesystem::copy_file(std::filesystem::path(SORLENT_TEST_DATA_DIR) / "TwoFrames.gif", target);
        EXPECT_EQ(ClipPlayer::FindClip(folder.Path(), each.Clip), target);
    }
}

TEST_F(ClipPlayerTest, showsTheFirstFrameStillUntilPlayed)
{
    Place("media/video/FindFile.gif");
    ASSERT_TRUE(player_.Open(folder_.Path(), "findfile.avi"));
    ASSERT_NE(player_.Clip(), nullptr);
    EXPECT_EQ(player_.movie(), player_.Clip());
    EXPECT_EQ(player_.Clip()->frameCount(), 2);
    EXPECT_EQ(player_.Clip()->currentFrameNumber(), 0);
    EXPECT_EQ(player_.Clip()->state(), QMovie::NotRunning);
    EXPECT_FALSE(player_.Clip()->currentPixmap().isNull());

    player_.Play();
    EXPECT_EQ(player_.Clip()->state(), QMovie::Running);
    player_.Stop();
    EXPECT_EQ(player_.Clip()->state(), QMovie::Paused);

    // Opening a clip that is missing closes the one shown.
    EXPECT_FALSE(player_.Open(folder_.Path(), "filemove.avi"));
    EXPECT_EQ(player_.Clip(), nullptr);
    EXPECT_EQ(player_.movie(), nullptr);
}

} // namespace
} // namespace sorlent
