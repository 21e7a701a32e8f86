#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>

#include <filesystem>
#include <functional>

namespace sorlent::test {

/// Acts once on the next modal window of type `Window` that a test's call brings up (an exec'd dialog),
/// so that no test blocks: `act` must close it. Polls the application's active modal window until then.
template <class Window> class ModalDriver
{
public:
    explicit ModalDriver(std::function<void(Window&)> act)
        : act_(std::move(act))
    {
        QObject::connect(&poll_, &QTimer::timeout, [this] {
            auto* window = qobject_cast<Window*>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            poll_.stop();
            ++acted_;
            act_(*window);
        });
        poll_.start(1);
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    /// How often it acted (0 or 1).
    [[nodiscard]] int Acted() const noexcept { return acted_; }

private:
    std::function<void(Window&)> act_;
    QTimer poll_;
    int acted_ = 0;
};

/// Chooses `file` in an open file dialog (one that is not the platform's own), as typing its full name and
/// pressing the dialog's button does.
inline void ChooseFile(QFileDialog& dialog, const std::filesystem::path& file)
{
    // Typed into the name box (while that box has the focus, selectFile leaves its text alone). A file
    // preselected in the lists would be chosen too; typing with the focus in the box deselects it.
    for (auto* list : dialog.findChildren<QAbstractItemView*>())
        list->clearSelection();
    dialog.findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromStdString(file.string()));
    static_cast<QDialog&>(dialog).accept(); // QFileDialog's own accept checks the name, as the button does
}

} // namespace sorlent::test
