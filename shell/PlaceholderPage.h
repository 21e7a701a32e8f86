#pragma once

#include "app/EditorPage.h"

#include <QColor>
#include <QWidget>

namespace sorlent {

/// An empty page that stands where a page of the main window is not built yet. It shows no file: it is
/// never busy and Showfile answers False, so a file switch leaves the current file as it was.
class PlaceholderPage final : public QWidget, public EditorPage
{
    Q_OBJECT

public:
    /// A page named `name` (the window it stands for) with the background `background`.
    PlaceholderPage(const QString& name, const QColor& background, QWidget* parent = nullptr);

    [[nodiscard]] bool Busy() const override { return false; }
    [[nodiscard]] bool Showfile() override { return false; }
};

} // namespace sorlent
