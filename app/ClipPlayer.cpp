/*
 * Finds a dialog's animation under the program folder by base name and shows it in a label through
 * a QMovie that the player owns. Open first closes any earlier movie. Play and Stop then start,
 * resume or pause it, and Close detaches and deletes it.
 */
#include "app/ClipPlayer.h"

#include "model/TextCompare.h"
#include "platform/WindowsPath.h"

#include <QFile>
#include <QMovie>

#include <algorithm>
#include <system_error>
#include <vector>

namespace sorlent {

namespace {

/// The kind of file the animations are kept as.
constexpr std::string_view ClipExtension = ".gif";

} // namespace

ClipPlayer::ClipPlayer(QWidget* parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

std::filesystem::path ClipPlayer::FindClip(const std::filesystem::path& programFolder, std::string_view clip)
{
    const auto folder = FindBelowNoCase(programFolder, { "media", "video" });
    const auto wanted = std::filesystem::path(clip).stem().string();
    std::error_code error;
    std::vector<std::filesystem::path> found;
    // With the error_code overload, a missing or unreadable folder leaves the iterator at its end,
    // so no clip is found and nothing is thrown.
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const auto& path = entry.path();
        if (EqualsNoCase(path.stem().string(), wanted)
            && EqualsNoCase(path.extension().string(), ClipExtension) && entry.is_regular_file(error))
            found.push_back(path);
    }
    if (found.empty())
        return {};
    // Of several spellings the same one is taken on every start.
    return *std::min_element(found.begin(), found.end());
}

bool ClipPlayer::Open(const std::filesystem::path& programFolder, std::string_view clip)
{
    Close();
    const auto file = FindClip(programFolder, clip);
    if (file.empty())
        return false;
    auto* movie = new QMovie(QFile::decodeName(QByteArray::fromStdString(file.string())), QByteArray(), this);
    // Jumping to frame 0 is what shows the first frame, still, before Play is called. A file that
    // cannot give that frame is dropped.
    if (!movie->isValid() || !movie->jumpToFrame(0)) {
        delete movie;
        return false;
    }
    clip_ = movie;
    setMovie(clip_);
    return true;
}

void ClipPlayer::Play()
{
    if (clip_ && clip_->state() != QMovie::Running)
        clip_->start();
}

void ClipPlayer::Stop()
{
    if (clip_)
        clip_->setPaused(true);
}

void ClipPlayer::Close()
{
    if (!clip_)
        return;
    // The label is cleared first so that it no longer refers to the movie when the movie is
    // deleted.
    clear();
    delete clip_;
    clip_ = nullptr;
}

} // namespace sorlent
