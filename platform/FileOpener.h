#pragma once

#include <filesystem>
#include <functional>

namespace sorlent {

/// Opens a file with the program the desktop uses for its kind (a web page in the web browser, a
/// document in its viewer). Returns False when the file could not be handed to such a program. Without
/// an installed opener nothing is opened and the call returns False.
[[nodiscard]] bool OpenWithDesktop(const std::filesystem::path& file);

/// Installs `opener` for the lifetime of this object and restores the previous one afterwards. The
/// windows install the desktop's own; tests install one that only records what it was asked to open.
class ScopedFileOpener
{
public:
    using Opener = std::function<bool(const std::filesystem::path& file)>;

    explicit ScopedFileOpener(Opener opener);
    ~ScopedFileOpener();
    ScopedFileOpener(const ScopedFileOpener&) = delete;
    ScopedFileOpener& operator=(const ScopedFileOpener&) = delete;

private:
    Opener previous_;
};

} // namespace sorlent
