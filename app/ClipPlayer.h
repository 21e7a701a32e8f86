#pragma once

#include <QLabel>

#include <filesystem>
#include <string_view>

class QMovie;

namespace sorlent {

/// Shows the animation of a dialog. A dialog names its clip by the file name it has always used
/// ("findfile.avi"); what is shown is the animated image (GIF) of the same base name in the folder
/// "media/video" below the program folder, the folders and the file name matched without regard to case.
/// Without such a file the player stays empty and says nothing: the animation only decorates.
class ClipPlayer final : public QLabel
{
    Q_OBJECT

public:
    explicit ClipPlayer(QWidget* parent = nullptr);

    /// Opens the animation standing in for `clip` and shows its first frame, still. Returns whether one
    /// was found; when none is, the player shows nothing (an animation opened before is closed).
    bool Open(const std::filesystem::path& programFolder, std::string_view clip);
    /// Plays the opened animation in a loop; without one nothing happens.
    void Play();
    /// Stops the animation at the frame it shows.
    void Stop();

    /// The animation opened, or none.
    [[nodiscard]] QMovie* Clip() const noexcept { return clip_; }

    /// The file that stands in for `clip`, or an empty path when there is none.
    [[nodiscard]] static std::filesystem::path FindClip(
        const std::filesystem::path& programFolder, std::string_view clip);

private:
    void Close();

    QMovie* clip_ = nullptr;
};

} // namespace sorlent
